/*
 * Checks that dispatching events allocates no memory once the buffers have grown. The global
 * operator new is replaced by one that counts, and a frame changes some state and then measures
 * the count across the two Execute() calls. Four warm-up frames run before the four measured ones.
 */
#include <atomic>
#include <cstdlib>
#include <new>

#include <gtest/gtest.h>

#include "ecs/events/game/GameEventSystems.h"
#include "ecs/events/gamestate/GameStateEventSystems.h"

// Counts every allocation of the test program.
namespace {
std::atomic<long> allocations{0};
}  // namespace

// malloc may return null for zero bytes, while operator new must return a non-null pointer, so one
// byte is requested instead.
void* operator new(std::size_t size) {
    ++allocations;
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}
// Has to pair with the malloc above, since the default operator delete need not use free.
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace tessera {
namespace {

struct Counter : IAnyScoreListener, IAnyPauseListener, ICurrentHitPointsListener {
    int calls = 0;
    void OnAnyScore(GameStateEntity*, std::int32_t) override { ++calls; }
    void OnAnyPause(GameStateEntity*) override { ++calls; }
    void OnCurrentHitPoints(GameEntity*, std::int32_t) override { ++calls; }
};

TEST(EventDispatch, AllocatesNothingInASteadyState) {
    Contexts contexts;
    GameStateEventSystems stateEvents(contexts);
    GameEventSystems gameEvents(contexts);
    Counter counter;
    for (int i = 0; i < 2; ++i) {
        GameStateEntity* listening = contexts.gameState().CreateEntity();
        listening->AddAnyScoreListener(&counter);
        listening->AddAnyPauseListener(&counter);
    }
    GameEntity* stack = contexts.game().CreateEntity();
    stack->AddCurrentHitPointsListener(&counter);

    const auto frame = [&](int value) {
        contexts.gameState().ReplaceScore(value);
        contexts.gameState().isPause(value % 2 == 0);
        stack->ReplaceCurrentHitPoints(value);
        // Taken after the changes, so what they allocate themselves is not counted.
        const long before = allocations.load();
        stateEvents.Execute();
        gameEvents.Execute();
        return allocations.load() - before;
    };
    for (int value = 0; value < 4; ++value) {
        frame(value);  // the buffers grow to their size
    }
    counter.calls = 0;
    for (int value = 4; value < 8; ++value) {
        EXPECT_EQ(frame(value), 0) << "frame " << value;
    }
    // Values 4 to 7 give 12 score and hit point calls, and the even values 4 and 6 give 4 pause
    // calls, 16 in all.
    EXPECT_EQ(counter.calls,
              4 * (2 + 1) + 2 * 2);  // two score listeners and the stack every frame, pause every other
}

}  // namespace
}  // namespace tessera

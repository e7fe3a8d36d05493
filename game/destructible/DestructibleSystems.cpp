/*
 * Turns level and strike events into the stack's hit points, layer count and height. A new stack
 * or level sets full hit points; strikes then lower CurrentHitPoints and flag the hand, and a
 * change of hit points or StackSize has the height worked out again. The systems don't call one
 * another but pass data on through components of the stack, the hand and the game context.
 */
#include "game/destructible/DestructibleSystems.h"

#include <algorithm>
#include <limits>

#include "app/config/IGameConfig.h"
#include "game/destructible/StackHeightService.h"
#include "game/levels/LevelService.h"
#include "game/power/StrikeDamage.h"
#include "platform/log/Logging.h"

namespace tessera {
namespace {

// hitPoints - damage, held to the range of int32.
std::int32_t HitPointsAfter(std::int32_t hitPoints, std::int32_t damage) {
    // Subtracts in 64 bits because the difference may not fit int32: -2147483648 less 1 stays at
    // -2147483648 instead of overflowing.
    const std::int64_t left = static_cast<std::int64_t>(hitPoints) - damage;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(left, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

DesctructibleHitPointSystem::DesctructibleHitPointSystem(Contexts& contexts)
    : ReactiveSystem(
          contexts.game().CreateCollector({{GameMatcher::Destructible(), ecs::GroupEvent::Added},
                                           {GameMatcher::CurrentLevel(), ecs::GroupEvent::Added}})),
      _context(contexts.game()) {}

std::int32_t DesctructibleHitPointSystem::CalculateHitPoints(std::int32_t level) {
    // Level 1 gives (1.8 + 1) x 10 = 28, and level 0 still gives 10.
    return RoundHalfEven((static_cast<float>(level) * 1.8f + 1.0f) * 10.0f);
}

// Asks the context, not the triggering entity, so the stack and the level may arrive in either
// order and the second completes the pair.
bool DesctructibleHitPointSystem::Filter(GameEntity* /*entity*/) {
    return _context.isDestructible() && _context.hasCurrentLevel();
}

void DesctructibleHitPointSystem::Execute(std::vector<GameEntity*>& /*entities*/) {
    const std::int32_t hitPoints = CalculateHitPoints(LevelService::CompletedLevels());
    GameEntity* stack = _context.destructibleEntity();
    stack->ReplaceHitPoints(hitPoints);
    stack->ReplacePreviousHitPoints(hitPoints);
    stack->ReplaceCurrentHitPoints(hitPoints);
    logging::GetLogger("tessera.DesctructibleHitPointSystem").Info("The stack has {} hit points", hitPoints);
}

DesctructibleDamageSystem::DesctructibleDamageSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game().CreateCollector(GameMatcher::Smash(), ecs::GroupEvent::Added)),
      _context(contexts.game()) {}

// Execute uses the stack and the hand without checks and relies on these conditions.
bool DesctructibleDamageSystem::Filter(GameEntity* entity) {
    const GameEntity* stack = _context.destructibleEntity();
    return entity->hasSmash() && stack != nullptr && stack->hasHitPoints() && stack->hasCurrentHitPoints() &&
           _context.isHand();
}

void DesctructibleDamageSystem::Execute(std::vector<GameEntity*>& entities) {
    const logging::Logger& log = logging::GetLogger("tessera.DesctructibleDamageSystem");
    GameEntity* hand = _context.handEntity();
    GameEntity* stack = _context.destructibleEntity();
    const std::int32_t damage = hand->hasDamage() ? hand->damage().Value : 0;
    const bool boost = hand->isBoost();
    // At full hit points PreviousHitPoints already holds the same number from
    // DesctructibleHitPointSystem, so it needs no update.
    if (stack->currentHitPoints().Value != stack->hitPoints().Value) {
        stack->ReplacePreviousHitPoints(stack->currentHitPoints().Value);
    }
    for (GameEntity* smash : entities) {
        const std::int32_t before = stack->currentHitPoints().Value;
        const std::int32_t after =
            boost ? 0 : HitPointsAfter(before, StrikeDamage(smash->smash().Value, damage));
        // The value may go below zero: 8 left and a strike of 20 give -12, which the log shows as
        // 0.
        stack->ReplaceCurrentHitPoints(after);
        log.Info("A strike of {} damage: {} hit points left", HitPointsAfter(before, after),
                 std::max(after, 0));
        // One batch can set both flags: from 28, two strikes of 20 leave 8 (Blow) and then -12
        // (FatalBlow).
        if (after <= 0) {
            hand->isFatalBlow(true);
            log.Info("The stack breaks");
        } else {
            hand->isBlow(true);
        }
    }
}

StackSizeSystem::StackSizeSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game().CreateCollector(GameMatcher::LevelId(), ecs::GroupEvent::Added)),
      _contexts(contexts) {}

std::int32_t StackSizeSystem::CalculateStackSize(std::int32_t levelId, std::int32_t materialRepeatStreak) {
    // Keeps a zero divisor out of the remainder and the division below.
    const std::int32_t streak = std::max(materialRepeatStreak, 1);
    const std::int32_t step = levelId % streak;
    // With a streak of 4, levels 4 to 7 give 0, 2.5, 5 and 7.5, rounded to 0, 2, 5 and 8, so 1, 3,
    // 6 and 9 layers.
    return RoundHalfEven(static_cast<float>(step) * 10.0f / static_cast<float>(streak)) + 1;
}

void StackSizeSystem::Execute(std::vector<GameEntity*>& entities) {
    const std::int32_t streak = _contexts.config().game()->MaterialRepeatStreak();
    for (GameEntity* entity : entities) {
        // StackSize belongs to the context, so with several entities in a batch the last one
        // decides.
        _contexts.game().ReplaceStackSize(CalculateStackSize(entity->levelId().Value, streak));
    }
}

StackHeightSystem::StackHeightSystem(Contexts& contexts)
    : ReactiveSystem(
          contexts.game().CreateCollector({{GameMatcher::StackSize(), ecs::GroupEvent::Added},
                                           {GameMatcher::CurrentHitPoints(), ecs::GroupEvent::Added}})),
      _context(contexts.game()) {}

void StackHeightSystem::Execute(std::vector<GameEntity*>& /*entities*/) {
    _context.ReplaceStackHeight(StackHeightService::CurrentHeight());
}

}  // namespace tessera

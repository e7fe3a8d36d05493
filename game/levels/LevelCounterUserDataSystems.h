#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "ecs/Contexts.h"
#include "platform/ecs/ReactiveSystem.h"
#include "platform/ecs/Systems.h"

namespace tessera {

// The saved level number under `key` (0 when absent), clamped with an error logged.
std::int32_t LoadLevelNumber(std::string_view key);
// Saves the counter; nothing while it is missing.
void SaveLevelNumber(std::string_view key, const std::int32_t* value);

// Loads a saved level counter into its unique Game component and saves every change of it. A saved
// value that is no level number is logged and clamped (see LevelService::ClampLevelNumber).
template <class Counter>
class LevelCounterUserDataSystem final : public ecs::IInitializeSystem,
                                         public ecs::ReactiveSystem<GameEntity> {
  public:
    explicit LevelCounterUserDataSystem(Contexts& contexts)
        : ReactiveSystem(
              contexts.game().CreateCollector(Counter::Matcher(), ecs::GroupEvent::AddedOrRemoved)),
          _context(contexts.game()) {}

    void Initialize() override { Counter::Replace(_context, LoadLevelNumber(Counter::Key)); }

  protected:
    bool Filter(GameEntity* /*entity*/) override { return true; }
    void Execute(std::vector<GameEntity*>& /*entities*/) override {
        SaveLevelNumber(Counter::Key, Counter::Get(_context));
    }

  private:
    GameContext& _context;
};

struct HighestLevelCounter {
    static constexpr std::string_view Key = "Game.HighestLevel";
    static ecs::Matcher Matcher() { return GameMatcher::HighestLevel(); }
    static const std::int32_t* Get(GameContext& game) {
        return game.hasHighestLevel() ? &game.highestLevel().Value : nullptr;
    }
    static void Replace(GameContext& game, std::int32_t value) { game.ReplaceHighestLevel(value); }
};

struct CompletedLevelsCounter {
    static constexpr std::string_view Key = "Game.CompletedLevels";
    static ecs::Matcher Matcher() { return GameMatcher::CompletedLevels(); }
    static const std::int32_t* Get(GameContext& game) {
        return game.hasCompletedLevels() ? &game.completedLevels().Value : nullptr;
    }
    static void Replace(GameContext& game, std::int32_t value) { game.ReplaceCompletedLevels(value); }
};

using HighestLevelUserDataSystem = LevelCounterUserDataSystem<HighestLevelCounter>;
using CompletedLevelsUserDataSystem = LevelCounterUserDataSystem<CompletedLevelsCounter>;

}  // namespace tessera

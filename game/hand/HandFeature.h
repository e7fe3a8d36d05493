#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "ecs/Contexts.h"
#include "ecs/Feature.h"
#include "platform/ecs/ReactiveSystem.h"
#include "platform/ecs/Systems.h"

namespace engine {
class Input;
}

namespace tessera {

// A saved upgrade level: 0 when absent; one that is no upgrade level is logged and clamped to
// [0, MaxHandUpgradeLevel].
std::int32_t LoadHandUpgradeLevel(std::string_view key);
void SaveHandUpgradeLevel(std::string_view key, std::int32_t level);

// Far above any level coins can buy; keeps the prices and the damage well inside int32.
constexpr std::int32_t MaxHandUpgradeLevel = 10'000;

// Loads a saved upgrade level into its unique Game component and saves every change of it.
template <class Level>
class HandUpgradeLevelUserDataSystem final : public ecs::IInitializeSystem,
                                             public ecs::ReactiveSystem<GameEntity> {
  public:
    explicit HandUpgradeLevelUserDataSystem(Contexts& contexts)
        : ReactiveSystem(contexts.game().CreateCollector(Level::Matcher(), ecs::GroupEvent::Added)),
          _context(contexts.game()) {}

    void Initialize() override { Level::Set(_context, LoadHandUpgradeLevel(Level::Key)); }

  protected:
    bool Filter(GameEntity* entity) override { return Level::Has(*entity); }
    void Execute(std::vector<GameEntity*>& /*entities*/) override {
        SaveHandUpgradeLevel(Level::Key, Level::Get(_context));
    }

  private:
    GameContext& _context;
};

struct HandDamageLevelData {
    static constexpr std::string_view Key = "Hand.DamageLevel";
    static ecs::Matcher Matcher() { return GameMatcher::HandDamageLevel(); }
    static bool Has(const GameEntity& entity) { return entity.hasHandDamageLevel(); }
    static std::int32_t Get(GameContext& game) { return game.handDamageLevel().Value; }
    static void Set(GameContext& game, std::int32_t level) { game.SetHandDamageLevel(level); }
};

struct HandSpeedLevelData {
    static constexpr std::string_view Key = "Hand.SpeedLevel";
    static ecs::Matcher Matcher() { return GameMatcher::HandSpeedLevel(); }
    static bool Has(const GameEntity& entity) { return entity.hasHandSpeedLevel(); }
    static std::int32_t Get(GameContext& game) { return game.handSpeedLevel().Value; }
    static void Set(GameContext& game, std::int32_t level) { game.SetHandSpeedLevel(level); }
};

using HandDamageLevelUserDataSystem = HandUpgradeLevelUserDataSystem<HandDamageLevelData>;
using HandSpeedLevelUserDataSystem = HandUpgradeLevelUserDataSystem<HandSpeedLevelData>;

// Keeps the hand's Damage, the damage of a full-strength strike, up to date: whenever a hand is
// made, gets Boost or an upgrade level changes (each time replacing it, even with the same value).
class HandDamageSystem final : public ecs::ReactiveSystem<GameEntity> {
  public:
    explicit HandDamageSystem(Contexts& contexts);

    // (speedLevel x 0.1 + 1) x (damageLevel x 5 + 20) in single precision, rounded halves to even.
    static std::int32_t CalculateDamage(std::int32_t damageLevel, std::int32_t speedLevel);

  protected:
    bool Filter(GameEntity* entity) override;
    void Execute(std::vector<GameEntity*>& entities) override;

  private:
    GameContext& _context;
};

// The debug strike: each press of the space key requests a full-strength strike (Smash 1), whatever
// blocks the power indicator; the request appears at the end of the frame, as the power
// indicator's do.
class SmashDebugInputSystem final : public ecs::IExecuteSystem {
  public:
    SmashDebugInputSystem(Contexts& contexts, const engine::Input& input)
        : _context(contexts.game()), _input(input) {}

    void Execute() override;

  private:
    GameContext& _context;
    const engine::Input& _input;
};

// The hand's upgrade levels, kept saved, its damage and the debug strike.
class HandFeature final : public Feature {
  public:
    HandFeature(Contexts& contexts, const engine::Input& input);
};

}  // namespace tessera

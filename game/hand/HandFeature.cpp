/*
 * Keeps the hand's upgrade levels and strike damage current, and offers a strike from the
 * keyboard. Saved levels enter the Game context through LoadHandUpgradeLevel, a change of either
 * makes HandDamageSystem recompute Damage on the hand entity, and SaveHandUpgradeLevel writes
 * changes back to the preferences. The debug system stands apart from that path and just creates a
 * Smash request.
 */
#include "game/hand/HandFeature.h"

#include <algorithm>
#include <memory>

#include "app/services/prefs/PlayerPrefs.h"
#include "app/services/tweens/AppTweens.h"
#include "game/power/StrikeDamage.h"
#include "platform/engine/Input.h"
#include "platform/log/Logging.h"
#include "platform/tween/Tweens.h"

namespace tessera {

// The clamp bounds what a damaged or edited preference can bring in: -3 becomes 0 and 12000
// becomes 10000. An absent key reads as 0, which is in range and so is not logged.
std::int32_t LoadHandUpgradeLevel(std::string_view key) {
    const std::int32_t saved = PlayerPrefs::GetInt(key, 0);
    const std::int32_t level = std::clamp(saved, 0, MaxHandUpgradeLevel);
    if (level != saved) {
        logging::GetLogger("tessera.HandFeature")
            .Error("The saved \"{}\" is {}, no upgrade level; {} is used", key, saved, level);
    }
    return level;
}

// Stores the level as given; the range is enforced on loading.
void SaveHandUpgradeLevel(std::string_view key, std::int32_t level) { PlayerPrefs::SetInt(key, level); }

HandDamageSystem::HandDamageSystem(Contexts& contexts)
    : ReactiveSystem(
          contexts.game().CreateCollector({{GameMatcher::Hand(), ecs::GroupEvent::Added},
                                           {GameMatcher::Boost(), ecs::GroupEvent::Added},
                                           {GameMatcher::HandDamageLevel(), ecs::GroupEvent::Added},
                                           {GameMatcher::HandSpeedLevel(), ecs::GroupEvent::Added}})),
      _context(contexts.game()) {}

// Levels 0 and 0 give 1.0 x 20 = 20. Damage level 3 with speed level 5 gives 1.5 x 35 = 52.5,
// which rounds to the even 52, not to 53.
std::int32_t HandDamageSystem::CalculateDamage(std::int32_t damageLevel, std::int32_t speedLevel) {
    const float speed = static_cast<float>(speedLevel) * 0.1f + 1.0f;
    // In 64 bits, so that no level overflows.
    const auto base = static_cast<float>(static_cast<std::int64_t>(damageLevel) * 5 + 20);
    return RoundHalfEven(speed * base);
}

// The triggers can sit on different entities, so the collected entity is ignored and the context
// is asked whether the hand and both levels exist. Execute relies on this when it reads them
// without checks of its own.
bool HandDamageSystem::Filter(GameEntity* /*entity*/) {
    return _context.isHand() && _context.hasHandDamageLevel() && _context.hasHandSpeedLevel();
}

void HandDamageSystem::Execute(std::vector<GameEntity*>& /*entities*/) {
    const std::int32_t damageLevel = _context.handDamageLevel().Value;
    const std::int32_t speedLevel = _context.handSpeedLevel().Value;
    const std::int32_t damage = CalculateDamage(damageLevel, speedLevel);
    // Damage is not among the collector's triggers, so replacing it does not set this system off
    // again.
    _context.handEntity()->ReplaceDamage(damage);
    logging::GetLogger("tessera.HandDamageSystem")
        .Info("The hand strikes for {} at full strength (damage level {}, speed level {})", damage,
              damageLevel, speedLevel);
}

void SmashDebugInputSystem::Execute() {
    if (!_input.GetKeyDown(engine::KeyCode::Space)) {
        return;
    }
    logging::GetLogger("tessera.SmashDebugInputSystem").Info("Debug strike at full strength");
    // Made after this pass, as the power indicator makes its requests: one made now would be gone
    // with the pass's cleanup before the stack's damage system, which runs earlier, could take it.
    GameContext& game = _context;
    // The callback captures the context and not this system, so it needs just the context to be
    // alive when it runs.
    AppTweens::Instance().DelayedCall(
        0.0f, [&game] { game.CreateEntity()->AddSmash(1.0f); }, true);
}

HandFeature::HandFeature(Contexts& contexts, const engine::Input& input) : Feature("HandFeature") {
    // The two level systems supply the values that the damage system's filter waits for, and so
    // stand ahead of it.
    Add(std::make_unique<HandDamageLevelUserDataSystem>(contexts));
    Add(std::make_unique<HandSpeedLevelUserDataSystem>(contexts));
    Add(std::make_unique<HandDamageSystem>(contexts));
    Add(std::make_unique<SmashDebugInputSystem>(contexts, input));
}

}  // namespace tessera

/*
 * Runs the upgrade economy as reactive systems that meet only in the game context. A new level
 * makes a cost system write the next price on the upgrade's entity; a new price or a change of
 * coins makes every priced upgrade be judged affordable or not; a request on a priced upgrade
 * takes the coins and raises the level, which starts the round again. Two more systems open the
 * panel and close it.
 */
#include "game/upgrades/UpgradeFeature.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/views/ViewGameContextExtension.h"
#include "ecs/ContextsExtensions.h"
#include "game/upgrades/UpgradeNames.h"
#include "platform/log/Logging.h"

namespace tessera {
namespace {

// A level here cannot take another + 1 without signed overflow, so UpgradeSystem tests for it
// before it charges anything.
constexpr std::int32_t kHighestLevel = std::numeric_limits<std::int32_t>::max();

const logging::Logger& Log() { return logging::GetLogger("tessera.Upgrades"); }

// Pairs a level with the GameContext member that replaces it, so callers need no switch of their
// own. The value is a snapshot: after a replace, LevelOf has to be called again.
struct Level {
    std::int32_t value;
    void (GameContext::*replace)(std::int32_t);
};

// The upgrade's current level (0 while there is none) and the way to change it.
Level LevelOf(GameContext& context, Upgrade upgrade) {
    switch (upgrade) {
        case Upgrade::HandDamage:
            return {context.hasHandDamageLevel() ? context.handDamageLevel().Value : 0,
                    &GameContext::ReplaceHandDamageLevel};
        case Upgrade::HandSpeed:
            return {context.hasHandSpeedLevel() ? context.handSpeedLevel().Value : 0,
                    &GameContext::ReplaceHandSpeedLevel};
    }
    throw std::out_of_range("UpgradeSystem: unknown upgrade " + std::to_string(static_cast<int>(upgrade)));
}

}  // namespace

CreateUpgradeViewSystem::CreateUpgradeViewSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game().CreateCollector(GameMatcher::Stage(), ecs::GroupEvent::Added)),
      _context(contexts.game()) {}

void CreateUpgradeViewSystem::Execute(std::vector<GameEntity*>& /*entities*/) {
    if (!_context.isUpgradeView()) {
        // The flag set on the new entity is what the test above and HideUpgradeView's filter look
        // for; without it the panel could be opened twice and would not close on a touch.
        ViewGameContextExtension::CreateGameCanvasView(_context, Asset, true)->isUpgradeView(true);
    }
}

HideUpgradeView::HideUpgradeView(Contexts& contexts)
    : ReactiveSystem(contexts.game().CreateCollector(GameMatcher::FingerDown(), ecs::GroupEvent::Added)),
      _context(contexts.game()) {}

void HideUpgradeView::Execute(std::vector<GameEntity*>& /*entities*/) {
    _context.upgradeViewEntity()->isDestroyed(true);
}

std::int32_t UpgradePrice(std::int32_t step, std::int32_t level) {
    // The sum and the product are taken in 64 bits, so neither can overflow before the cap. With
    // step 500, level 4294966 costs 2147483500, while the next level would cost 2147484000 and is
    // capped at 2147483647.
    const std::int64_t price = static_cast<std::int64_t>(step) * (std::max(level, 0) + std::int64_t{1});
    return static_cast<std::int32_t>(std::min<std::int64_t>(price, std::numeric_limits<std::int32_t>::max()));
}

UpgradeCostSystem::UpgradeCostSystem(Contexts& contexts, Upgrade upgrade, const ecs::Matcher& level,
                                     LevelOn levelOn, std::int32_t step)
    : ReactiveSystem(contexts.game().CreateCollector(level, ecs::GroupEvent::Added)),
      _context(contexts.game()),
      _upgrade(upgrade),
      _levelOn(levelOn),
      _step(step) {}

// The entity starts without a price. UpgradeSystem's filter ignores requests on it until a level
// arrives and Execute writes the first UpgradeCost.
void UpgradeCostSystem::Initialize() { _context.CreateEntity()->AddUpgrade(_upgrade); }

void UpgradeCostSystem::Execute(std::vector<GameEntity*>& entities) {
    GameEntity* upgrade = ContextsExtensions::GetEntityWithUpgrade(_context, _upgrade);
    if (upgrade == nullptr) {
        return;
    }
    for (GameEntity* entity : entities) {
        // Filter has let through only entities that hold a level, so the optional is read without
        // a test. If several were collected, the last one sets the price.
        upgrade->ReplaceUpgradeCost(UpgradePrice(_step, *_levelOn(*entity)));
    }
}

// The reader captures nothing, because LevelOn is a plain function pointer. Levels 0, 1 and 2 cost
// 50, 100 and 150.
HandDamageUpgradeCostSystem::HandDamageUpgradeCostSystem(Contexts& contexts)
    : UpgradeCostSystem(
          contexts, Upgrade::HandDamage, GameMatcher::HandDamageLevel(),
          [](const GameEntity& entity) {
              return entity.hasHandDamageLevel() ? std::optional(entity.handDamageLevel().Value)
                                                 : std::nullopt;
          },
          Step) {}

HandSpeedUpgradeCostSystem::HandSpeedUpgradeCostSystem(Contexts& contexts)
    : UpgradeCostSystem(
          contexts, Upgrade::HandSpeed, GameMatcher::HandSpeedLevel(),
          [](const GameEntity& entity) {
              return entity.hasHandSpeedLevel() ? std::optional(entity.handSpeedLevel().Value) : std::nullopt;
          },
          Step) {}

// Both triggers are needed: coins and price are the two sides of the comparison, and either can
// change alone.
AffordableSystem::AffordableSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game().CreateCollector({{GameMatcher::Currency(), ecs::GroupEvent::Added},
                                                      {GameMatcher::UpgradeCost(), ecs::GroupEvent::Added}})),
      _context(contexts.game()),
      _upgrades(contexts.game().GetGroup(GameMatcher::UpgradeCost())) {}

// The collected entities only say that something changed. One change of coins can affect every
// upgrade, so the whole group is judged again.
void AffordableSystem::Execute(std::vector<GameEntity*>& /*entities*/) {
    const std::int32_t coins = _context.hasCurrency() ? _context.currency().Value : 0;
    std::vector<GameEntity*> upgrades;
    for (GameEntity* upgrade : _upgrades.GetEntities(upgrades)) {
        // Having exactly the price is enough, in line with UpgradeSystem, which drops a request
        // only when the price is above the coins.
        upgrade->isAffordable(coins >= upgrade->upgradeCost().Value);
    }
}

UpgradeSystem::UpgradeSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game().CreateCollector(GameMatcher::RequestUpgrade(), ecs::GroupEvent::Added)),
      _context(contexts.game()) {}

void UpgradeSystem::Execute(std::vector<GameEntity*>& entities) {
    for (GameEntity* entity : entities) {
        const Upgrade upgrade = entity->upgrade().Value;
        const std::int32_t price = entity->upgradeCost().Value;
        if (LevelOf(_context, upgrade).value == kHighestLevel) {
            Log().Info("{} is at its highest level already", UpgradeName(upgrade));
            continue;
        }
        const bool rewarded = entity->isRewarded();
        if (!rewarded) {
            // Read afresh for each request, since an earlier one in the same batch may have spent
            // coins. With 550 coins, a damage request at 100 leaves 450, and a speed request at
            // 500 after it is dropped.
            const std::int32_t coins = _context.hasCurrency() ? _context.currency().Value : 0;
            if (price > coins) {
                continue;
            }
            _context.ReplaceCurrency(coins - price);
        }
        HandleUpgrade(*entity);
        Log().Info("{} upgraded to level {}, price {} coins, {}", UpgradeName(upgrade),
                   LevelOf(_context, upgrade).value, price,
                   rewarded ? "paid by a rewarded video" : "paid in coins");
    }
}

void UpgradeSystem::HandleUpgrade(GameEntity& entity) {
    // A missing level counts as 0, so the first purchase creates level 1. The caller has ruled out
    // the highest level.
    const Level level = LevelOf(_context, entity.upgrade().Value);
    (_context.*level.replace)(level.value + 1);
}

UpgradeFeature::UpgradeFeature(Contexts& contexts) : Feature("UpgradeFeature") {
    Add(std::make_unique<CreateUpgradeViewSystem>(contexts));
    Add(std::make_unique<HideUpgradeView>(contexts));
    // The cost systems are added ahead of AffordableSystem because it compares the coins with the
    // prices they write.
    Add(std::make_unique<HandDamageUpgradeCostSystem>(contexts));
    Add(std::make_unique<HandSpeedUpgradeCostSystem>(contexts));
    Add(std::make_unique<AffordableSystem>(contexts));
    Add(std::make_unique<UpgradeSystem>(contexts));
}

}  // namespace tessera

#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "ecs/Contexts.h"
#include "ecs/Feature.h"
#include "platform/ecs/ReactiveSystem.h"
#include "platform/ecs/Systems.h"

namespace tessera {

// Opens the upgrade panel, the pooled game canvas view "UpgradeView", at every level start (Stage
// 0), unless it is open already.
class CreateUpgradeViewSystem final : public ecs::ReactiveSystem<GameEntity> {
  public:
    static constexpr const char* Asset = "UpgradeView";

    explicit CreateUpgradeViewSystem(Contexts& contexts);

  protected:
    bool Filter(GameEntity* entity) override { return entity->hasStage() && entity->stage().Value == 0; }
    void Execute(std::vector<GameEntity*>& entities) override;

  private:
    GameContext& _context;
};

// Closes the open upgrade panel with the first touch.
class HideUpgradeView final : public ecs::ReactiveSystem<GameEntity> {
  public:
    explicit HideUpgradeView(Contexts& contexts);

  protected:
    bool Filter(GameEntity* entity) override { return entity->isFingerDown() && _context.isUpgradeView(); }
    void Execute(std::vector<GameEntity*>& entities) override;

  private:
    GameContext& _context;
};

// The price of an upgrade at `level`: `step` × (level + 1), so `step` at level 0. It saturates at the
// largest int32, and a level below 0 costs what level 0 does.
std::int32_t UpgradePrice(std::int32_t step, std::int32_t level);

// Creates the entity of one upgrade when the systems initialize, and keeps its UpgradeCost at the
// price of the upgrade's level.
class UpgradeCostSystem : public ecs::IInitializeSystem, public ecs::ReactiveSystem<GameEntity> {
  public:
    // The upgrade's level on an entity, or none when it holds none.
    using LevelOn = std::optional<std::int32_t> (*)(const GameEntity& entity);

    void Initialize() override;

  protected:
    UpgradeCostSystem(Contexts& contexts, Upgrade upgrade, const ecs::Matcher& level, LevelOn levelOn,
                      std::int32_t step);

    bool Filter(GameEntity* entity) override { return _levelOn(*entity).has_value(); }
    void Execute(std::vector<GameEntity*>& entities) override;

  private:
    GameContext& _context;
    Upgrade _upgrade;
    LevelOn _levelOn;
    std::int32_t _step;
};

class HandDamageUpgradeCostSystem final : public UpgradeCostSystem {
  public:
    static constexpr std::int32_t Step = 50;
    static std::int32_t GetCost(std::int32_t level) { return UpgradePrice(Step, level); }

    explicit HandDamageUpgradeCostSystem(Contexts& contexts);
};

class HandSpeedUpgradeCostSystem final : public UpgradeCostSystem {
  public:
    static constexpr std::int32_t Step = 500;
    static std::int32_t GetCost(std::int32_t level) { return UpgradePrice(Step, level); }

    explicit HandSpeedUpgradeCostSystem(Contexts& contexts);
};

// Keeps Affordable on every upgrade entity: set while the coins cover its price (no coins count as
// 0).
class AffordableSystem final : public ecs::ReactiveSystem<GameEntity> {
  public:
    explicit AffordableSystem(Contexts& contexts);

  protected:
    bool Filter(GameEntity* /*entity*/) override { return true; }
    void Execute(std::vector<GameEntity*>& entities) override;

  private:
    GameContext& _context;
    ecs::Group<GameEntity>& _upgrades;
};

// Carries out RequestUpgrade: a request with Rewarded is free, any other is paid from Currency and
// dropped when the coins do not cover the price. An upgrade at the highest level there is stays
// there, and nothing is paid for it.
class UpgradeSystem final : public ecs::ReactiveSystem<GameEntity> {
  public:
    explicit UpgradeSystem(Contexts& contexts);

  protected:
    bool Filter(GameEntity* entity) override {
        return entity->isRequestUpgrade() && entity->hasUpgradeCost();
    }
    void Execute(std::vector<GameEntity*>& entities) override;

  private:
    // Raises the level of the entity's upgrade by 1 (below the highest level); throws
    // std::out_of_range for an unknown upgrade.
    void HandleUpgrade(GameEntity& entity);

    GameContext& _context;
};

class UpgradeFeature final : public Feature {
  public:
    explicit UpgradeFeature(Contexts& contexts);
};

}  // namespace tessera

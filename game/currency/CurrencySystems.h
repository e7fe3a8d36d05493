#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "ecs/Contexts.h"
#include "platform/ecs/ReactiveSystem.h"
#include "platform/ecs/Systems.h"

namespace tessera {

// The coins a level rewards before any multiplier, for C completed levels: (C + 1) x 1.1 in single
// precision, rounded halves to even, times 100 (saturating).
std::int32_t CurrencyForLevel(std::int32_t completedLevels);

// Opens the game canvas view of the flying coins, pooled.
class InitializeFlyingCurrencySystem final : public ecs::IInitializeSystem {
  public:
    static constexpr std::string_view Asset = "FlyingCurrency";

    explicit InitializeFlyingCurrencySystem(Contexts& contexts) : _context(contexts.game()) {}

    void Initialize() override;

  private:
    GameContext& _context;
};

// Loads the saved balance into Currency and saves every change of it: those made during a pass in
// that pass's cleanup phase, so that the frame that changes the balance also saves it, and the rest
// in the next pass. A saved balance below 0 is logged and read as 0.
class CurrencyUserDataSystem final : public ecs::IInitializeSystem,
                                     public ecs::ICleanupSystem,
                                     public ecs::ReactiveSystem<GameEntity> {
  public:
    static constexpr std::string_view Key = "Game.Currency";

    explicit CurrencyUserDataSystem(Contexts& contexts);

    void Initialize() override;
    void Cleanup() override { ReactiveSystem::Execute(); }

  protected:
    bool Filter(GameEntity* entity) override { return entity->hasCurrency(); }
    void Execute(std::vector<GameEntity*>& entities) override;

  private:
    GameContext& _context;
};

// Pays the collect requests of a pass: one change of Currency by their sum (saturating), one flight
// request (StartFlyingParticles) per request with a source, its screen position or its world position
// as the main camera sees it, of at most FlyingMoneyParticles coins. Each request is retired.
class CollectCurrencySystem final : public ecs::ReactiveSystem<GameEntity> {
  public:
    explicit CollectCurrencySystem(Contexts& contexts);

  protected:
    bool Filter(GameEntity* entity) override {
        return entity->hasCurrencyAmount() && entity->isCurrencyCollected();
    }
    void Execute(std::vector<GameEntity*>& entities) override;

  private:
    // Starts the request's flight when it has a source that can be placed on the screen.
    void StartFlight(const GameEntity& request);

    Contexts& _contexts;
};

// Sets CurrencyForLevel from CompletedLevels when the systems initialize and whenever a level starts.
class CashPerLevelSystem final : public ecs::IInitializeSystem, public ecs::ReactiveSystem<GameEntity> {
  public:
    explicit CashPerLevelSystem(Contexts& contexts);

    void Initialize() override;

  protected:
    bool Filter(GameEntity* entity) override { return entity->hasCurrentLevel(); }
    void Execute(std::vector<GameEntity*>& entities) override;

  private:
    void Update();

    GameContext& _context;
};

}  // namespace tessera

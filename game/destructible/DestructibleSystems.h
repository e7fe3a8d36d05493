#pragma once

#include <cstdint>
#include <vector>

#include "ecs/Contexts.h"
#include "platform/ecs/ReactiveSystem.h"

namespace tessera {

// Gives a new stack, and the stack of every level start, its hit points: HitPoints,
// PreviousHitPoints and CurrentHitPoints all become CalculateHitPoints(CompletedLevels).
class DesctructibleHitPointSystem final : public ecs::ReactiveSystem<GameEntity> {
  public:
    explicit DesctructibleHitPointSystem(Contexts& contexts);

    // (level x 1.8 + 1) x 10 in single precision, rounded halves to even.
    static std::int32_t CalculateHitPoints(std::int32_t level);

  protected:
    bool Filter(GameEntity* entity) override;
    void Execute(std::vector<GameEntity*>& entities) override;

  private:
    GameContext& _context;
};

// Applies the strike requests (Smash) of a pass to the stack, one after the other: each takes the
// strength times the hand's Damage, rounded, or, with Boost on the hand, every hit point left.
// Each flags the hand with Blow, or FatalBlow once no hit point is left. PreviousHitPoints keeps
// the hit points the batch started from. Without a stack or a hand the requests are ignored.
class DesctructibleDamageSystem final : public ecs::ReactiveSystem<GameEntity> {
  public:
    explicit DesctructibleDamageSystem(Contexts& contexts);

  protected:
    bool Filter(GameEntity* entity) override;
    void Execute(std::vector<GameEntity*>& entities) override;

  private:
    GameContext& _context;
};

// The number of layers of a new stack, from its LevelId: with S = MaterialRepeatStreak and r =
// LevelId mod S, r x 10 / S rounded halves to even, plus one; so the layers grow over the levels
// that share a layer template.
class StackSizeSystem final : public ecs::ReactiveSystem<GameEntity> {
  public:
    explicit StackSizeSystem(Contexts& contexts);

    static std::int32_t CalculateStackSize(std::int32_t levelId, std::int32_t materialRepeatStreak);

  protected:
    bool Filter(GameEntity* entity) override { return entity->hasLevelId(); }
    void Execute(std::vector<GameEntity*>& entities) override;

  private:
    Contexts& _contexts;
};

// Keeps StackHeight at the height of the stack's intact part whenever the layers or the hit
// points change.
class StackHeightSystem final : public ecs::ReactiveSystem<GameEntity> {
  public:
    explicit StackHeightSystem(Contexts& contexts);

  protected:
    bool Filter(GameEntity* /*entity*/) override { return true; }
    void Execute(std::vector<GameEntity*>& entities) override;

  private:
    GameContext& _context;
};

}  // namespace tessera

#pragma once

#include <cstdint>

#include "app/views/EntityView.h"
#include "ecs/events/game/GameListeners.h"

namespace tessera {

class HealthBarView;
class StackView2;

// The stack of one level: its layers, built once StackSize is known, cracked on each impact in
// proportion to the hit points lost, and the health bar above the intact part, which hides on
// every strike and shows again at the next stage.
class DestructibleView final : public EntityView,
                               public ICurrentHitPointsListener,
                               public IAnyHitListener,
                               public IAnyStageListener,
                               public IAnyStackSizeListener {
  public:
    static constexpr const char* Asset = "DestructibleView";

    DestructibleView(HealthBarView& healthBar, StackView2& destructible)
        : HealthBar(healthBar), _destructible(destructible) {}

    // Listens on its entity for StackSize, Hit and Stage (any entity) and for its own
    // CurrentHitPoints, and fills the bar with the hit points it has.
    void Link(Contexts& contexts, GameEntity& entity) override;
    void OnAnyStackSize(GameEntity* entity, std::int32_t value) override;
    void OnCurrentHitPoints(GameEntity* entity, std::int32_t value) override;
    void OnAnyHit(GameEntity* entity) override;
    void OnAnyStage(GameEntity* entity, std::int32_t value) override;

    StackView2& stack() const { return _destructible; }

    HealthBarView& HealthBar;

  private:
    StackView2& _destructible;
};

}  // namespace tessera

#pragma once

#include <cstdint>

#include "ecs/events/game/GameListeners.h"
#include "platform/ecs/EntityLink.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/WeakRef.h"

namespace tessera {

class UiLabel;

// The player's level number in the HUD: one more than the levels completed.
class CurrentLevelView final : public engine::Behaviour,
                               public IAnyCurrentLevelListener,
                               public IAnyCompletedLevelsListener {
  public:
    // Set in the layout.
    engine::WeakRef<UiLabel> LevelText;

    void OnAnyCurrentLevel(GameEntity* entity, std::int32_t value) override;
    void OnAnyCompletedLevels(GameEntity* entity, std::int32_t value) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    void ShowLevelAfter(std::int32_t completedLevels);

    ecs::EntityHandle _listener;
};

}  // namespace tessera

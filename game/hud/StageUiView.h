#pragma once

#include <cstdint>
#include <vector>

#include "ecs/events/game/GameListeners.h"
#include "platform/ecs/EntityLink.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/WeakRef.h"
#include "platform/tween/Tween.h"

namespace ui {
class CanvasGroup;
}

namespace tessera {

class StageIndicatorView;

// The strip of strike indicators: one per strike of a level, lit while the strike is still to be
// played. It fades in at each level start and stage, and out when the level ends; a strike's
// indicator goes dark at the hand's impact.
class StageUiView final : public engine::Behaviour,
                          public IAnyStageListener,
                          public IAnyHitListener,
                          public IAnyCurrentLevelListener,
                          public IAnyLevelCompleteListener,
                          public IAnyLevelFailedListener {
  public:
    static constexpr float kFadeDuration = 0.3f;
    // The indicators when the level has not set its strikes yet.
    static constexpr std::int32_t kDefaultMaxStage = 2;
    static constexpr float kIndicatorSpacing = 40.0f;

    // Set in the layout: the strip's canvas group and the first indicator, the others' template.
    engine::WeakRef<ui::CanvasGroup> CanvasGroup;
    engine::WeakRef<StageIndicatorView> IndicatorView;

    const std::vector<StageIndicatorView*>& Indicators() const { return _indicators; }

    void OnAnyStage(GameEntity* entity, std::int32_t value) override;
    void OnAnyHit(GameEntity* entity) override;
    void OnAnyCurrentLevel(GameEntity* entity, std::int32_t value) override;
    void OnAnyLevelComplete(GameEntity* entity) override;
    void OnAnyLevelFailed(GameEntity* entity) override;

  protected:
    // Listens for the whole run and builds one indicator per strike.
    void Awake() override;
    void OnDestroy() override;

  private:
    void BuildIndicators();
    void Show(bool show);
    // Lights the indicator at index n - 1 - j (of n) exactly when j >= `first`: the strikes from
    // `first` on are still to come.
    void LightFrom(std::int64_t first);

    std::vector<StageIndicatorView*> _indicators;
    ecs::EntityHandle _listener;
    tween::Tween _fade;
};

}  // namespace tessera

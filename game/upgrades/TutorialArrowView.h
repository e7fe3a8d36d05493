#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/math/Vector.h"
#include "platform/tween/Tween.h"

namespace ui {
class RectTransform;
}

namespace tessera {

// The tutorial's arrow: while active it bobs 100 units up from where it was created and back,
// endlessly.
class TutorialArrowView final : public engine::Behaviour {
  public:
    static constexpr float Rise = 100.0f;
    static constexpr float RiseSeconds = 0.5f;

    explicit TutorialArrowView(ui::RectTransform& tutorialArrow) : TutorialArrow(tutorialArrow) {}

    void SetActive(bool isTutorialActive);

    ui::RectTransform& TutorialArrow;

  protected:
    void Awake() override;
    void OnDestroy() override { _tween.Kill(); }

  private:
    math::Vector2 _tutorialArrowPosition;
    tween::Tween _tween;
};

}  // namespace tessera

#pragma once

#include "platform/math/Vector.h"
#include "ui/presentation/ModalPresenter.h"

namespace ui {
class CanvasGroup;
}

namespace tessera {

class UiImage;

// Presents a dialog by fading its canvas group and scaling it between 0.8 and 1, over the theme's
// popup duration. While it shows, the back key closes it when its back button is active, and does
// nothing otherwise.
class UiPopup final : public ModalPresenter {
  public:
    static constexpr math::Vector3 kHiddenScale{0.8f, 0.8f, 1.0f};

    engine::WeakRef<UiImage> Popup;
    engine::WeakRef<ui::CanvasGroup> CanvasGroup;
    // Whether show and hide take time (suspend and resume always do).
    bool Animate = true;

    void Show(OnComplete onComplete = {});
    void Hide(OnComplete onComplete = {});
    void Suspend(OnComplete onComplete = {});
    void Resume(OnComplete onComplete = {});
    // Swallows the back key.
    void BlockGoBack() {}

  protected:
    // Transparent at 0.8 scale.
    void Awake() override;
    // The panel takes the theme's popup sprite and colour.
    void UpdateState() override;

  private:
    tween::Sequence Fade(float alpha, math::Vector3 scale, bool animated, OnComplete onComplete);
};

}  // namespace tessera

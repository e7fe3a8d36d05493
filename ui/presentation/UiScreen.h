#pragma once

#include "ecs/Contexts.h"
#include "ui/presentation/ModalPresenter.h"

namespace tessera {

// Presents a full-screen page by sliding its rectangle's anchors: in from the right to show, out to
// the right to hide, to the left when covered; over the theme's screen duration and ease. Its
// back button (and the back key, while it can go back) closes it.
class UiScreen final : public ModalPresenter {
  public:
    tween::Sequence DragTween;

    void Show(OnComplete onComplete = {});
    void Hide(OnComplete onComplete = {});
    void Suspend(OnComplete onComplete = {});
    void Resume(OnComplete onComplete = {});
    // One step of the back swipe: the slide of a screen in `state` moved to x of its way (0 to 1).
    void Drag(float x, ModalState state);

    void KillTweens() override;

  protected:
    // Off to the right.
    void Awake() override;

  private:
    // The sequence that moves the anchors to the pose.
    tween::Sequence Slide(math::Vector2 anchorMin, math::Vector2 anchorMax, OnComplete onComplete);
};

}  // namespace tessera

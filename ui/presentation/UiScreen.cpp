/*
 * Slides a page by tweening the minimum and maximum anchors of its rectangle together between
 * three poses. Slide builds the timed transitions, while Drag builds a similar sequence, keeps it
 * paused and moves it by hand. The four transitions start with the overriding KillTweens, which
 * also drops the drag, so they carry on from wherever a swipe left the anchors.
 */
#include "ui/presentation/UiScreen.h"

#include <utility>

#include "app/config/IThemeConfig.h"
#include "platform/engine/SceneObject.h"
#include "platform/tween/Shortcuts.h"
#include "platform/ui/RectTransform.h"
#include "ui/elements/UiTweens.h"

namespace tessera {

namespace {

// Anchors are fractions of the parent: x from 1 to 2 is one full width to the right, and -1 to 0
// one width to the left. Maximum minus minimum stays 1 on both axes, so the page keeps its size in
// all three poses.
constexpr math::Vector2 kOffRightMin{1.0f, 0.0f};
constexpr math::Vector2 kOffRightMax{2.0f, 1.0f};
constexpr math::Vector2 kOnScreenMin{0.0f, 0.0f};
constexpr math::Vector2 kOnScreenMax{1.0f, 1.0f};
constexpr math::Vector2 kCoveredMin{-1.0f, 0.0f};
constexpr math::Vector2 kCoveredMax{0.0f, 1.0f};
// With a length of 1 and linear ease, the time given to Goto equals the share of the way:
// Goto(0.25) brings a top screen's minimum x from 0 to 0.25.
constexpr float kDragDuration = 1.0f;

}  // namespace

void UiScreen::Show(OnComplete onComplete) {
    KillTweens();
    // A screen that can't go back adds no blocker, unlike a popup.
    if (CanGoBack()) {
        AddGoBackEntry(GoBackAction::Of<&UiScreen::GoBack>(*this));
    }
    ShowTween = Slide(kOnScreenMin, kOnScreenMax,
                      [this, onComplete = std::move(onComplete)] { BecomeInteractive(onComplete); });
}

void UiScreen::Hide(OnComplete onComplete) {
    KillTweens();
    StopBeingInteractive();
    RemoveGoBackEntry();
    HideTween = Slide(kOffRightMin, kOffRightMax, std::move(onComplete));
}

void UiScreen::Suspend(OnComplete onComplete) {
    KillTweens();
    StopBeingInteractive();
    SuspendTween = Slide(kCoveredMin, kCoveredMax, std::move(onComplete));
}

void UiScreen::Resume(OnComplete onComplete) {
    KillTweens();
    ResumeTween = Slide(kOnScreenMin, kOnScreenMax,
                        [this, onComplete = std::move(onComplete)] { BecomeInteractive(onComplete); });
}

void UiScreen::Drag(float x, ModalState state) {
    auto* rect = sceneObject().GetComponent<ui::RectTransform>();
    if (rect == nullptr) {
        return;
    }
    // The first step of a swipe builds the sequence and later steps reuse it.
    if (!DragTween.IsActive()) {
        if (state == ModalState::Hide) {
            return;
        }
        // Drag never turns the inputs on again; that is left to a following Show or Resume.
        StopBeingInteractive();
        // A suspended screen lies covered on the left and is drawn back in; otherwise the screen
        // is pushed off to the right.
        const bool top = state != ModalState::Suspend;
        tween::Tweens& tweens = UiTweens::Instance();
        DragTween =
            Play({tween::MoveAnchorMin(tweens, *rect, top ? kOffRightMin : kOnScreenMin, kDragDuration)
                      .SetEase(tween::Ease::Linear),
                  tween::MoveAnchorMax(tweens, *rect, top ? kOffRightMax : kOnScreenMax, kDragDuration)
                      .SetEase(tween::Ease::Linear)},
                 {});
        // Play returns a running sequence, and only Goto may move this one.
        DragTween.Pause();
    }
    DragTween.Goto(x);
}

void UiScreen::KillTweens() {
    ModalPresenter::KillTweens();
    DragTween.Kill();
    // Emptied as well, so the next Drag builds a new sequence from the current anchors.
    DragTween = {};
}

void UiScreen::Awake() {
    if (auto* rect = sceneObject().GetComponent<ui::RectTransform>()) {
        rect->setAnchorMin(kOffRightMin);
        rect->setAnchorMax(kOffRightMax);
    }
}

tween::Sequence UiScreen::Slide(math::Vector2 anchorMin, math::Vector2 anchorMax, OnComplete onComplete) {
    auto* rect = sceneObject().GetComponent<ui::RectTransform>();
    const IThemeConfig* theme = Theme();
    const float duration = theme != nullptr ? theme->ScreenAnimationDuration() : 0.0f;
    const tween::Ease ease = theme != nullptr ? theme->ScreenAnimationEase() : tween::kDefaultEase;
    // The empty sequence still carries onComplete.
    if (rect == nullptr) {
        return Play({}, std::move(onComplete));
    }
    tween::Tweens& tweens = UiTweens::Instance();
    return Play({tween::MoveAnchorMin(tweens, *rect, anchorMin, duration).SetEase(ease),
                 tween::MoveAnchorMax(tweens, *rect, anchorMax, duration).SetEase(ease)},
                std::move(onComplete));
}

}  // namespace tessera

/*
 * Runs the four transitions of a popup through one Fade helper, which tweens the canvas group's
 * alpha and the local scale side by side. Each transition first kills whatever is running, so it
 * sets out from the pose reached so far. The go-back entry is added as Show starts and stays
 * through suspend and resume, whereas the listeners come on when a show or resume completes.
 */
#include "ui/presentation/UiPopup.h"

#include <utility>

#include "app/config/IThemeConfig.h"
#include "platform/engine/SceneObject.h"
#include "platform/tween/Shortcuts.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/elements/UiImage.h"
#include "ui/elements/UiTweens.h"

namespace tessera {

void UiPopup::Show(OnComplete onComplete) {
    KillTweens();
    // An entry goes in either way and before the fade, so the back key is claimed while the popup
    // is still coming in.
    AddGoBackEntry(CanGoBack() ? GoBackAction::Of<&UiPopup::GoBack>(*this)
                               : GoBackAction::Of<&UiPopup::BlockGoBack>(*this));
    ShowTween = Fade(1.0f, math::Vector3::one(), Animate,
                     [this, onComplete = std::move(onComplete)] { BecomeInteractive(onComplete); });
}

// Takes out the entry that Show added, whatever the back button shows now: a stale blocker would
// swallow the back key for the whole app.
void UiPopup::Hide(OnComplete onComplete) {
    KillTweens();
    StopBeingInteractive();
    RemoveGoBackEntry();
    HideTween = Fade(0.0f, kHiddenScale, Animate, std::move(onComplete));
}

void UiPopup::Suspend(OnComplete onComplete) {
    KillTweens();
    StopBeingInteractive();
    SuspendTween = Fade(0.0f, kHiddenScale, true, std::move(onComplete));
}

void UiPopup::Resume(OnComplete onComplete) {
    KillTweens();
    ResumeTween = Fade(1.0f, math::Vector3::one(), true,
                       [this, onComplete = std::move(onComplete)] { BecomeInteractive(onComplete); });
}

// The pose that Hide also ends in, so the first Show has the full way to go.
void UiPopup::Awake() {
    if (ui::CanvasGroup* group = CanvasGroup.get()) {
        group->setAlpha(0.0f);
    }
    transform().setLocalScale(kHiddenScale);
}

void UiPopup::UpdateState() {
    const IThemeConfig* theme = StyleTheme();
    UiImage* popup = Popup.get();
    if (theme != nullptr && popup != nullptr) {
        popup->SetSprite(theme->PopupSprite());
        popup->SetColor(theme->PopupColor());
    }
}

tween::Sequence UiPopup::Fade(float alpha, math::Vector3 scale, bool animated, OnComplete onComplete) {
    const IThemeConfig* theme = Theme();
    // With a duration of 0 the same sequence is still built and still carries onComplete.
    const float duration = animated && theme != nullptr ? theme->PopupAnimationDuration() : 0.0f;
    const tween::Ease ease = theme != nullptr ? theme->PopupAnimationEase() : tween::kDefaultEase;
    tween::Tweens& tweens = UiTweens::Instance();
    tween::Tween scaling = tween::ScaleLocal(tweens, transform(), scale, duration);
    if (alpha > 0.0f) {  // coming in: the theme's ease
        scaling.SetEase(ease);
    }
    ui::CanvasGroup* group = CanvasGroup.get();
    // The scaling alone then carries the transition and its completion.
    if (group == nullptr) {
        return Play({scaling}, std::move(onComplete));
    }
    // The alpha tween keeps its default ease; the theme's goes to the scaling.
    return Play({tween::Fade(tweens, *group, alpha, duration), scaling}, std::move(onComplete));
}

}  // namespace tessera

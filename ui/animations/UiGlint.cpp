/*
 * Runs a looping stripe sweep as one tween sequence, built afresh on each start and killed on each
 * stop. The stripe is active only between the two, and each start puts it back at the beginning,
 * so a stop may leave it anywhere.
 */
#include "ui/animations/UiGlint.h"

#include "platform/engine/SceneObject.h"
#include "platform/tween/Shortcuts.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "ui/elements/UiTweens.h"

namespace tessera {

void UiGlint::StartAnimation() {
    ui::RectTransform* stripe = GlintStripe.get();
    if (stripe == nullptr) {
        return;
    }
    stripe->sceneObject().SetActive(true);
    _sequence.Kill();
    stripe->setAnchorMin(StartAnchor);
    stripe->setAnchorMax(StartAnchor);
    const float width = stripe->rect().width;
    stripe->setAnchoredPosition({-width, 0.0f});

    tween::Tweens& tweens = UiTweens::Instance();
    _sequence = tweens.NewSequence();
    // The pause comes first, then the three joined moves run together. With the default anchors
    // and a stripe 40 wide, x goes from -40 to 40 while both anchors go from (0, 1) to (1, 0).
    _sequence.AppendInterval(kPause)
        .Append(tween::MoveAnchorMin(tweens, *stripe, EndAnchor, kSweep).SetEase(tween::Ease::Linear))
        .Join(tween::MoveAnchorMax(tweens, *stripe, EndAnchor, kSweep).SetEase(tween::Ease::Linear))
        .Join(tween::MoveAnchoredX(tweens, *stripe, width, kSweep).SetEase(tween::Ease::Linear))
        .SetLoops(-1, tween::LoopType::Restart)
        .SetTarget(this, lifetime());
}

void UiGlint::StopAnimation() {
    _sequence.Kill();
    if (ui::RectTransform* stripe = GlintStripe.get()) {
        stripe->sceneObject().SetActive(false);
    }
}

}  // namespace tessera

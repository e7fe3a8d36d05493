/*
 * Loops a hop and wiggle on a bubble that is active only while the animation plays. The resting
 * position is read once at set-up, and every start and every loop is built from it, so a stop in
 * mid-hop does not shift the bubble.
 */
#include "ui/animations/UiNotification.h"

#include "platform/engine/SceneObject.h"
#include "platform/tween/Shortcuts.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "ui/elements/UiTweens.h"

namespace tessera {

void UiNotification::Initialize() {
    if (ui::RectTransform* bubble = NotificationBubble.get()) {
        _startPos = bubble->anchoredPosition();
    }
}

void UiNotification::StartAnimation() {
    ui::RectTransform* bubble = NotificationBubble.get();
    if (bubble == nullptr) {
        return;
    }
    engine::Transform& transform = bubble->transform();
    bubble->sceneObject().SetActive(true);
    // A killed sequence leaves the bubble where it was, perhaps raised and tilted, so position and
    // rotation are both reset.
    bubble->setAnchoredPosition(_startPos);
    transform.setLocalRotation(math::Quaternion::identity());
    _sequence.Kill();

    tween::Tweens& tweens = UiTweens::Instance();
    const auto wiggle = [&](float degrees, float duration) {
        return tween::RotateLocal(tweens, transform, {0.0f, 0.0f, degrees}, duration);
    };
    _sequence = tweens.NewSequence();
    // The outer turns cover 10 degrees in 0.1 s and the middle ones 20 degrees in 0.2 s, which
    // keeps the average speed the same throughout.
    _sequence.Append(tween::MoveAnchoredY(tweens, *bubble, _startPos.y + kHop, 0.3f))
        .Append(wiggle(kWiggleDegrees, 0.1f))
        .Append(wiggle(-kWiggleDegrees, 0.2f))
        .Append(wiggle(kWiggleDegrees, 0.2f))
        .Append(wiggle(0.0f, 0.1f))
        .Append(tween::MoveAnchoredY(tweens, *bubble, _startPos.y, 0.3f))
        .SetLoops(-1, tween::LoopType::Restart)
        .SetTarget(this, lifetime());
}

void UiNotification::StopAnimation() {
    _sequence.Kill();
    if (ui::RectTransform* bubble = NotificationBubble.get()) {
        bubble->sceneObject().SetActive(false);
    }
}

}  // namespace tessera

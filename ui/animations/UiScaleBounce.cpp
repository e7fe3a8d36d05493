/*
 * Pulses the object's scale with a single tween handle, which holds either the endless pulse or
 * the tween back to rest, so starting and stopping each kill the other's tween.
 */
#include "ui/animations/UiScaleBounce.h"

#include "platform/engine/SceneObject.h"
#include "platform/tween/Shortcuts.h"
#include "ui/elements/UiTweens.h"

namespace tessera {

void UiScaleBounce::Initialize() { _initialScale = transform().localScale(); }

void UiScaleBounce::StartAnimation() {
    transform().setLocalScale(_initialScale);
    _tween.Kill();
    _tween = tween::ScaleLocal(UiTweens::Instance(), transform(), TopScale(), kDuration);
    _tween.SetEase(tween::Ease::InOutSine).SetLoops(-1, tween::LoopType::Yoyo);
}

void UiScaleBounce::StopAnimation() {
    _tween.Kill();
    // A stop caused by OnDisable can find the object inactive; the scale is then set directly.
    if (sceneObject().activeInHierarchy()) {
        _tween = tween::ScaleLocal(UiTweens::Instance(), transform(), _initialScale, kDuration);
        _tween.SetEase(tween::Ease::InOutSine);
    } else {
        transform().setLocalScale(_initialScale);
    }
}

}  // namespace tessera

/*
 * Holds one tween manager, built on first use, and lets a host advance it with scaled and unscaled
 * time.
 */
#include "ui/elements/UiTweens.h"

#include "platform/engine/Host.h"
#include "platform/tween/Tweens.h"

namespace tessera {

tween::Tweens& UiTweens::Instance() {
    static tween::Tweens tweens;
    return tweens;
}

void UiTweens::AttachTo(engine::Host& host) {
    host.setTweenUpdater(
        [](float deltaTime, float unscaledDeltaTime) { Instance().Update(deltaTime, unscaledDeltaTime); });
}

}  // namespace tessera

/*
 * Builds the shared tween manager on the first call to Instance and gives the host a callback that
 * passes it both the scaled and the unscaled frame time.
 */
#include "app/services/tweens/AppTweens.h"

#include "platform/engine/Host.h"
#include "platform/tween/Tweens.h"

namespace tessera {

tween::Tweens& AppTweens::Instance() {
    static tween::Tweens tweens;
    return tweens;
}

void AppTweens::AttachTo(engine::Host& host) {
    host.setTweenUpdater(
        [](float deltaTime, float unscaledDeltaTime) { Instance().Update(deltaTime, unscaledDeltaTime); });
}

}  // namespace tessera

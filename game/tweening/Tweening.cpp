/*
 * Holds the game's single tween manager and hooks it up to the host's update.
 */
#include "game/tweening/Tweening.h"

#include <stdexcept>

#include "platform/engine/Host.h"

namespace tessera {

void Tweening::Init(engine::Host& host) {
    auto tweens = std::make_unique<tween::Tweens>();
    tween::Tweens* updated = tweens.get();
    // The updater is pointed at the new manager before the old one is destroyed below, so it isn't
    // left with a dangling pointer.
    host.setTweenUpdater([updated](float deltaTime, float unscaledDeltaTime) {
        updated->Update(deltaTime, unscaledDeltaTime);
    });
    _tweens = std::move(tweens);
}

tween::Tweens& Tweening::Tweens() {
    if (!_tweens) {
        throw std::logic_error("Tweening: the tweening library is not initialized");
    }
    return *_tweens;
}

}  // namespace tessera

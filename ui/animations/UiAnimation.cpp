/*
 * Reduces on and off requests to calls of the start and stop hooks, with lazy set-up before the
 * first; the span helpers pass one request to several animations.
 */
#include "ui/animations/UiAnimation.h"

namespace tessera {

void UiAnimation::Toggle(bool active) {
    // The first call skips the equality test, so a first Toggle(false) still runs StopAnimation
    // although _playing is already false.
    if (!_initialized) {
        Initialize();
        _initialized = true;
    } else if (active == _playing) {
        return;
    }
    if (active) {
        StartAnimation();
    } else {
        StopAnimation();
    }
    _playing = active;
}

void UiAnimationExtensions::Play(std::span<UiAnimation* const> animations) { Toggle(animations, true); }

void UiAnimationExtensions::Stop(std::span<UiAnimation* const> animations) { Toggle(animations, false); }

void UiAnimationExtensions::Toggle(std::span<UiAnimation* const> animations, bool animate) {
    for (UiAnimation* animation : animations) {
        animation->Toggle(animate);
    }
}

}  // namespace tessera

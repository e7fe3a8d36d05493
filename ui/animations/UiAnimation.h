#pragma once

#include <span>

#include "platform/engine/Behaviour.h"

namespace tessera {

// An endless attention animation that a view switches on and off. It starts at most once, sets
// itself up on its first Toggle and stops when its object is disabled; enabling the object again
// does not restart it.
class UiAnimation : public engine::Behaviour {
  public:
    void Play() { Toggle(true); }
    void Stop() { Toggle(false); }
    // The first call sets the animation up and starts or stops it; a later one does nothing unless
    // it changes the playing state.
    void Toggle(bool active);

    bool IsPlaying() const { return _playing; }

  protected:
    void OnDisable() override { Toggle(false); }

    virtual void Initialize() {}
    virtual void StartAnimation() = 0;
    virtual void StopAnimation() = 0;

  private:
    bool _initialized = false;
    bool _playing = false;
};

class UiAnimationExtensions {
  public:
    UiAnimationExtensions() = delete;

    // Toggle(true), Toggle(false) or Toggle(animate) on each, in order.
    static void Play(std::span<UiAnimation* const> animations);
    static void Stop(std::span<UiAnimation* const> animations);
    static void Toggle(std::span<UiAnimation* const> animations, bool animate);
};

}  // namespace tessera

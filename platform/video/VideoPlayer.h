#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Behaviour.h"

namespace video {

class VideoClip;
class VideoClipRegistry;

// Plays one clip, chosen by asset name among the player's clips. Headless: a playing clip moves on
// with the host's unscaled clock in the player's Update and, once its whole length has passed,
// stops and raises the end-of-clip event. The app's pause pauses playback; only Play goes on with it.
// Main thread only.
class VideoPlayer : public engine::Behaviour {
  public:
    enum class State { Stopped, Playing, Paused };
    using ClipEndedHandler = std::function<void(VideoPlayer&)>;

    // `clips` must outlive the player.
    explicit VideoPlayer(const VideoClipRegistry& clips) : clips_(clips) {}

    // The asset name of the clip; empty for none.
    const std::string& clip() const { return clipName_; }
    // Stops the current clip. A name that no clip has is logged, and the player then plays nothing.
    void setClip(std::string_view name);

    // From the start when stopped, from where it was when paused; nothing without a clip.
    void Play();
    void Pause();
    // Back to the start of the clip.
    void Stop();

    State state() const { return state_; }
    bool isPlaying() const { return state_ == State::Playing; }
    // How far the clip has played.
    std::chrono::microseconds time() const { return std::chrono::microseconds(positionMicros_); }

    // Calls `handler` whenever a clip ends, for as long as `subscriber` lives.
    void AddClipEndedHandler(std::weak_ptr<void> subscriber, ClipEndedHandler handler);

  protected:
    void Update() override;
    void OnApplicationPause(bool paused) override;

  private:
    struct Subscription {
        std::weak_ptr<void> subscriber;
        ClipEndedHandler handler;
    };

    std::int64_t NowMicros() const;
    void RaiseClipEnded();

    const VideoClipRegistry& clips_;
    std::string clipName_;
    const VideoClip* clip_ = nullptr;
    State state_ = State::Stopped;
    std::int64_t positionMicros_ = 0;
    std::int64_t lastMicros_ = 0;  // the clock when the position last moved on
    std::vector<Subscription> clipEnded_;
};

}  // namespace video

#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace audio {

class AudioSource;

// One call that reached the mixer. `volume` is what the listener would hear before mute: the
// source's volume, times the volume scale for a one-shot; `pitch` is the source's pitch at the call.
struct PlayEvent {
    enum class Kind { Play, PlayOneShot, Stop };

    Kind kind;
    const AudioSource* source;
    std::string clip;  // empty when a source without a clip is stopped
    float volume;
    float pitch;

    bool operator==(const PlayEvent&) const = default;
};

// The audio device and its clock. Headless: it keeps an ordered log of what the sources play and
// moves their playback on when the host advances the clock; a real mixer would take the log's place.
// Main thread only. The mixer must outlive every source made on it.
class Mixer {
  public:
    Mixer() = default;
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Seconds of audio played since the mixer was made.
    double dspTime() const { return static_cast<double>(dspMicros_) / 1e6; }
    std::int64_t dspTimeMicros() const { return dspMicros_; }

    // Moves the clock and every source's playback on by `delta` (the frame's unscaled delta time).
    // A negative delta is logged and ignored.
    void Advance(std::chrono::microseconds delta);

    const std::vector<PlayEvent>& events() const { return events_; }
    // The sources made on this mixer and not yet destroyed, in the order they were made.
    const std::vector<AudioSource*>& sources() const { return sources_; }
    void ClearEvents() { events_.clear(); }

  private:
    friend class AudioSource;

    void Attach(AudioSource& source);
    void Detach(AudioSource& source);
    void Record(PlayEvent event) { events_.push_back(std::move(event)); }

    std::int64_t dspMicros_ = 0;
    std::vector<AudioSource*> sources_;
    std::vector<PlayEvent> events_;
};

}  // namespace audio

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"

namespace audio {

// Plays clips through a mixer: one clip of its own (`Play`, `Stop`, `loop`) and any number of
// one-shots on top. Pitch sets the playback speed of everything the source plays (its magnitude:
// a negative pitch plays as fast as the positive one). Main thread only.
class AudioSource {
  public:
    static constexpr float kMinPitch = -3.0f;
    static constexpr float kMaxPitch = 3.0f;

    explicit AudioSource(Mixer& mixer);
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    // A new source on the same mixer with this one's clip, volume, pitch, mute and loop; not playing.
    std::unique_ptr<AudioSource> Instantiate() const;

    const AudioClip* clip() const { return clip_; }
    // Another clip stops the source's own clip; one-shots play on.
    void setClip(const AudioClip* clip);
    float volume() const { return volume_; }
    // Clamped to [0, 1]; NaN is ignored.
    void setVolume(float volume);
    float pitch() const { return pitch_; }
    // Clamped to [kMinPitch, kMaxPitch]; NaN is ignored.
    void setPitch(float pitch);
    bool mute() const { return mute_; }
    void setMute(bool mute) { mute_ = mute; }
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }

    // Plays the source's clip from its start; nothing without a clip.
    void Play();
    // Stops the source's clip and its one-shots.
    void Stop();
    // Plays `clip` once on top of whatever plays, at the source's volume times `volumeScale`
    // (negative or NaN counts as 0); nothing when `clip` is null.
    void PlayOneShot(const AudioClip* clip, float volumeScale = 1.0f);

    // True while the source's clip or any of its one-shots is sounding. A clip of no samples
    // never sounds.
    bool isPlaying() const { return own_.has_value() || !oneShots_.empty(); }
    // Position in the source's clip: seconds and frames; 0 while it does not play.
    float time() const;
    int timeSamples() const;

    // Expires when the source is destroyed.
    std::weak_ptr<void> lifetime() const { return alive_; }

  private:
    friend class Mixer;

    // A clip being played; `position` counts millionths of a frame, so that whole microseconds at
    // pitch 1 add up exactly.
    struct Voice {
        const AudioClip* clip;
        double position = 0.0;

        // Moves on by `clipMicros` of the clip's time; false once a clip that does not loop ends.
        bool Advance(double clipMicros, bool loop);
    };

    void Advance(std::int64_t micros);
    void Record(PlayEvent::Kind kind, const AudioClip* clip, float volume);

    Mixer& mixer_;
    const AudioClip* clip_ = nullptr;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool mute_ = false;
    bool loop_ = false;
    std::optional<Voice> own_;
    std::vector<Voice> oneShots_;
    std::shared_ptr<void> alive_ = std::make_shared<bool>(true);
};

}  // namespace audio

/*
 * Simulates playback by moving positions through clips, without producing sound. A source has one
 * voice of its own, started by Play, and any number of one-shot voices beside it. Requests to play
 * or stop are reported to the mixer, and Advance moves the voices on by elapsed time, dropping
 * those that have finished.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

namespace audio {

namespace {

constexpr double kMicrosPerSecond = 1e6;

}  // namespace

AudioSource::AudioSource(Mixer& mixer) : mixer_(mixer) { mixer_.Attach(*this); }

AudioSource::~AudioSource() { mixer_.Detach(*this); }

// Copies the settings only; the new source attaches to the same mixer and starts silent.
std::unique_ptr<AudioSource> AudioSource::Instantiate() const {
    auto copy = std::make_unique<AudioSource>(mixer_);
    copy->clip_ = clip_;
    copy->volume_ = volume_;
    copy->pitch_ = pitch_;
    copy->mute_ = mute_;
    copy->loop_ = loop_;
    return copy;
}

void AudioSource::setClip(const AudioClip* clip) {
    // Setting the same clip again lets it play on; a different one ends the source's own voice but
    // not the one-shots.
    if (clip != clip_)
        own_.reset();
    clip_ = clip;
}

void AudioSource::setVolume(float volume) {
    // std::clamp would let NaN through, so NaN is ignored and the old volume stays.
    if (!std::isnan(volume))
        volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::setPitch(float pitch) {
    if (!std::isnan(pitch))
        pitch_ = std::clamp(pitch, kMinPitch, kMaxPitch);
}

void AudioSource::Play() {
    if (clip_ == nullptr)
        return;
    Record(PlayEvent::Kind::Play, clip_, volume_);
    // Playing again restarts from the beginning. An empty clip is still recorded but gets no
    // voice.
    own_.reset();
    if (clip_->samples() > 0)
        own_ = Voice{clip_};
}

void AudioSource::Stop() {
    Record(PlayEvent::Kind::Stop, clip_, volume_);
    own_.reset();
    oneShots_.clear();
}

void AudioSource::PlayOneShot(const AudioClip* clip, float volumeScale) {
    if (clip == nullptr)
        return;
    // Negative and NaN scales both fail the comparison and become 0; there is no upper limit.
    const float scale = volumeScale > 0.0f ? volumeScale : 0.0f;
    Record(PlayEvent::Kind::PlayOneShot, clip, volume_ * scale);
    if (clip->samples() > 0)
        oneShots_.push_back(Voice{clip});
}

float AudioSource::time() const {
    if (!own_)
        return 0.0f;
    return static_cast<float>(own_->position / kMicrosPerSecond / own_->clip->frequency());
}

int AudioSource::timeSamples() const {
    return own_ ? static_cast<int>(own_->position / kMicrosPerSecond) : 0;
}

// Position counts frames times microseconds, which avoids a division per step. At 44100 Hz, 500000
// microseconds add 22050000000, which reads back as 22050 frames or 0.5 seconds.
bool AudioSource::Voice::Advance(double clipMicros, bool loop) {
    const double end = static_cast<double>(clip->samples()) * kMicrosPerSecond;
    position += clipMicros * clip->frequency();
    if (position < end)
        return true;
    if (!loop)
        return false;
    // The remainder keeps the overshoot, even when one step spans several loops.
    position = std::fmod(position, end);
    return true;
}

void AudioSource::Advance(std::int64_t micros) {
    // A negative pitch moves forward at the same speed, and a pitch of 0 holds every voice in
    // place.
    const double clipMicros = static_cast<double>(micros) * std::fabs(pitch_);
    if (own_ && !own_->Advance(clipMicros, loop_))
        own_.reset();
    // Compacts the surviving one-shots in place, in order; they end after one pass even when the
    // source loops.
    auto kept = oneShots_.begin();
    for (Voice& voice : oneShots_) {
        if (voice.Advance(clipMicros, false))
            *kept++ = voice;
    }
    oneShots_.erase(kept, oneShots_.end());
}

void AudioSource::Record(PlayEvent::Kind kind, const AudioClip* clip, float volume) {
    mixer_.Record(PlayEvent{kind, this, clip != nullptr ? clip->name() : std::string(), volume, pitch_});
}

}  // namespace audio

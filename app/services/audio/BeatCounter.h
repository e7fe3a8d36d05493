#pragma once

#include <cstdint>

#include "app/services/audio/BeatValue.h"

namespace audio {
class AudioClip;
class Mixer;
}  // namespace audio

namespace tessera {

class Contexts;

// Fires on every beat of one note value, counted in audio frames of the clip against the audio
// clock. A configuration asset: set the fields, then Initialize.
class BeatCounter {
  public:
    const audio::AudioClip* AudioClip = nullptr;  // its sample rate sets the unit
    const audio::Mixer* Mixer = nullptr;          // the audio clock counted against
    float Bpm = 120.0f;
    tessera::BeatType BeatType = tessera::BeatType::OnBeat;
    tessera::BeatValue BeatValue = tessera::BeatValue::QuarterBeat;
    std::int32_t BeatScalar = 1;
    tessera::BeatValue BeatOffset = tessera::BeatValue::None;
    bool NegativeBeatOffset = false;

    // Starts counting at the mixer's present time; `contexts` is not used. Without a clip or a mixer
    // the counter never fires.
    void Initialize(Contexts& contexts);
    // True when a beat is due at `dspTime`; then the next beat is one period later. At most one beat
    // per call, so after a long frame the counter catches up one beat per call.
    bool CheckBeat(float dspTime);

  private:
    float _samplePeriod = 0.0f;
    float _sampleOffset = 0.0f;
    float _currentSample = 0.0f;
    float _nextBeatSample = 0.0f;
};

}  // namespace tessera

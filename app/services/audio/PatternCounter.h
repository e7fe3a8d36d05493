#pragma once

#include <cstdint>
#include <vector>

#include "app/services/audio/BeatValue.h"

namespace audio {
class AudioClip;
class Mixer;
}  // namespace audio

namespace tessera {

class Contexts;

// Fires on each step of a rhythm of note values, counted in audio frames of the clip against the
// audio clock; the rhythm repeats. A configuration asset: set the fields, then Initialize.
class PatternCounter {
  public:
    const audio::AudioClip* AudioClip = nullptr;  // its sample rate sets the unit
    const audio::Mixer* Mixer = nullptr;          // the audio clock counted against
    float Bpm = 120.0f;
    std::vector<BeatValue> BeatValues;  // the rhythm
    std::int32_t BeatScalar = 1;

    // Starts counting at the mixer's present time, where the first beat is due; `contexts` is not
    // used. Without a clip, a mixer or a rhythm the counter never fires.
    void Initialize(Contexts& contexts);
    // True when the next step is due at `dspTime`; then the step after it is one period of this step
    // later. At most one beat per call.
    bool CheckBeat(float dspTime);

  private:
    std::vector<float> _samplePeriods;
    std::size_t _sequenceIndex = 0;
    float _currentSample = 0.0f;
    float _nextBeatSample = 0.0f;
};

}  // namespace tessera

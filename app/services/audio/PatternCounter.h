#pragma once

#include <cstdint>
#include <vector>

#include "app/services/audio/BeatValue.h"

namespace audio {
class AudioClip;
}

namespace tessera {

// Fires on each step of a rhythm of note values, counted in audio frames of the clip against the
// audio clock; the rhythm repeats. A configuration asset: set the fields, then Initialize.
class PatternCounter {
  public:
    const audio::AudioClip* AudioClip = nullptr;  // its sample rate sets the unit
    float Bpm = 120.0f;
    std::vector<BeatValue> BeatValues;  // the rhythm
    std::int32_t BeatScalar = 1;

    // Starts counting at `dspTime`, the audio clock in seconds; the first beat is due at once.
    // Without a clip or a rhythm the counter never fires.
    void Initialize(float dspTime);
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

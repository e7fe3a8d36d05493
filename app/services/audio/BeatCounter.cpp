/*
 * Turns a tempo and a note value into a period in audio frames and reports a beat when the clock
 * reaches the next due frame. Initialize must come first, because CheckBeat only advances the mark
 * set there.
 */
#include "app/services/audio/BeatCounter.h"

#include <limits>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"
#include "platform/log/Logging.h"

namespace tessera {

void BeatCounter::Initialize(Contexts& /*contexts*/) {
    if (AudioClip == nullptr || Mixer == nullptr) {
        logging::GetLogger("BeatCounter").Error("no audio clip or no mixer; the counter never fires");
        _nextBeatSample = std::numeric_limits<float>::infinity();
        return;
    }
    const auto frequency = static_cast<float>(AudioClip->frequency());
    _samplePeriod = SamplesPerNote(Bpm, BeatValue, frequency);
    if (BeatOffset != tessera::BeatValue::None) {
        _sampleOffset = SamplesPerNote(Bpm, BeatOffset, frequency);
        // Counts the offset back from the following beat: with a period of 24000 frames and an
        // offset of 6000 the beat falls 18000 frames in.
        if (NegativeBeatOffset)
            _sampleOffset = _samplePeriod - _sampleOffset;
    }
    _samplePeriod *= static_cast<float>(BeatScalar);
    _sampleOffset *= static_cast<float>(BeatScalar);
    _nextBeatSample = static_cast<float>(Mixer->dspTime()) * frequency;
}

bool BeatCounter::CheckBeat(float dspTime) {
    if (AudioClip == nullptr)
        return false;
    _currentSample = static_cast<float>(AudioClip->frequency()) * dspTime;
    // The offset enters only this comparison, so the mark itself moves by whole periods and the
    // offset does not add up.
    if (_currentSample >= _nextBeatSample + _sampleOffset) {
        _nextBeatSample += _samplePeriod;
        return true;
    }
    return false;
}

}  // namespace tessera

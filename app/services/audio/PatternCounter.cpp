/*
 * Precomputes the length in frames of each step of a rhythm, then walks through those lengths in a
 * circle as the audio clock passes each due frame.
 */
#include "app/services/audio/PatternCounter.h"

#include <limits>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"
#include "platform/log/Logging.h"

namespace tessera {

void PatternCounter::Initialize(Contexts& /*contexts*/) {
    // Cleared before the checks, so a repeated call starts afresh and a failed one leaves an empty
    // list, which CheckBeat answers with false.
    _samplePeriods.clear();
    _sequenceIndex = 0;
    if (AudioClip == nullptr || Mixer == nullptr || BeatValues.empty()) {
        logging::GetLogger("PatternCounter")
            .Error("no audio clip, no mixer or no beat values; the counter never fires");
        _nextBeatSample = std::numeric_limits<float>::infinity();
        return;
    }
    const auto frequency = static_cast<float>(AudioClip->frequency());
    for (const BeatValue value : BeatValues) {
        _samplePeriods.push_back(SamplesPerNote(Bpm, value, frequency) * static_cast<float>(BeatScalar));
    }
    _nextBeatSample = static_cast<float>(Mixer->dspTime()) * frequency;
}

bool PatternCounter::CheckBeat(float dspTime) {
    if (AudioClip == nullptr || _samplePeriods.empty())
        return false;
    _currentSample = static_cast<float>(AudioClip->frequency()) * dspTime;
    if (_nextBeatSample <= _currentSample) {
        // The step that fires sets the gap to the next one: a quarter and two eighths at 120 bpm
        // and 48000 Hz are due 0, 24000, 36000 and 48000 frames from the start.
        _nextBeatSample += _samplePeriods[_sequenceIndex];
        _sequenceIndex = (_sequenceIndex + 1) % _samplePeriods.size();
        return true;
    }
    return false;
}

}  // namespace tessera

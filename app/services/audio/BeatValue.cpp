/*
 * Converts a tempo and a note value to audio frames: eighths at 120 bpm and 48000 Hz give 240
 * notes a minute, so 12000 frames each.
 */
#include "app/services/audio/BeatValue.h"

#include <limits>

namespace tessera {

float SamplesPerNote(float bpm, BeatValue value, float frequency) {
    const float notesPerMinute = bpm * BeatDecimalValues::Of(value);
    // Written as a negation so that a NaN tempo also ends up here.
    if (!(notesPerMinute > 0.0f))
        return std::numeric_limits<float>::infinity();
    return 60.0f / notesPerMinute * frequency;
}

}  // namespace tessera

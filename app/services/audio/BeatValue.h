#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace tessera {

// Note values.
enum class BeatValue : std::int32_t {
    None = 0,
    SixteenthBeat = 1,
    SixteenthDottedBeat = 2,
    EighthBeat = 3,
    EighthDottedBeat = 4,
    QuarterBeat = 5,
    QuarterDottedBeat = 6,
    HalfBeat = 7,
    HalfDottedBeat = 8,
    WholeBeat = 9,
    WholeDottedBeat = 10,
};

enum class BeatType : std::int32_t { OffBeat = 0, OnBeat = 1, UpBeat = 2, DownBeat = 3 };

struct BeatDecimalValues {
    static constexpr float DottedBeatModifier = 1.5f;
    // Notes of each value that fit in one quarter note, indexed by BeatValue; a dotted value is the
    // plain one divided by DottedBeatModifier.
    static constexpr std::array<float, 11> Values = {0.0f,        4.0f, 8.0f / 3.0f, 2.0f,  4.0f / 3.0f, 1.0f,
                                                     2.0f / 3.0f, 0.5f, 1.0f / 3.0f, 0.25f, 1.0f / 6.0f};

    // The entry of `value`; 0 for a value outside the enumeration.
    static constexpr float Of(BeatValue value) {
        const auto index = static_cast<std::size_t>(value);
        return index < Values.size() ? Values[index] : 0.0f;
    }
};

// Audio frames per note of `value` at `bpm` for a clip of `frequency` frames per second; infinite
// when no such note fits in a minute (value None, a tempo not above 0).
float SamplesPerNote(float bpm, BeatValue value, float frequency);

}  // namespace tessera

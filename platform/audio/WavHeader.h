#pragma once

#include <istream>
#include <string>
#include <variant>

namespace audio {

// What a WAV file's header tells of its sound.
struct WavHeader {
    int frames;  // the whole frames its data holds, at most INT_MAX
    int frequency;
    int channels;
};

// Reads the header of a WAV stream of uncompressed samples (integer PCM of 8, 16, 24 or 32 bits,
// 32-bit float, A-law or mu-law, plain or in the extensible format) without decoding the samples:
// the "fmt " chunk, and the length of the first "data" chunk after it, cut to what the stream holds.
// The error says what the stream is instead.
std::variant<WavHeader, std::string> ReadWavHeader(std::istream& in);

}  // namespace audio

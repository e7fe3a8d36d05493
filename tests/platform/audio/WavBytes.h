#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace audio::testing {

// The bytes of WAV files, put together chunk by chunk.

inline std::string LittleEndian(std::uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

// A chunk: its id, its size and its body, padded to an even size.
inline std::string Chunk(std::string_view id, std::string_view body) {
    std::string chunk =
        std::string(id) + LittleEndian(static_cast<std::uint32_t>(body.size()), 4) + std::string(body);
    if (body.size() % 2 != 0)
        chunk += '\0';
    return chunk;
}

// The body of a fmt chunk of samples of `bits` bits in the format `tag`, frames packed tight.
inline std::string FormatBody(std::uint16_t tag, std::uint16_t channels, std::uint32_t frequency,
                              std::uint16_t bits) {
    const std::uint32_t blockAlign = channels * (bits / 8u);
    return LittleEndian(tag, 2) + LittleEndian(channels, 2) + LittleEndian(frequency, 4) +
           LittleEndian(frequency * blockAlign, 4) + LittleEndian(blockAlign, 2) + LittleEndian(bits, 2);
}

// A RIFF WAVE file of these chunks.
inline std::string Riff(std::string_view chunks) {
    return "RIFF" + LittleEndian(static_cast<std::uint32_t>(4 + chunks.size()), 4) + "WAVE" +
           std::string(chunks);
}

}  // namespace audio::testing

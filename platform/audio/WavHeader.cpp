/*
 * Walks the chunks of a RIFF stream in order, keeping the latest parsed format until a data chunk
 * turns up, and then works out the frame count from that chunk's size and the format's block
 * alignment. Format parsing rejects values that would break the later division or the narrowing to
 * `int`. Faults travel as strings in the same variant as the results, and the stream has to be
 * seekable.
 */
#include "platform/audio/WavHeader.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <string>
#include <string_view>

namespace audio {

namespace {

enum class SampleFormat : std::uint16_t { Pcm = 1, Float = 3, ALaw = 6, MuLaw = 7, Extensible = 0xFFFE };

// The bytes of a plain fmt chunk, and of an extensible one up to the end of its sub-format.
constexpr std::size_t kFormatBytes = 16;
constexpr std::size_t kExtensibleFormatBytes = 40;
// Every sub-format of the extensible format ends in these 14 bytes; its first two are the format tag.
constexpr std::string_view kSubFormatTail("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);

// Reads `count` bytes, at most 4, lowest byte first, by starting from the last one: 44 AC 00 00 in
// hex gives 0xAC44, which is 44100. The cast to `unsigned char` keeps bytes of 0x80 and above from
// being sign-extended into the higher bits.
std::uint32_t Little(const char* bytes, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[i]);
    return value;
}

struct Format {
    std::uint16_t tag;
    std::uint32_t channels;
    std::uint32_t frequency;
    std::uint32_t blockAlign;
    std::uint32_t bitsPerSample;
};

// Whether samples of the format are uncompressed ones of that size.
bool Uncompressed(std::uint16_t tag, std::uint32_t bitsPerSample) {
    switch (static_cast<SampleFormat>(tag)) {
        case SampleFormat::Pcm:
            return bitsPerSample == 8 || bitsPerSample == 16 || bitsPerSample == 24 || bitsPerSample == 32;
        case SampleFormat::Float:
            return bitsPerSample == 32;
        case SampleFormat::ALaw:
        case SampleFormat::MuLaw:
            return bitsPerSample == 8;
        default:
            return false;
    }
}

// `size` is the number of bytes actually in the buffer, and each length check comes before the
// reads that depend on it.
std::variant<Format, std::string> ParseFormat(const char* bytes, std::uint32_t size) {
    if (size < kFormatBytes)
        return "its fmt chunk is too short";
    Format format{static_cast<std::uint16_t>(Little(bytes, 2)), Little(bytes + 2, 2), Little(bytes + 4, 4),
                  Little(bytes + 12, 2), Little(bytes + 14, 2)};
    if (format.tag == static_cast<std::uint16_t>(SampleFormat::Extensible)) {
        if (size < kExtensibleFormatBytes ||
            std::string_view(bytes + 26, kSubFormatTail.size()) != kSubFormatTail)
            return "its extensible format has no sub-format";
        // The real tag replaces the extensible marker, so the checks below treat both layouts
        // alike.
        format.tag = static_cast<std::uint16_t>(Little(bytes + 24, 2));
    }
    if (!Uncompressed(format.tag, format.bitsPerSample))
        return "its samples (format " + std::to_string(format.tag) + ", " +
               std::to_string(format.bitsPerSample) + " bits) are not uncompressed samples of a known size";
    if (format.channels == 0 || format.channels > UCHAR_MAX)
        return "it has " + std::to_string(format.channels) + " channels";
    if (format.frequency == 0 || format.frequency > INT_MAX)
        return "its sample rate is " + std::to_string(format.frequency);
    // Stereo at 16 bits needs at least 2 * 2 = 4 bytes. As channels and bits are already known to
    // be non-zero, this also rejects an alignment of 0, by which the frame count would be divided.
    if (format.blockAlign < format.channels * (format.bitsPerSample / 8))
        return "its block alignment of " + std::to_string(format.blockAlign) + " bytes is too small";
    return format;
}

}  // namespace

std::variant<WavHeader, std::string> ReadWavHeader(std::istream& in) {
    std::array<char, kExtensibleFormatBytes> bytes{};
    if (!in.read(bytes.data(), 12) || std::string_view(bytes.data(), 4) != "RIFF" ||
        std::string_view(bytes.data() + 8, 4) != "WAVE")
        return "it is not a RIFF WAVE file";
    // Starts out holding the error, so a data chunk that comes before any format returns this
    // text.
    std::variant<Format, std::string> format = "it has no fmt chunk before its data";
    while (in.read(bytes.data(), 8)) {
        const std::string_view id(bytes.data(), 4);
        const std::uint32_t size = Little(bytes.data() + 4, 4);
        // Taken right after the 8-byte chunk header; both the skip to the next chunk and the
        // length of the data are measured from here.
        const std::streamoff start = in.tellg();
        if (id == "fmt ") {
            // Caps the read at the buffer's size; the rest of a longer chunk is passed over by the
            // seek at the end of the loop.
            const std::uint32_t read = std::min<std::uint32_t>(size, kExtensibleFormatBytes);
            if (!in.read(bytes.data(), read))
                return "its fmt chunk is cut short";
            format = ParseFormat(bytes.data(), read);
            if (const auto* error = std::get_if<std::string>(&format))
                return *error;
        } else if (id == "data") {
            const auto* known = std::get_if<Format>(&format);
            if (known == nullptr)
                return std::get<std::string>(format);
            in.seekg(0, std::ios::end);
            // A declared size can exceed what the stream holds, so the smaller one counts: 1000
            // declared but 402 held, at 4 bytes a frame, gives 100 whole frames. A failed `tellg`
            // returns -1, which ends up as 0 here.
            const auto held = static_cast<std::uint64_t>(std::max<std::streamoff>(in.tellg() - start, 0));
            const std::uint64_t frames = std::min<std::uint64_t>(size, held) / known->blockAlign;
            return WavHeader{static_cast<int>(std::min<std::uint64_t>(frames, INT_MAX)),
                             static_cast<int>(known->frequency), static_cast<int>(known->channels)};
        }
        // Chunks are padded to an even size.
        in.seekg(start + static_cast<std::streamoff>(size) + static_cast<std::streamoff>(size & 1u));
    }
    return "it has no data chunk";
}

}  // namespace audio

/*
 * Feeds ReadWavHeader byte strings put together from chunks and checks both sides of the variant
 * it returns: a header for files it can read, a message for those it refuses. Two parameterized
 * suites hold the cases, and both go through Read, which wraps the bytes in a stream. The cases
 * spell out bytes down to sizes and padding, so a change to the helpers in WavBytes.h shifts the
 * expected numbers here.
 */
#include "platform/audio/WavHeader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <variant>

#include "tests/platform/audio/WavBytes.h"

namespace {

using audio::ReadWavHeader;
using audio::WavHeader;
using audio::testing::Chunk;
using audio::testing::FormatBody;
using audio::testing::LittleEndian;
using audio::testing::Riff;
using testing::HasSubstr;

// Format tags as they stand in the first two bytes of a fmt chunk. With kExtensible the real
// format is given by the sub-format further on in the body.
constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kFloat = 3;
constexpr std::uint16_t kMuLaw = 7;
constexpr std::uint16_t kExtensible = 0xFFFE;

std::variant<WavHeader, std::string> Read(const std::string& bytes) {
    std::istringstream in(bytes);
    return ReadWavHeader(in);
}

// An extensible fmt chunk's body whose sub-format is `tag`.
std::string ExtensibleBody(std::uint16_t tag, std::uint16_t channels, std::uint16_t bits) {
    // The rate is fixed, which is why the extensible case expects 48000.
    std::string body = FormatBody(kExtensible, channels, 48000, bits);
    // 22 is the size of the extension that follows: 2 bytes of valid bits, 4 of channel mask and
    // 16 of sub-format. The sub-format starts with the tag, and the 14 bytes below complete it.
    // The whole body comes to 16 + 2 + 22 = 40 bytes.
    body += LittleEndian(22, 2) + LittleEndian(bits, 2) + LittleEndian(3, 4) + LittleEndian(tag, 2);
    // The length has to be given: the literal starts with a zero byte, and without the 14 the
    // string would end there and be empty.
    return body + std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
}

struct Readable {
    const char* what;
    std::string bytes;
    WavHeader header;

    // GoogleTest finds this by argument-dependent lookup and names a failing case by its label
    // instead of dumping its bytes.
    friend void PrintTo(const Readable& c, std::ostream* os) { *os << c.what; }
};

class WavHeaderReadsTest : public testing::TestWithParam<Readable> {};

TEST_P(WavHeaderReadsTest, GivesTheFramesRateAndChannels) {
    const auto header = Read(GetParam().bytes);
    // The message after << is evaluated just when the assertion fails. On success the variant
    // holds no string, and std::get would throw.
    ASSERT_TRUE(std::holds_alternative<WavHeader>(header)) << std::get<std::string>(header);
    const WavHeader& read = std::get<WavHeader>(header);
    const WavHeader& expected = GetParam().header;
    EXPECT_EQ(read.frames, expected.frames);
    EXPECT_EQ(read.frequency, expected.frequency);
    EXPECT_EQ(read.channels, expected.channels);
}

// Frames are the data bytes divided by channels * bits / 8, rounded down: 24-bit stereo gives 60 /
// 6 = 10, and the partial frame case 10 / 4 = 2. Where the data is cut short, the 31 bytes present
// count and not the 1000 declared, so 31 / 2 = 15. Among other chunks, the 3-byte LIST body takes
// up 4 bytes, so a reader that skipped 3 would miss the fmt chunk. The first data chunk wins
// there: 20 / 2 = 10, not 20 from the second.
INSTANTIATE_TEST_SUITE_P(
    Files, WavHeaderReadsTest,
    testing::Values(
        Readable{"16-bit mono",
                 Riff(Chunk("fmt ", FormatBody(kPcm, 1, 22050, 16)) + Chunk("data", std::string(200, 'x'))),
                 {100, 22050, 1}},
        Readable{"24-bit stereo",
                 Riff(Chunk("fmt ", FormatBody(kPcm, 2, 44100, 24)) + Chunk("data", std::string(60, 'x'))),
                 {10, 44100, 2}},
        Readable{"8-bit",
                 Riff(Chunk("fmt ", FormatBody(kPcm, 1, 8000, 8)) + Chunk("data", std::string(7, 'x'))),
                 {7, 8000, 1}},
        Readable{"float",
                 Riff(Chunk("fmt ", FormatBody(kFloat, 2, 48000, 32)) + Chunk("data", std::string(80, 'x'))),
                 {10, 48000, 2}},
        Readable{"mu-law",
                 Riff(Chunk("fmt ", FormatBody(kMuLaw, 1, 8000, 8)) + Chunk("data", std::string(9, 'x'))),
                 {9, 8000, 1}},
        Readable{"extensible PCM",
                 Riff(Chunk("fmt ", ExtensibleBody(kPcm, 2, 16)) + Chunk("data", std::string(40, 'x'))),
                 {10, 48000, 2}},
        Readable{
            "other chunks around, odd-sized ones padded",
            Riff(Chunk("LIST", "abc") + Chunk("fmt ", FormatBody(kPcm, 1, 22050, 16)) + Chunk("fact", "x") +
                 Chunk("data", std::string(20, 'x')) + Chunk("data", std::string(40, 'x'))),
            {10, 22050, 1}},
        Readable{"a partial last frame left out",
                 Riff(Chunk("fmt ", FormatBody(kPcm, 2, 22050, 16)) + Chunk("data", std::string(10, 'x'))),
                 {2, 22050, 2}},
        Readable{"data cut short of its size",
                 Riff(Chunk("fmt ", FormatBody(kPcm, 1, 22050, 16)) + "data" + LittleEndian(1000, 4) +
                      std::string(31, 'x')),
                 {15, 22050, 1}},
        Readable{"no samples",
                 Riff(Chunk("fmt ", FormatBody(kPcm, 1, 22050, 16)) + Chunk("data", "")),
                 {0, 22050, 1}}));

struct Unreadable {
    const char* what;
    std::string bytes;
    // A part of the expected message, matched as a substring, so the wording around it may change
    // freely.
    const char* fault;

    friend void PrintTo(const Unreadable& c, std::ostream* os) { *os << c.what; }
};

class WavHeaderRefusesTest : public testing::TestWithParam<Unreadable> {};

TEST_P(WavHeaderRefusesTest, SaysWhatIsWrong) {
    const auto header = Read(GetParam().bytes);
    ASSERT_TRUE(std::holds_alternative<std::string>(header));
    EXPECT_THAT(std::get<std::string>(header), HasSubstr(GetParam().fault));
}

// A well-formed data chunk shared by the cases that spoil the fmt chunk or its place, so that the
// reported fault cannot stem from the data.
const std::string kData = Chunk("data", std::string(20, 'x'));

// The short fmt chunk honestly declares 14 bytes, while the cut off one declares 16 and holds 3;
// the two get different messages. Some cases break more than one field and so pin which fault is
// named: 4-bit ADPCM and zero channels both get a block alignment of 0 from FormatBody, yet the
// format or the channel count is reported. 0x80000000 is 2147483648, one above INT_MAX. Two 16-bit
// channels need 4 bytes a frame, so an alignment of 2 is refused. Cutting the extensible body to
// 30 bytes keeps the tag but loses 10 bytes of the sub-format.
INSTANTIATE_TEST_SUITE_P(
    Files, WavHeaderRefusesTest,
    testing::Values(
        Unreadable{"empty", "", "not a RIFF WAVE file"},
        Unreadable{"text", "not a sound at all", "not a RIFF WAVE file"},
        Unreadable{"a RIFF of another kind", "RIFF" + LittleEndian(4, 4) + "AVI ", "not a RIFF WAVE file"},
        Unreadable{"data before the format", Riff(kData + Chunk("fmt ", FormatBody(kPcm, 1, 22050, 16))),
                   "no fmt chunk before its data"},
        Unreadable{"no data", Riff(Chunk("fmt ", FormatBody(kPcm, 1, 22050, 16))), "no data chunk"},
        Unreadable{"a short fmt chunk",
                   Riff(Chunk("fmt ", FormatBody(kPcm, 1, 22050, 16).substr(0, 14)) + kData),
                   "fmt chunk is too short"},
        Unreadable{"a fmt chunk cut off", Riff("fmt " + LittleEndian(16, 4) + "abc"),
                   "fmt chunk is cut short"},
        Unreadable{"ADPCM", Riff(Chunk("fmt ", FormatBody(2, 1, 22050, 4)) + kData), "format 2, 4 bits"},
        Unreadable{"12-bit PCM", Riff(Chunk("fmt ", FormatBody(kPcm, 1, 22050, 12)) + kData),
                   "format 1, 12 bits"},
        Unreadable{"64-bit float", Riff(Chunk("fmt ", FormatBody(kFloat, 1, 22050, 64)) + kData),
                   "format 3, 64 bits"},
        Unreadable{"no channels", Riff(Chunk("fmt ", FormatBody(kPcm, 0, 22050, 16)) + kData), "0 channels"},
        Unreadable{"no rate", Riff(Chunk("fmt ", FormatBody(kPcm, 1, 0, 16)) + kData), "sample rate is 0"},
        Unreadable{"a rate beyond INT_MAX", Riff(Chunk("fmt ", FormatBody(kPcm, 1, 0x80000000u, 16)) + kData),
                   "sample rate is 2147483648"},
        Unreadable{"a block alignment too small",
                   Riff(Chunk("fmt ", FormatBody(kPcm, 2, 22050, 16).substr(0, 12) + LittleEndian(2, 2) +
                                          LittleEndian(16, 2)) +
                        kData),
                   "block alignment of 2 bytes is too small"},
        Unreadable{"an extensible format without its sub-format",
                   Riff(Chunk("fmt ", ExtensibleBody(kPcm, 1, 16).substr(0, 30)) + kData),
                   "extensible format has no sub-format"}));

}  // namespace

/*
 * Runs audio::LoadSoundClips over a scratch folder of hand-built WAV bytes and checks both of its
 * results: the registry it returns and the lines it logs. The fixture makes the folder and hooks
 * up an in-memory log before a test body starts, so a test has to write its files, load, and then
 * look clips up by file name without extension. A file that cannot be read costs one log line and
 * leaves the other clips loaded.
 */
#include "platform/audio/SoundClips.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/log/Logging.h"
#include "platform/log/MemoryAppender.h"
#include "tests/platform/audio/WavBytes.h"
#include "tests/platform/prefs/TempDirectory.h"

namespace {

using audio::AudioClip;
using audio::testing::Chunk;
using audio::testing::FormatBody;
using audio::testing::Riff;
using testing::HasSubstr;
using testing::SizeIs;

class SoundClipsTest : public testing::Test {
  protected:
    SoundClipsTest() {
        std::filesystem::create_directories(sounds_);
        logging::AddAppender(log_);
    }
    // The appender is registered outside the fixture, so it has to be taken out again or it would
    // go on collecting during later tests.
    ~SoundClipsTest() override { logging::RemoveAppender(log_); }

    // The stream is a temporary that closes at the end of the statement, so the bytes are written
    // out before the loader opens the file. Binary mode keeps line-end translation from changing
    // them.
    void Write(const std::filesystem::path& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary) << bytes;
    }

    prefs::TempDirectory directory_;
    // Built from directory_, which therefore has to be declared first.
    const std::filesystem::path sounds_ = directory_.Path() / "sounds";
    std::shared_ptr<logging::MemoryAppender> log_ = std::make_shared<logging::MemoryAppender>();
};

TEST_F(SoundClipsTest, EveryReadableSoundGetsItsLengthAndTheRestIsLogged) {
    // One 16-bit mono frame takes 2 bytes, so 4410 bytes give 2205 frames, and 2205 / 22050 is 0.1
    // seconds.
    Write(sounds_ / "Tap.wav",
          Riff(Chunk("fmt ", FormatBody(1, 1, 22050, 16)) + Chunk("data", std::string(4410, 'x'))));
    // Stereo frames take 4 bytes: 400 / 4 = 100, so samples() counts frames and not single channel
    // values.
    Write(sounds_ / "Wide.wav",
          Riff(Chunk("fmt ", FormatBody(1, 2, 44100, 16)) + Chunk("data", std::string(400, 'x'))));
    Write(sounds_ / "Broken.wav", "not a sound");
    Write(sounds_ / "Notes.txt", "not a sound either, nor a .wav");
    // Valid bytes, so its absence from the registry comes from where it lies and not from its
    // contents.
    Write(directory_.Path() / "Outside.wav",
          Riff(Chunk("fmt ", FormatBody(1, 1, 22050, 16)) + Chunk("data", "")));

    const audio::ClipRegistry loaded = audio::LoadSoundClips(sounds_);

    const AudioClip* tap = loaded.Find("Tap");
    ASSERT_NE(tap, nullptr);
    EXPECT_EQ(tap->samples(), 2205);
    EXPECT_EQ(tap->frequency(), 22050);
    EXPECT_EQ(tap->channels(), 1);
    EXPECT_FLOAT_EQ(tap->length(), 0.1f);
    const AudioClip* wide = loaded.Find("Wide");
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->samples(), 100);
    EXPECT_EQ(wide->channels(), 2);
    EXPECT_EQ(loaded.Find("Broken"), nullptr);
    EXPECT_EQ(loaded.Find("Notes"), nullptr);
    EXPECT_EQ(loaded.Find("Outside"), nullptr);
    const std::vector<std::string> lines = log_->Lines();
    // Asserted before lines[0] is read. A single line also shows that Notes.txt is passed over
    // silently.
    ASSERT_THAT(lines, SizeIs(1));
    EXPECT_THAT(lines[0], HasSubstr("Broken.wav"));
    EXPECT_THAT(lines[0], HasSubstr("not a RIFF WAVE file"));
}

TEST_F(SoundClipsTest, AMissingFolderIsEmptyAndLogged) {
    const audio::ClipRegistry loaded = audio::LoadSoundClips(sounds_ / "missing");
    EXPECT_EQ(loaded.Find("Tap"), nullptr);
    const std::vector<std::string> lines = log_->Lines();
    ASSERT_THAT(lines, SizeIs(1));
    EXPECT_THAT(lines[0], HasSubstr("missing"));
}

}  // namespace

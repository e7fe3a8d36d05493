/*
 * Plays recorded mixer events through SDL_mixer on SDL's dummy driver and checks which channels
 * sound, and how loud. The fixture writes small WAV files to a temporary folder and registers
 * clips of matching lengths. A test typically calls an AudioSource, which records events in
 * mixer_, and EndFrame() hands them to the output and clears them; Playing() then reads the state
 * of the SDL channels. Clips are recognised there by chunk length, so the lengths in kClips must
 * differ.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/SdlAudioOutput.h"
#include "platform/audio/SoundClips.h"
#include "platform/log/Logging.h"
#include "platform/log/MemoryAppender.h"
#include "tests/platform/audio/WavBytes.h"
#include "tests/platform/prefs/TempDirectory.h"

namespace {

using audio::AudioClip;
using audio::AudioSource;
using audio::Mixer;
using audio::SdlAudioOutput;
using audio::testing::Chunk;
using audio::testing::FormatBody;
using audio::testing::LittleEndian;
using audio::testing::Riff;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

constexpr int kRate = 22050;

// A mono 16-bit WAV file of `frames` frames of a quiet square wave.
void WriteWav(const std::filesystem::path& file, std::uint32_t frames) {
    std::string samples;
    for (std::uint32_t i = 0; i < frames; ++i)
        samples += LittleEndian((i / 50) % 2 == 0 ? 1000 : static_cast<std::uint16_t>(-1000), 2);
    std::ofstream(file, std::ios::binary) << Riff(Chunk("fmt ", FormatBody(1, 1, kRate, 16)) + Chunk("data", samples));
}

// What the channels play: each playing channel's clip (known by the length of its chunk) and volume.
using Sounding = std::pair<std::string, int>;

class SdlAudioOutputTest : public testing::Test {
  protected:
    SdlAudioOutputTest() {
        std::filesystem::create_directories(sounds_);
        for (const auto& [name, frames] : kClips) {
            WriteWav(sounds_ / (name + ".wav"), frames);
            clips_.Add(AudioClip(name, static_cast<int>(frames), kRate, 1));
        }
        // A valid sound one level above the sound folder, so that ../Outside fails for leaving the
        // folder and not because the file is absent or unreadable.
        WriteWav(directory_.Path() / "Outside.wav", 5 * kRate);
        std::ofstream(sounds_ / "Broken.wav") << "not a sound";
        // SDL reads the variable when its audio starts, so it must be set before an output is
        // made.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        logging::AddAppender(log_);
    }
    ~SdlAudioOutputTest() override { logging::RemoveAppender(log_); }

    // Opens the output on first use, so tests that build their own do not get a second one.
    // Mix_LoadWAV needs an open device and converts to its format, hence the chunks are measured
    // after construction and their lengths match those on the channels.
    SdlAudioOutput& Output() {
        if (!output_) {
            output_ = std::make_unique<SdlAudioOutput>(sounds_);
            for (const auto& [name, frames] : kClips) {
                Mix_Chunk* chunk = Mix_LoadWAV((sounds_ / (name + ".wav")).c_str());
                names_[chunk->alen] = name;
                Mix_FreeChunk(chunk);
            }
        }
        return *output_;
    }

    // Hands the frame's events to the output, as the window does at the end of a frame.
    void EndFrame() {
        Output().Play(mixer_);
        mixer_.ClearEvents();
    }

    std::vector<Sounding> Playing() const {
        std::vector<Sounding> playing;
        // An argument of -1 only asks for the channel count, as it does for the volume below.
        for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel) {
            if (Mix_Playing(channel) != 0) {
                const auto name = names_.find(Mix_GetChunk(channel)->alen);
                playing.emplace_back(name == names_.end() ? "?" : name->second, Mix_Volume(channel, -1));
            }
        }
        // Sorted by name and volume, so expectations do not depend on which channel a sound was
        // given.
        std::sort(playing.begin(), playing.end());
        return playing;
    }

    std::vector<std::string> LogLines() const { return log_->Lines(); }

    const AudioClip* Clip(const std::string& name) { return clips_.Find(name); }

    // Seconds long enough that nothing ends by itself during a test, and one clip that does.
    inline static const std::map<std::string, std::uint32_t> kClips = {
        {"Low", 5 * kRate}, {"High", 6 * kRate}, {"Tick", kRate / 5}, {"Tock", 2 * kRate / 5}};

    // Order matters: sounds_ is derived from directory_, source_ refers to mixer_, and output_ is
    // destroyed before the source and mixer that fed it.
    prefs::TempDirectory directory_;
    const std::filesystem::path sounds_ = directory_.Path() / "sounds";
    audio::ClipRegistry clips_;
    std::shared_ptr<logging::MemoryAppender> log_ = std::make_shared<logging::MemoryAppender>();
    Mixer mixer_;
    AudioSource source_{mixer_};
    std::unique_ptr<SdlAudioOutput> output_;
    std::map<int, std::string> names_;
};

TEST_F(SdlAudioOutputTest, PlayPlaysTheSourcesClipAndANewPlayReplacesIt) {
    source_.setClip(Clip("Low"));
    source_.Play();
    EndFrame();
    EXPECT_THAT(Playing(), ElementsAre(Sounding("Low", MIX_MAX_VOLUME)));

    source_.setClip(Clip("High"));
    source_.Play();
    EndFrame();
    EXPECT_THAT(Playing(), ElementsAre(Sounding("High", MIX_MAX_VOLUME)));

    // Two plays within one frame must leave one channel, not two copies of the clip.
    source_.setClip(Clip("Low"));
    source_.Play();
    source_.Play();
    EndFrame();
    EXPECT_THAT(Playing(), ElementsAre(Sounding("Low", MIX_MAX_VOLUME)));
}

TEST_F(SdlAudioOutputTest, OneShotsOverlapEachOtherAndTheSourcesClipAtTheirVolume) {
    source_.setClip(Clip("Low"));
    source_.setVolume(0.5f);
    source_.Play();
    source_.PlayOneShot(Clip("High"), 0.5f);
    source_.PlayOneShot(Clip("High"));
    EndFrame();
    // Volumes are fractions of 128: 0.5 * 0.5 gives 32, and 0.5 with the default scale of 1 gives
    // 64.
    EXPECT_THAT(Playing(), ElementsAre(Sounding("High", 32), Sounding("High", 64), Sounding("Low", 64)));

    // Restarting the source's clip replaces its own channel and leaves the one-shots alone.
    source_.Play();
    EndFrame();
    EXPECT_THAT(Playing(), ElementsAre(Sounding("High", 32), Sounding("High", 64), Sounding("Low", 64)));
}

TEST_F(SdlAudioOutputTest, StopHaltsTheSourcesClipAndItsOneShotsOnly) {
    AudioSource other(mixer_);
    other.PlayOneShot(Clip("High"));
    source_.setClip(Clip("Low"));
    source_.Play();
    source_.PlayOneShot(Clip("High"));
    EndFrame();
    ASSERT_THAT(Playing(), SizeIs(3));

    source_.Stop();
    EndFrame();
    // The remaining sound belongs to other; source_ played the same clip and was halted, so
    // channels are told apart by source and not by clip.
    EXPECT_THAT(Playing(), ElementsAre(Sounding("High", MIX_MAX_VOLUME)));
}

TEST_F(SdlAudioOutputTest, ChannelsAreAddedWhileEveryChannelIsBusy) {
    // The device must be open before its channel count can be read. The loop then asks for one
    // sound more than there are channels.
    Output();
    const int channels = Mix_AllocateChannels(-1);
    for (int i = 0; i <= channels; ++i) source_.PlayOneShot(Clip("Low"));
    EndFrame();
    EXPECT_THAT(Playing(), SizeIs(channels + 1));
}

TEST_F(SdlAudioOutputTest, MuteSilencesWhatTheSourcePlaysUntilItIsUnmuted) {
    source_.setMute(true);
    source_.setClip(Clip("Low"));
    source_.Play();
    EndFrame();
    // A muted clip keeps its channel at volume 0, so it can come back at full volume without being
    // played again.
    EXPECT_THAT(Playing(), ElementsAre(Sounding("Low", 0)));

    source_.setMute(false);
    source_.PlayOneShot(Clip("High"), 0.25f);
    EndFrame();
    EXPECT_THAT(Playing(), ElementsAre(Sounding("High", 32), Sounding("Low", MIX_MAX_VOLUME)));

    // Nothing new is played in this frame; the change must reach channels that are already
    // sounding.
    source_.setMute(true);
    EndFrame();
    EXPECT_THAT(Playing(), ElementsAre(Sounding("High", 0), Sounding("Low", 0)));
}

TEST_F(SdlAudioOutputTest, TheSourcesClipLoopsWhenTheSourceLoops) {
    AudioSource looping(mixer_);
    looping.setLoop(true);
    looping.setClip(Clip("Tick"));
    looping.Play();
    source_.setLoop(true);              // one-shots never loop
    source_.PlayOneShot(Clip("Tock"));  // twice as long as a tick
    EndFrame();
    ASSERT_THAT(Playing(), SizeIs(2));

    // Real time has to pass here. The wait allows up to 3 s for the 0.4 s tock to end; the 0.2 s
    // tick would be over by then if it did not loop.
    for (int wait = 0; wait < 300 && Playing().size() > 1; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_THAT(Playing(), ElementsAre(Sounding("Tick", MIX_MAX_VOLUME)));
}

TEST_F(SdlAudioOutputTest, WhatADestroyedSourcePlayedStopsAndItsEventsAreDropped) {
    auto gone = std::make_unique<AudioSource>(mixer_);
    gone->setClip(Clip("Low"));
    gone->Play();
    EndFrame();
    ASSERT_THAT(Playing(), SizeIs(1));

    // This event is still waiting when its source goes, so the output must neither play it nor
    // reach for the source.
    gone->PlayOneShot(Clip("High"));
    gone.reset();
    EndFrame();
    EXPECT_THAT(Playing(), IsEmpty());
}

TEST_F(SdlAudioOutputTest, PlayOfTheEventsAlonePlaysThemInOrder) {
    source_.setClip(Clip("Low"));
    source_.Play();
    source_.PlayOneShot(Clip("High"));
    source_.Stop();
    source_.PlayOneShot(Clip("High"), 0.5f);
    // Stop ends Low and the first High; the one-shot after it survives at 0.5 * 128 = 64.
    Output().Play(mixer_.events());
    EXPECT_THAT(Playing(), ElementsAre(Sounding("High", 64)));
}

// Clips without a sound file in the sound folder: each is logged once and plays nothing.
class SilentClipTest : public SdlAudioOutputTest, public testing::WithParamInterface<const char*> {};

TEST_P(SilentClipTest, IsLoggedOnceAndPlaysNothing) {
    const AudioClip& clip = clips_.Add(AudioClip(GetParam(), kRate, kRate, 1));
    source_.PlayOneShot(&clip);
    EndFrame();
    // The second attempt, as the source's own clip, must not log again.
    source_.setClip(&clip);
    source_.Play();
    EndFrame();

    EXPECT_THAT(Playing(), IsEmpty());
    const std::vector<std::string> lines = LogLines();
    ASSERT_THAT(lines, SizeIs(1));
    EXPECT_THAT(lines[0], HasSubstr("audio.SdlAudioOutput"));
    EXPECT_THAT(lines[0], HasSubstr(GetParam()));
}

// Broken exists but is no sound, and ../Outside exists and is one but lies outside the folder;
// both are treated like Missing.
INSTANTIATE_TEST_SUITE_P(Names, SilentClipTest,
                         testing::Values("Missing", "Broken", "../Outside", "/tmp/Outside", "", "."));

// Every game sound plays, and its clip has the length of the samples SDL decodes from it.
TEST_F(SdlAudioOutputTest, EveryGameSoundLoads) {
    SdlAudioOutput output(TESSERA_SOUNDS);
    const audio::ClipRegistry loaded = audio::LoadSoundClips(TESSERA_SOUNDS);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(TESSERA_SOUNDS)) {
        names.push_back(entry.path().stem().string());
        const AudioClip* clip = loaded.Find(names.back());
        ASSERT_NE(clip, nullptr) << names.back();
        EXPECT_EQ(clip->frequency(), kRate);
        EXPECT_EQ(clip->channels(), 1);
        SDL_AudioSpec decoded;
        Uint8* samples = nullptr;
        Uint32 bytes = 0;
        ASSERT_NE(SDL_LoadWAV(entry.path().c_str(), &decoded, &samples, &bytes), nullptr) << SDL_GetError();
        SDL_FreeWAV(samples);
        // Bytes are divided by the size of one frame: for mono 16-bit samples 1 * 16 / 8 = 2, so
        // 44100 bytes are 22050 samples.
        EXPECT_EQ(static_cast<Uint32>(clip->samples()), bytes / (decoded.channels * SDL_AUDIO_BITSIZE(decoded.format) / 8u))
            << names.back();
        source_.PlayOneShot(clip);
    }
    output.Play(mixer_);

    // Without this check an empty folder would pass. A clip that fails to load is logged, so the
    // absence of lines below means that they all loaded.
    EXPECT_THAT(names, Not(IsEmpty()));
    EXPECT_THAT(LogLines(), IsEmpty());
}

TEST_F(SdlAudioOutputTest, ConstructorThrowsWithoutASoundDevice) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_THROW(SdlAudioOutput{sounds_}, std::runtime_error);

    // A failed start must leave SDL in a state where a later output can open.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_NO_THROW(SdlAudioOutput{sounds_});
}

}  // namespace

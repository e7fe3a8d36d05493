/*
 * Checks how audio requests become sound, from the entity a request creates to the event the mixer
 * records. A test calls Initialize once, creates requests or changes components, runs a frame, and
 * then compares the recorded events with the expected ones. The plain fixture covers requests,
 * muting, music and vanished sources. A derived fixture adds a template for pooled sources and
 * follows them between playing and waiting. Preferences and game configuration have to be in place
 * before Initialize, which is why the plain fixture leaves that call to the tests.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/services/audio/AudioRequests.h"
#include "app/services/audio/AudioSystems.h"
#include "app/services/audio/SceneAudioSource.h"
#include "app/services/prefs/PlayerPrefs.h"
#include "ecs/events/audio/AudioCleanupSystems.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Mixer.h"
#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Logging.h"
#include "platform/log/MemoryAppender.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "tests/app/services/TestGameConfig.h"

namespace tessera {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Kind = audio::PlayEvent::Kind;

// The audio systems of the root list over two scene sources, with the Audio cleanup after them.
class AudioSystemsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fresh in-memory store for each test keeps a saved mute setting from leaking into the
        // next one.
        PlayerPrefs::Install(std::make_unique<prefs::MemoryPreferenceStore>());
        logging::AddAppender(_log);
        contexts.config().SetGameConfig(&gameConfig);
        audioContext.SetAppAudioSource(AudioSourceHandle(appSource));
        audioContext.SetGameAudioSource(AudioSourceHandle(gameSource));
        // The systems are only added here, not initialized, so that a test can still save
        // preferences or name a pool template first.
        systems.Add(std::make_unique<AudioSystems>(contexts, host));
        systems.Add(std::make_unique<AudioCleanupSystems>(contexts));
    }

    void TearDown() override {
        logging::RemoveAppender(_log);
        // Takes the store away again, so nothing this test saved stays installed.
        PlayerPrefs::Install(nullptr);
    }

    // One pass of the root list: execute, then cleanup.
    void Frame() {
        // Requests made before the call are played by Execute and then removed by Cleanup, so a
        // request gets just one frame.
        systems.Execute();
        systems.Cleanup();
    }

    // The one-shots started since the last call.
    std::vector<audio::PlayEvent> TakeEvents() {
        // The copy has to come before ClearEvents, which empties the mixer's list.
        std::vector<audio::PlayEvent> events = mixer.events();
        mixer.ClearEvents();
        return events;
    }

    // The pitch is the one the source had when the sound started, not the one its request asked
    // for.
    audio::PlayEvent OneShot(const audio::AudioSource& source, const audio::AudioClip& clip, float volume = 1.0f,
                             float pitch = 1.0f) const {
        return {Kind::PlayOneShot, &source, clip.name(), volume, pitch};
    }

    std::vector<std::string> Errors() const { return _log->Lines(); }
    int PooledEntities() { return audioContext.GetGroup(AudioMatcher::PooledAudioSource()).count(); }

    Contexts contexts;
    // Bound to a part of contexts, which therefore has to be declared first.
    AudioContext& audioContext = contexts.audio();
    testing::TestGameConfig gameConfig;
    audio::Mixer mixer;  // outlives every source, also those of the host's objects
    engine::ManualClock clock;
    engine::Host host{clock};
    audio::AudioSource appSource{mixer};
    audio::AudioSource gameSource{mixer};
    // Sample count over sample rate gives the length: 4410 / 44100 is 0.1 s for the click, 22050 /
    // 44100 is 0.5 s for the whoosh. The pool tests time their steps by this.
    audio::AudioClip click{"click", 4410, 44100, 1};
    audio::AudioClip whoosh{"whoosh", 22050, 44100, 1};
    // Declared after the contexts and the host, which its systems were built with, so it is
    // destroyed before them.
    Feature systems;

  private:
    std::shared_ptr<logging::MemoryAppender> _log = std::make_shared<logging::MemoryAppender>();
};

// The click is requested on two different sources, yet it plays only on the first, at volume 0.5;
// the request at 0.9 is dropped. Repeats are thus found by clip and not by source, while the
// whoosh, another clip, still plays in the same frame.
TEST_F(AudioSystemsTest, PlaysAClipOncePerFrameWithTheFirstRequestsVolumeAndPitch) {
    systems.Initialize();
    AudioEntity* first = AppAudioContextExtenstion::CreateAppAudio(audioContext, &click);
    first->AddVolume(0.5f);
    first->AddPitch(1.2f);
    GameAudioContextExtenstion::CreateGameAudio(audioContext, &click)->AddVolume(0.9f);
    GameAudioContextExtenstion::CreateGameAudio(audioContext, &whoosh);
    Frame();

    EXPECT_THAT(TakeEvents(), ElementsAre(OneShot(appSource, click, 0.5f), OneShot(gameSource, whoosh)));
    // The requested pitch has reached the source, although the event above still carries 1.0.
    EXPECT_FLOAT_EQ(appSource.pitch(), 1.2f);
    EXPECT_EQ(audioContext.GetGroup(AudioMatcher::Audio()).count(), 0) << "the cleanup takes the requests";

    // The clip is free again in the next frame.
    GameAudioContextExtenstion::CreateGameAudio(audioContext, &click);
    Frame();
    EXPECT_THAT(TakeEvents(), ElementsAre(OneShot(gameSource, click)));
}

// Pitch belongs to the source and outlasts the request that set it, so a later request without one
// has to undo it.
TEST_F(AudioSystemsTest, ARequestWithoutPitchSetsTheSourceBackToOne) {
    systems.Initialize();
    AppAudioContextExtenstion::CreateAppAudio(audioContext, &click)->AddPitch(1.2f);
    Frame();
    AppAudioContextExtenstion::CreateAppAudio(audioContext, &whoosh);
    Frame();

    // The pitch follows the one-shot's start: the second still starts at 1.2.
    EXPECT_THAT(TakeEvents(), ElementsAre(OneShot(appSource, click), OneShot(appSource, whoosh, 1.0f, 1.2f)));
    EXPECT_FLOAT_EQ(appSource.pitch(), 1.0f);
}

// One request lacks its clip and one its source. The complete request made after them shows that
// neither keeps the rest of the frame from playing.
TEST_F(AudioSystemsTest, ARequestWithoutClipOrSourcePlaysNothing) {
    systems.Initialize();
    AppAudioContextExtenstion::CreateAppAudio(audioContext, nullptr);
    audioContext.CreateEntity()->AddAudio(&click, nullptr);
    GameAudioContextExtenstion::CreateGameAudio(audioContext, &whoosh);
    Frame();

    EXPECT_THAT(TakeEvents(), ElementsAre(OneShot(gameSource, whoosh)));
}

// One row for SavedMuteTest: the preference before the start and the state expected after one
// frame. An empty saved means that the key is never written, which differs from a stored 0.
struct SavedMuteCase {
    const char* name;
    std::optional<std::int32_t> saved;
    bool muted;
    std::int32_t savedAfterFirstFrame;  // -1 for none
};

class SavedMuteTest : public AudioSystemsTest, public ::testing::WithParamInterface<SavedMuteCase> {};

// Only a loaded Muted is a change, written back in the first frame; any other value stays as saved.
TEST_P(SavedMuteTest, OnlyASavedOneStartsMuted) {
    const SavedMuteCase& c = GetParam();
    // Has to be written before Initialize, which loads it: isMuted is checked before any frame
    // runs.
    if (c.saved)
        PlayerPrefs::SetInt(MutedUserDataSystem::Key, *c.saved);
    systems.Initialize();
    EXPECT_EQ(audioContext.isMuted(), c.muted);

    AppAudioContextExtenstion::CreateAppAudio(audioContext, &click);
    Frame();

    EXPECT_EQ(appSource.mute(), c.muted);
    EXPECT_EQ(gameSource.mute(), c.muted);
    // The default of -1 tells a missing key from a stored 0, so no row may use -1 as a saved
    // value.
    EXPECT_EQ(PlayerPrefs::GetInt(MutedUserDataSystem::Key, -1), c.savedAfterFirstFrame);
    EXPECT_EQ(TakeEvents().size(), c.muted ? 0u : 1u);
}

// Two is the telling row: it starts unmuted and is still 2 after the frame. Only exactly 1 counts
// as muted, and other numbers are neither read as true nor normalized.
INSTANTIATE_TEST_SUITE_P(SavedValues, SavedMuteTest,
                         ::testing::Values(SavedMuteCase{"Absent", std::nullopt, false, -1},
                                           SavedMuteCase{"Zero", 0, false, 0}, SavedMuteCase{"One", 1, true, 1},
                                           SavedMuteCase{"Two", 2, false, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// A muted frame uses up its requests without playing them, so nothing is left to sound once the
// mute is lifted. The last request shows that playing works again afterwards.
TEST_F(AudioSystemsTest, RequestsMadeWhileMutedAreDroppedForGood) {
    systems.Initialize();
    Frame();
    audioContext.isMuted(true);
    AppAudioContextExtenstion::CreateAppAudio(audioContext, &click);
    GameAudioContextExtenstion::CreateGameAudio(audioContext, &whoosh);
    Frame();
    EXPECT_TRUE(appSource.mute());
    EXPECT_EQ(PlayerPrefs::GetInt(MutedUserDataSystem::Key), 1);

    // The flag itself changes at once, and the frame carries it to both sources and to the saved
    // preference.
    audioContext.isMuted(false);
    Frame();
    EXPECT_FALSE(appSource.mute());
    EXPECT_FALSE(gameSource.mute());
    EXPECT_EQ(PlayerPrefs::GetInt(MutedUserDataSystem::Key), 0);
    EXPECT_THAT(TakeEvents(), IsEmpty());

    AppAudioContextExtenstion::CreateAppAudio(audioContext, &click);
    Frame();
    EXPECT_THAT(TakeEvents(), ElementsAre(OneShot(appSource, click)));
}

TEST_F(AudioSystemsTest, MusicPlaysItsClipAndAnEmptyClipStopsTheSource) {
    audio::AudioSource musicSource{mixer};
    audio::AudioClip song{"song", 441000, 44100, 2};
    systems.Initialize();
    audioContext.SetMusic(&song, AudioSourceHandle(musicSource));
    Frame();
    EXPECT_EQ(musicSource.clip(), &song);
    EXPECT_TRUE(musicSource.isPlaying());

    // The source stays set and only the clip is emptied; that is what stops the playback.
    audioContext.ReplaceMusic(nullptr, AudioSourceHandle(musicSource));
    Frame();
    EXPECT_FALSE(musicSource.isPlaying());
    // The stop event names the clip that was playing, though the component no longer holds one.
    EXPECT_THAT(TakeEvents(), ElementsAre(audio::PlayEvent{Kind::Play, &musicSource, "song", 1.0f, 1.0f},
                                          audio::PlayEvent{Kind::Stop, &musicSource, "song", 1.0f, 1.0f}));
}

// The contexts keep handles to a source that dies before the first frame, so the systems meet it
// only as gone. Toggling the mute, an app request and the music each lead to it, and none may
// touch the dead object.
TEST_F(AudioSystemsTest, SourcesDestroyedBeforeTheirComponentsAreLeftAlone) {
    auto doomed = std::make_unique<audio::AudioSource>(mixer);
    systems.Initialize();
    audioContext.ReplaceAppAudioSource(AudioSourceHandle(*doomed));
    audioContext.SetMusic(&click, AudioSourceHandle(*doomed));
    doomed.reset();
    EXPECT_TRUE(audioContext.appAudioSource().Value.gone());

    audioContext.isMuted(true);
    audioContext.isMuted(false);
    AppAudioContextExtenstion::CreateAppAudio(audioContext, &whoosh);
    Frame();
    EXPECT_THAT(TakeEvents(), IsEmpty());
    // Only the music reports its lost source; the app request is dropped without a message.
    EXPECT_THAT(Errors(), ElementsAre(HasSubstr("Music has no audio source to play on")));
}

TEST_F(AudioSystemsTest, APooledRequestWithoutATemplateToMakeSourcesFromPlaysNowhere) {
    gameConfig.pooledAudioSource = "Missing";
    systems.Initialize();

    // Starts out pointing at a live source, so the null expected below proves that the call
    // overwrites the handle instead of leaving it alone.
    AudioSourceHandle source(appSource);
    AudioEntity* request = PooledAudioContextExtenstion::CreatePooledAudio(audioContext, &click, source);
    // A request entity is returned even when no source could be made, so callers can go on adding
    // components to it.
    request->AddVolume(0.5f);
    Frame();

    EXPECT_EQ(source.get(), nullptr);
    EXPECT_EQ(PooledEntities(), 0);
    EXPECT_THAT(TakeEvents(), IsEmpty());
    EXPECT_THAT(Errors(), ElementsAre(HasSubstr("There is no audio-source template \"Missing\""),
                                      HasSubstr("The audio source pool made no source")));
}

// Pooled sources come from the resource that the game configuration names.
class PooledAudioTest : public AudioSystemsTest {
  protected:
    // The base has to run first, as it adds the systems that Initialize then starts. The name and
    // its resource are set up in between, so that the pool can find its template.
    void SetUp() override {
        AudioSystemsTest::SetUp();
        gameConfig.pooledAudioSource = "PooledVoice";
        // Builds the scene object for a pooled source and gives it its own instance of the
        // template, so pooled sources share no playback state.
        host.resources().Register("PooledVoice", [this](engine::SceneObject& root) {
            root.AddComponent<SceneAudioSource>(voiceTemplate.Instantiate());
        });
        systems.Initialize();
    }

    // Counts the sources waiting in the pool, not those that are playing.
    int FreeSources() { return audioContext.audioSourcePool().Value->count(); }
    // Finds the scene object through the component that owns the source. A source at rest in the
    // pool has an inactive object.
    static bool IsActive(audio::AudioSource& source) {
        return SceneAudioSource::Of(source)->sceneObject().activeSelf();
    }

    audio::AudioSource voiceTemplate{mixer};
};

// Follows one source through its whole cycle. The click lasts 100 ms: at 50 ms the entity stays
// and the pool is empty, and at 50 + 60 = 110 ms the frame removes the entity and puts the source
// back, inactive.
TEST_F(PooledAudioTest, ASourceReturnsToThePoolOnlyOnceItHasFinished) {
    AudioSourceHandle source = nullptr;
    PooledAudioContextExtenstion::CreatePooledAudio(audioContext, &click, source);  // 0.1 s of sound
    // The handle is filled by the request itself, before any frame has run.
    ASSERT_NE(source.get(), nullptr);
    ASSERT_NE(SceneAudioSource::Of(*source.get()), nullptr);
    Frame();
    EXPECT_THAT(TakeEvents(), ElementsAre(OneShot(*source.get(), click)));
    EXPECT_EQ(PooledEntities(), 1);

    mixer.Advance(50ms);
    Frame();
    EXPECT_EQ(PooledEntities(), 1);
    EXPECT_EQ(FreeSources(), 0);
    EXPECT_TRUE(IsActive(*source.get()));

    mixer.Advance(60ms);
    Frame();
    EXPECT_EQ(PooledEntities(), 0);
    EXPECT_EQ(FreeSources(), 1);
    EXPECT_FALSE(IsActive(*source.get()));

    // The next request reuses and reactivates it.
    AudioSourceHandle reused = nullptr;
    PooledAudioContextExtenstion::CreatePooledAudio(audioContext, &whoosh, reused);
    // The first handle is still valid here because the pool kept the source instead of destroying
    // it.
    EXPECT_EQ(reused.get(), source.get());
    EXPECT_TRUE(IsActive(*source.get()));
    EXPECT_EQ(FreeSources(), 0);
}

// The entity has to go even though its source can no longer report that it finished, and the dead
// source must not enter the pool, so the free count stays 0.
TEST_F(PooledAudioTest, ASourceDestroyedWhileItPlaysLeavesWithItsEntity) {
    AudioSourceHandle source = nullptr;
    PooledAudioContextExtenstion::CreatePooledAudio(audioContext, &click, source);
    Frame();
    ASSERT_EQ(PooledEntities(), 1);

    host.DestroyImmediate(SceneAudioSource::Of(*source.get())->sceneObject());
    EXPECT_TRUE(source.gone());
    Frame();
    EXPECT_EQ(PooledEntities(), 0);
    EXPECT_EQ(FreeSources(), 0);
}

TEST_F(PooledAudioTest, ASourceDestroyedWhileItWaitsInThePoolIsNeverHandedOut) {
    AudioSourceHandle first = nullptr;
    PooledAudioContextExtenstion::CreatePooledAudio(audioContext, &click, first);
    Frame();
    // Longer than the 100 ms click, so the next frame returns the source to the pool.
    mixer.Advance(200ms);
    Frame();
    ASSERT_EQ(FreeSources(), 1);
    host.DestroyImmediate(SceneAudioSource::Of(*first.get())->sceneObject());
    // Discards the click's event, so that the last check sees only the whoosh.
    TakeEvents();

    AudioSourceHandle second = nullptr;
    PooledAudioContextExtenstion::CreatePooledAudio(audioContext, &whoosh, second);
    ASSERT_NE(second.get(), nullptr);
    // The dead source is gone from the pool too: the request discarded it and received a new one.
    EXPECT_EQ(FreeSources(), 0);
    EXPECT_TRUE(IsActive(*second.get()));
    Frame();
    EXPECT_THAT(TakeEvents(), ElementsAre(OneShot(*second.get(), whoosh)));
}

}  // namespace
}  // namespace tessera

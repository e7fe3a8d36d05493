/*
 * Checks that the two counter systems turn due beats into entities in the audio context. A counter
 * is configured, initialized and attached to an entity; its system then asks it on each Execute,
 * and a due beat adds a new entity flagged with the kind of beat. The fixture's Frame plays the
 * part of the cleanup, so that counts cover a single frame.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "app/services/audio/BeatCounter.h"
#include "app/services/audio/BeatCounterSystems.h"
#include "app/services/audio/PatternCounter.h"
#include "ecs/Contexts.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"

namespace {

using namespace std::chrono_literals;
using tessera::AudioMatcher;
using tessera::BeatType;
using tessera::BeatValue;

class BeatCounterSystemsTest : public testing::Test {
  protected:
    int Count(const ecs::Matcher& matcher) { return contexts_.audio().GetGroup(matcher).count(); }

    // One frame: the clock moves on, the system runs, the frame's beat entities go.
    void Frame(ecs::IExecuteSystem& system, std::chrono::microseconds delta) {
        // Removes the beats of the previous frame before the system runs again; otherwise they
        // would add up in the counts.
        for (tessera::AudioEntity* beat : flagged_) beat->Destroy();
        flagged_.clear();
        mixer_.Advance(delta);
        system.Execute();
        for (const ecs::Matcher* matcher :
             {&AudioMatcher::OffBeat(), &AudioMatcher::OnBeat(), &AudioMatcher::UpBeat(),
              &AudioMatcher::DownBeat(), &AudioMatcher::BeatPattern()}) {
            contexts_.audio().GetGroup(*matcher).GetEntities(buffer_);
            // Collected in a separate list, because destroying an entity changes the groups it was
            // found in.
            flagged_.insert(flagged_.end(), buffer_.begin(), buffer_.end());
        }
    }

    tessera::Contexts contexts_;
    audio::Mixer mixer_;
    const audio::AudioClip clip_{"music", 44100 * 60, 44100, 2};
    std::vector<tessera::AudioEntity*> flagged_;
    std::vector<tessera::AudioEntity*> buffer_;
};

// With the counters' defaults a quarter beat comes every 0.5 s, and the half beat every 1 s. The
// frames fall at 0, 0.25, 0.5 and 1 s, so both fire at 0 and 1, only the quarter at 0.5 and
// neither at 0.25.
TEST_F(BeatCounterSystemsTest, EachBeatFlagsANewEntityWithTheCountersBeatType) {
    tessera::BeatCounter onBeat;
    onBeat.AudioClip = &clip_;
    onBeat.Mixer = &mixer_;
    onBeat.Initialize(contexts_);
    tessera::BeatCounter downBeat;
    downBeat.AudioClip = &clip_;
    downBeat.BeatType = BeatType::DownBeat;
    downBeat.BeatValue = BeatValue::HalfBeat;
    downBeat.Mixer = &mixer_;
    downBeat.Initialize(contexts_);
    contexts_.audio().CreateEntity()->AddBeatCounter(&onBeat);
    contexts_.audio().CreateEntity()->AddBeatCounter(&downBeat);
    tessera::BeatCounterSystem system(contexts_, mixer_);

    Frame(system, 0us);
    EXPECT_EQ(Count(AudioMatcher::OnBeat()), 1);
    EXPECT_EQ(Count(AudioMatcher::DownBeat()), 1);
    // Two entities hold the counters and two are the beats just flagged: the counters' own
    // entities are not reused for the flags.
    EXPECT_EQ(contexts_.audio().count(), 4);

    Frame(system, 250ms);
    EXPECT_EQ(Count(AudioMatcher::OnBeat()), 0);
    Frame(system, 250ms);
    EXPECT_EQ(Count(AudioMatcher::OnBeat()), 1);
    EXPECT_EQ(Count(AudioMatcher::DownBeat()), 0);
    Frame(system, 500ms);
    EXPECT_EQ(Count(AudioMatcher::OnBeat()), 1);
    EXPECT_EQ(Count(AudioMatcher::DownBeat()), 1);
    EXPECT_EQ(Count(AudioMatcher::OffBeat()) + Count(AudioMatcher::UpBeat()), 0);
}

TEST_F(BeatCounterSystemsTest, EachPatternStepFlagsANewBeatPatternEntity) {
    tessera::PatternCounter counter;
    counter.AudioClip = &clip_;
    counter.BeatValues = {BeatValue::QuarterBeat, BeatValue::EighthBeat};
    counter.Mixer = &mixer_;
    counter.Initialize(contexts_);
    contexts_.audio().CreateEntity()->AddPatternCounter(&counter);
    tessera::PatternCounterSystem system(contexts_, mixer_);

    int beats = 0;
    for (int frame = 0; frame < 8; ++frame) {  // 0 to 1.75 s: beats at 0, 0.5, 0.75, 1.25, 1.5
        // The step equals the shortest note of the pattern, 0.25 s, so no frame has more than one
        // beat due.
        Frame(system, frame == 0 ? 0us : 250ms);
        beats += Count(AudioMatcher::BeatPattern());
    }
    // Of the eight frames, those at 0.25, 1 and 1.75 s have no beat, which leaves five.
    EXPECT_EQ(beats, 5);
}

}  // namespace

/*
 * Plays strikes against a stack with test-set hit points and checks what each ending leads to:
 * stage counter, outcome flags, tracker calls, popups, sounds, haptics and confetti. EndStrike
 * changes the hit points, raises a stage-complete entity and runs one frame, in which the driver
 * executes the systems in the order the fixture added them. The outcome systems stand before the
 * stage feature, so they answer a new outcome one pass later. Run collects after each frame,
 * moving what it finds into one Shown record.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/config/ILevelConfig.h"
#include "app/config/IViewConfig.h"
#include "app/services/tweens/AppTweens.h"
#include "app/views/EntityView.h"
#include "ecs/Contexts.h"
#include "ecs/Feature.h"
#include "ecs/events/game/GameCleanupSystems.h"
#include "ecs/events/game/GameEventSystems.h"
#include "game/stages/LevelCompleteParticles.h"
#include "game/stages/LevelOutcomeSystems.h"
#include "game/stages/StageFeature.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Host.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/particles/ParticleSystem.h"
#include "services/tracking/TrackingService.h"
#include "tests/app/scenes/FeatureDriver.h"
#include "tests/game/FreshSharedContexts.h"
#include "tests/services/tracking/MockTracker.h"
#include "ui/buttons/UiSounds.h"

namespace tessera {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StrictMock;

// N = 10, RemovedLowerLevels 0.3: R = 7 replayed levels.
class StageTestConfigs final : public IViewConfig, public ILevelConfig {
  public:
    float WinAnimationDuration() const override { return 1.5f; }
    float FailAnimationDuration() const override { return 1.0f; }
    std::int32_t WinParticlesCount() const override { return 3; }
    float WinParticlesDelay() const override { return 0.2f; }
    const std::string& LevelCompleteSfx() const override { return _win; }
    const std::string& LevelFailedSfx() const override { return _fail; }
    const std::string& LevelCompleteConfettiSfx() const override { return _confetti; }
    float RemovedLowerLevels() const override { return 0.3f; }

    // The lists are returned by reference, so the empty ones are fields; a temporary would be gone
    // before the caller reads it.
    const std::vector<PlankVisualData>& PlankVisuals() const override { return _noPlanks; }
    const std::vector<std::string>& StackableObjects() const override { return _noTexts; }
    float FlyingMoneyCurveDistance() const override { return 0.0f; }
    float FlyingMoneyDuration() const override { return 0.0f; }
    float FlyingMoneyDelay() const override { return 0.0f; }
    std::int32_t FlyingMoneyParticles() const override { return 0; }
    const std::vector<std::string>& Levels() const override { return _noTexts; }
    std::int32_t ShuffleGroups() const override { return 2; }

  private:
    const std::string _win = "Win";
    const std::string _fail = "Fail";
    const std::string _confetti = "Confetti";
    const std::vector<std::string> _noTexts;
    const std::vector<PlankVisualData> _noPlanks;
};

// What a level outcome showed so far.
struct Shown {
    std::vector<std::string> popups;
    std::vector<std::string> sounds;
    std::vector<float> volumes;
    int impacts = 0;
    int notifications = 0;
    friend bool operator==(const Shown&, const Shown&) = default;
    friend void PrintTo(const Shown& shown, std::ostream* out) {
        *out << "popups " << ::testing::PrintToString(shown.popups) << ", sounds "
             << ::testing::PrintToString(shown.sounds) << ", volumes "
             << ::testing::PrintToString(shown.volumes) << ", " << shown.impacts << " impacts, "
             << shown.notifications << " notifications";
    }
};

// The stage feature after the level feature's outcome systems, over fresh shared contexts, with a
// stack whose hit points the tests set as the stack's systems would, a strict tracker behind the
// tracking service, the game canvas and named sound clips; driven frame by frame.
class StagesTest : public ::testing::Test {
  protected:
    StagesTest() {
        AppTweens::AttachTo(host_);
        contexts_.config().SetViewConfig(&configs_);
        contexts_.config().SetLevelConfig(&configs_);
        for (const char* name : {"Win", "Fail", "Confetti"}) {
            clips_.Add(audio::AudioClip(name, 100, 44100, 1));
        }
        UiSounds::UseClips(&clips_);
        contexts_.audio().SetGameAudioSource({});
        GameEntity* canvas = game().CreateEntity();
        canvas->isGameCanvas(true);
        canvas->AddView(ViewRef(host_.CreateObject("GameCanvas").AddComponent<EntityView>()));

        contexts_.app().ReplaceGdprAnalytics(GdprStatus::NotAffected);
        // The service takes ownership in the move below, so a plain pointer is kept for setting
        // expectations. As a strict mock, it fails a test at a call nobody expected.
        auto tracker = std::make_unique<StrictMock<testing::MockTracker>>();
        tracker_ = tracker.get();
        std::vector<std::unique_ptr<ITracker>> trackers;
        trackers.push_back(std::move(tracker));
        tracking_ =
            std::make_unique<TrackingService>(contexts_, std::move(trackers), [] { return std::string(); });
        tracking_->SetGdprConsent(true);

        stack_ = game().CreateEntity();
        stack_->isDestructible(true);
        stack_->AddCurrentHitPoints(28);
        game().ReplaceLevelCount(10);
        SetLevel(0, 0, 0);

        // StageFeature sets the outcome after both outcome systems have had their turn, so they
        // see it in the next pass.
        systems_.Add(std::make_unique<LevelFailedSystem>(contexts_, *tracking_));
        systems_.Add(std::make_unique<LevelCompleteSystem>(contexts_, *tracking_));
        systems_.Add(std::make_unique<StageFeature>(contexts_));
        systems_.Add(std::make_unique<GameEventSystems>(contexts_));
        systems_.Add(std::make_unique<GameCleanupSystems>(contexts_));
        host_.CreateObject("Driver").AddComponent<testing::FeatureDriver>(contexts_, systems_);
        StartLevel();
    }
    // The clip registry is a field of the fixture while UiSounds keeps a pointer to it statically,
    // so the pointer is cleared before the field goes.
    ~StagesTest() override { UiSounds::UseClips(nullptr); }

    // Runs no frame: the next pass sees the four values together. With current and highest both 4
    // and completed 6, the tracker is expected to hear 5 and 7, numbers counted from one.
    void SetLevel(std::int32_t current, std::int32_t completed, std::int32_t highest, bool reused = false) {
        game().ReplaceCurrentLevel(current);
        game().ReplaceCompletedLevels(completed);
        game().ReplaceHighestLevel(highest);
        game().isLevelReused(reused);
    }

    // As the level start does: the outcome cleared and a request taken.
    void StartLevel() {
        game().isLevelComplete(false);
        game().isLevelFailed(false);
        GameEntity* request = game().CreateEntity();
        request->AddStartLevel(0);
        request->isDestroyed(true);
        stack_->ReplaceCurrentHitPoints(28);
        host_.runFrames(1);
    }

    // A strike that left `hitPoints` has ended.
    void EndStrike(std::int32_t hitPoints) {
        // The outcome is decided from the hit points, so they are set before the frame runs: 0 or
        // less completes the level, more fails it at the last stage and otherwise moves to the
        // next one.
        stack_->ReplaceCurrentHitPoints(hitPoints);
        game().CreateEntity()->isStageComplete(true);
        host_.runFrames(1);
    }

    // Three strikes that leave hit points.
    void FailLevel() {
        for (const std::int32_t hitPoints : {20, 10, 5}) {
            EndStrike(hitPoints);
        }
    }

    // Runs the frames, collecting what was shown.
    void Run(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            host_.runFrames(1);
            Collect();
        }
    }

    // Takes away what it records: popups are marked destroyed, sound and haptic entities are
    // destroyed at once, so a later call does not count them twice.
    void Collect() {
        for (ecs::Entity* entity : game().GetGroup(GameMatcher::Asset()).entities()) {
            auto* popup = static_cast<GameEntity*>(entity);
            // A popup marked earlier can still be in the group, hence the second check.
            if (popup->isModal() && !popup->isDestroyed()) {
                EXPECT_TRUE(popup->isPooled());
                shown_.popups.push_back(popup->asset().Value);
                popup->isDestroyed(true);
            }
        }
        // Destroy takes a sound out of the group, so the loop walks a list filled beforehand; the
        // haptic loops below do the same.
        std::vector<AudioEntity*> sounds;
        for (AudioEntity* sound : contexts_.audio().GetGroup(AudioMatcher::Audio()).GetEntities(sounds)) {
            shown_.sounds.push_back(sound->audio().AudioClip != nullptr ? sound->audio().AudioClip->name()
                                                                        : "?");
            shown_.volumes.push_back(sound->hasVolume() ? sound->volume().Value : 1.0f);
            sound->Destroy();
        }
        std::vector<AppEntity*> haptics;
        for (AppEntity* haptic :
             contexts_.app().GetGroup(AppMatcher::TapticImpactFeedback()).GetEntities(haptics)) {
            EXPECT_EQ(haptic->tapticImpactFeedback().Value, ImpactFeedback::Medium);
            ++shown_.impacts;
            haptic->Destroy();
        }
        for (AppEntity* haptic :
             contexts_.app().GetGroup(AppMatcher::TapticNotificationFeedback()).GetEntities(haptics)) {
            EXPECT_EQ(haptic->tapticNotificationFeedback().Value, NotificationFeedback::Success);
            ++shown_.notifications;
            haptic->Destroy();
        }
    }

    // Whole frames at 60 a second, with a fraction cut off: 1.5 s gives 90 and 0.2 s gives 12.
    static int Frames(float seconds) { return static_cast<int>(seconds * 60.0f); }
    GameContext& game() { return contexts_.game(); }
    std::int32_t stage() { return game().stage().Value; }

    // Declaration order matters: contexts_ refers into fresh_, host_ is built on clock_, and
    // systems_ is destroyed before the tracking service its systems were given.
    testing::FreshSharedContexts fresh_;
    Contexts& contexts_ = fresh_.contexts;
    StageTestConfigs configs_;
    audio::ClipRegistry clips_;
    engine::ManualClock clock_;
    engine::Host host_{clock_};
    std::unique_ptr<TrackingService> tracking_;
    StrictMock<testing::MockTracker>* tracker_ = nullptr;
    Feature systems_;
    GameEntity* stack_ = nullptr;
    Shown shown_;
};

TEST_F(StagesTest, ALevelStartsAtTheFirstOfThreeStrikes) {
    EXPECT_EQ(stage(), 0);
    EXPECT_EQ(game().maxStage().Value, 2);
    EndStrike(20);
    EndStrike(10);
    EXPECT_EQ(stage(), 2);
    StartLevel();
    EXPECT_EQ(stage(), 0);
    EXPECT_EQ(game().maxStage().Value, 2);
}

// A strike that ends the level leaves the stage where it was: {20, -1} moves from 0 to 1 with the
// first strike and completes there, while {20, 10, 5} stops at 2 and fails.
TEST_F(StagesTest, TheHitPointsDecideBeforeTheStrikesLeft) {
    struct Case {
        std::vector<std::int32_t> hitPointsAfterEachStrike;
        std::int32_t stage;
        bool complete;
        bool failed;
    };
    EXPECT_CALL(*tracker_, TrackLevelComplete).Times(4);
    EXPECT_CALL(*tracker_, TrackLevelFail).Times(1);
    for (const Case& c :
         {Case{{20, 10, 0}, 2, true, false}, Case{{20, 10, -3}, 2, true, false},
          Case{{20, 10, 5}, 2, false, true}, Case{{0}, 0, true, false}, Case{{20, -1}, 1, true, false}}) {
        StartLevel();
        for (const std::int32_t hitPoints : c.hitPointsAfterEachStrike) {
            EndStrike(hitPoints);
        }
        host_.runFrames(1);
        EXPECT_EQ(stage(), c.stage) << ::testing::PrintToString(c.hitPointsAfterEachStrike);
        EXPECT_EQ(game().isLevelComplete(), c.complete)
            << ::testing::PrintToString(c.hitPointsAfterEachStrike);
        EXPECT_EQ(game().isLevelFailed(), c.failed) << ::testing::PrintToString(c.hitPointsAfterEachStrike);
    }
}

// Both entities wait for the same frame, so the stage feature handles them in one pass and goes
// from 0 to 1, not to 2.
TEST_F(StagesTest, TwoStrikesEndingInOnePassAdvanceOnce) {
    game().CreateEntity()->isStageComplete(true);
    game().CreateEntity()->isStageComplete(true);
    stack_->ReplaceCurrentHitPoints(20);
    host_.runFrames(1);
    EXPECT_EQ(stage(), 1);
}

TEST_F(StagesTest, AFailedLevelShowsItsPopupAfterTheFailAnimationAndAnExtraTryFailsAgainAfterOneStrike) {
    EXPECT_CALL(*tracker_, TrackLevelFail(1)).Times(2);
    FailLevel();
    ASSERT_TRUE(game().isLevelFailed());
    // 59 frames stay below the 60 of the fail animation, and the two that follow cross it. The
    // sound and the impact come with the popup, not with the failure itself.
    Run(Frames(1.0f) - 1);
    EXPECT_EQ(shown_, Shown{});
    Run(2);
    EXPECT_EQ(shown_, (Shown{{"LevelFailPopup"}, {"Fail"}, {1.0f}, 1, 0}));

    // The popup's extra try: the last strike once more.
    game().ReplaceStage(game().maxStage().Value);
    // With the flag cleared at the last stage, one more strike with hit points left is enough to
    // fail again, and it is tracked a second time.
    game().isLevelFailed(false);
    host_.runFrames(1);
    EndStrike(3);
    EXPECT_TRUE(game().isLevelFailed());
    Run(Frames(1.0f) + 1);
    EXPECT_THAT(shown_.popups, ElementsAre("LevelFailPopup", "LevelFailPopup"));
}

TEST_F(StagesTest, AfterAnExtraTryAStrikeThatBreaksTheStackCompletes) {
    EXPECT_CALL(*tracker_, TrackLevelFail);
    EXPECT_CALL(*tracker_, TrackLevelComplete(1, 1, false));
    FailLevel();
    // One pass for the failure to be tracked before the flag is cleared. The retry comes long
    // before the fail animation's 60 frames, so its popup does not appear.
    host_.runFrames(1);
    game().ReplaceStage(game().maxStage().Value);
    game().isLevelFailed(false);
    host_.runFrames(1);
    EndStrike(0);
    EXPECT_TRUE(game().isLevelComplete());
    Run(Frames(1.5f) + 1);
    EXPECT_THAT(shown_.popups, ElementsAre("LevelCompletePopup"));
}

TEST_F(StagesTest, ACompletedLevelIsTrackedAndShowsItsPopupAfterTheWinAnimation) {
    SetLevel(4, 6, 4);
    EXPECT_CALL(*tracker_, TrackLevelComplete(5, 7, false));
    host_.time().setTimeScale(0.5f);  // the animation runs on scaled time
    EndStrike(0);
    host_.runFrames(1);  // tracked in the pass after the stage system's
    ::testing::Mock::VerifyAndClearExpectations(tracker_);
    // At half speed 1.5 s of animation takes 3 s, or 180 frames. After 178 of them nothing may
    // have been shown; the next two bring the popup, its sound and one success notification, with
    // no impact.
    Run(Frames(3.0f) - 2);
    EXPECT_EQ(shown_, Shown{});
    Run(2);
    EXPECT_EQ(shown_, (Shown{{"LevelCompletePopup"}, {"Win"}, {1.0f}, 0, 1}));
}

// 30 of 60 fail frames and 60 of 90 win frames pass before each restart, so both outcomes are
// tracked but neither animation ends. The last 180 frames would show a popup left over from
// either.
TEST_F(StagesTest, ARestartDuringTheFailOrTheWinAnimationOpensNoPopup) {
    EXPECT_CALL(*tracker_, TrackLevelFail);
    EXPECT_CALL(*tracker_, TrackLevelComplete);
    FailLevel();
    Run(Frames(0.5f));
    StartLevel();
    EndStrike(0);
    Run(Frames(1.0f));
    StartLevel();
    Run(Frames(3.0f));
    EXPECT_EQ(shown_, Shown{});
}

TEST_F(StagesTest, AllLevelsCompletedIsTrackedAtTheFirstCompletionOfTheLastLevelAndAtTheEndOfEveryCycle) {
    // N = 10, R = 7: the last content index is 9; cycles end at level numbers 16, 23, ...
    struct Case {
        std::int32_t completed;
        std::int32_t highest;
        bool reused;
        bool tracked;
    };
    // Content index 9 completes the first run. After that seven more completions make a cycle: 16
    // - 9 is 7 and 23 - 9 is 14, both tracked, while 10, 15 and 20 lie 1, 6 and 11 past it and are
    // not.
    for (const Case& c : {Case{5, 5, false, false}, Case{9, 9, false, true}, Case{10, 9, true, false},
                          Case{15, 9, true, false}, Case{16, 9, true, true}, Case{20, 9, true, false},
                          Case{23, 9, true, true}}) {
        StartLevel();
        SetLevel(c.highest, c.completed, c.highest, c.reused);
        EXPECT_CALL(*tracker_, TrackLevelComplete(c.highest + 1, c.completed + 1, c.reused));
        EXPECT_CALL(*tracker_, TrackCompleteAllLevels(10, c.reused)).Times(c.tracked ? 1 : 0);
        EndStrike(0);
        host_.runFrames(1);
        ::testing::Mock::VerifyAndClearExpectations(tracker_);
    }
}

TEST_F(StagesTest, TheConfettiBurstsAfterItsUnscaledDelayUnlessTheLevelRestarts) {
    EXPECT_CALL(*tracker_, TrackLevelComplete).Times(2);
    LevelCompleteParticles& confetti = CreateLevelCompleteParticles(host_.scenes().activeScene());
    ASSERT_EQ(confetti.Particles.size(), 2U);
    // At this scale a scaled delay of 0.2 s would take 48 frames, yet the burst comes between 10
    // and 13. The win animation does follow the scale and needs 360 frames, so the confetti is the
    // one sound here.
    host_.time().setTimeScale(0.25f);
    EndStrike(0);
    Run(Frames(0.2f) - 2);
    EXPECT_EQ(confetti.Particles[0]->particleCount(), 0);
    Run(3);
    for (const particles::ParticleSystem* burst : confetti.Particles) {
        EXPECT_EQ(burst->particleCount(), 3);
    }
    EXPECT_EQ(shown_.impacts, 1);
    EXPECT_THAT(shown_.sounds, ElementsAre("Confetti"));
    EXPECT_THAT(shown_.volumes, ElementsAre(0.6f));

    StartLevel();
    EndStrike(0);
    host_.runFrames(2);
    StartLevel();
    shown_ = {};
    Run(Frames(0.5f));
    EXPECT_EQ(shown_, Shown{});
}

}  // namespace
}  // namespace tessera

/*
 * Follows a strike of the hand from the flag on its entity to the hit and the end of the stage, by
 * counting frames. The fixture builds a stack and a hand, lets the view systems create the hand's
 * view from its template, and plays the part of the stack's damage system through Strike. Run then
 * steps the host and notes the frames in which Hit and StageComplete entities exist, and the tests
 * compare these with times in seconds. The pose calculation behind the swing is tested separately,
 * without a host.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "app/services/tweens/AppTweens.h"
#include "app/views/AddViewFromResourcesSystem.h"
#include "app/views/AssetCache.h"
#include "ecs/Contexts.h"
#include "ecs/Feature.h"
#include "ecs/events/game/GameCleanupSystems.h"
#include "ecs/events/game/GameEventSystems.h"
#include "game/destructible/StackHeightService.h"
#include "game/hand/HandView.h"
#include "game/hand/HandViewTemplate.h"
#include "platform/engine/Collider.h"
#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TrailRenderer.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "tests/app/scenes/FeatureDriver.h"
#include "tests/game/FreshSharedContexts.h"

namespace tessera {
namespace {

using ::testing::ElementsAre;

void ExpectNear(math::Vector3 actual, math::Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

void ExpectSameRotation(math::Quaternion actual, math::Quaternion expected) {
    // A quaternion and its negative describe the same rotation, so the sign of the dot product is
    // dropped; 1 means equal.
    EXPECT_NEAR(std::fabs(math::Quaternion::Dot(actual, expected)), 1.0f, 1e-5f);
}

TEST(HandPoseTest, SwingsOnAnArmOfTenAroundAPivotBehindTheStacksTop) {
    // angle a = (1 - t) start + t target; position (0, h - 10 sin a, 10 cos a - 10).
    struct Case {
        float t, startAngle, targetAngle, height;
        float angle;
        math::Vector3 position;
    };
    // A negative angle lifts the hand and a positive one takes it below the given height. In the
    // third row a = 0.5 * -50 = -25, so y = 1.2 + 4.226 = 5.426 and z = 9.063 - 10 = -0.937.
    for (const Case& c : {Case{1.0f, 0.0f, 0.0f, 2.0f, 0.0f, {0.0f, 2.0f, 0.0f}},
                          Case{0.0f, -50.0f, 0.0f, 0.0f, -50.0f, {0.0f, 7.660444f, -3.572124f}},
                          Case{0.5f, -50.0f, 0.0f, 1.2f, -25.0f, {0.0f, 5.426183f, -0.936922f}},
                          Case{1.0f, 0.0f, 30.0f, 1.0f, 30.0f, {0.0f, -4.0f, -1.339746f}}}) {
        const HandView::Pose pose = HandView::GetRotPos(c.t, c.startAngle, c.targetAngle, c.height);
        ExpectSameRotation(pose.rotation, math::Quaternion::Euler({c.angle, 0.0f, 0.0f}));
        ExpectNear(pose.position, c.position);
    }
}

// What a strike reported, by frame (counted from the frame of the blow, 1/60 s each).
struct StrikeReport {
    std::vector<int> hits;
    std::vector<int> stagesComplete;
};

// The hand template over fresh shared contexts, with the view systems and a physics world, driven
// frame by frame; a stack of 28 hit points in 5 layers of 0.4 stands as the stack's systems leave it.
class HandViewTest : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    // The systems and the stack have to be in place before the frame that creates the hand's view,
    // since the rest position depends on the stack's height.
    HandViewTest() {
        // Assets is reached through static calls and outlives a fixture, so it is reset here and
        // again in the destructor to keep one test's templates out of the next.
        Assets::Reset();
        AppTweens::AttachTo(host_);
        RegisterHandView(host_.resources());
        systems_.Add(std::make_unique<AddViewFromResourcesSystem>(contexts_));
        systems_.Add(std::make_unique<GameEventSystems>(contexts_));
        systems_.Add(std::make_unique<GameCleanupSystems>(contexts_));
        host_.CreateObject("Driver").AddComponent<testing::FeatureDriver>(contexts_, systems_);

        stack_ = game().CreateEntity();
        stack_->isDestructible(true);
        stack_->AddHitPoints(28);
        stack_->AddPreviousHitPoints(28);
        stack_->AddCurrentHitPoints(28);
        game().ReplaceStackSize(5);
        game().ReplaceStackableSize({3.0f, 0.4f, 3.0f});
        // Comes after the hit points and both sizes, from which the height follows: 5 layers of
        // 0.4 are 2.0.
        game().ReplaceStackHeight(StackHeightService::CurrentHeight());

        hand_ = game().CreateEntity();
        hand_->AddAsset("HandView");
        hand_->isHand(true);
        host_.runFrames(1);
        // The view exists only after the frame above has handled the asset name. The cast gives
        // null if another type was linked, which the first fixture test checks.
        view_ = dynamic_cast<HandView*>(hand_->view().Value.get());
    }
    ~HandViewTest() override { Assets::Reset(); }

    // The stack's damage system applying a strike that leaves `hitPoints`, and its flag on the hand.
    void Strike(std::int32_t hitPoints) {
        // The current value has to be copied before it is overwritten. For the first Strike(20)
        // this leaves 28 as previous and 20 as current.
        stack_->ReplacePreviousHitPoints(stack_->currentHitPoints().Value);
        stack_->ReplaceCurrentHitPoints(hitPoints);
        // Recomputed after the hit points change, so the hand sees the lower stack by the time its
        // flag is set.
        game().ReplaceStackHeight(StackHeightService::CurrentHeight());
        if (hitPoints > 0) {
            hand_->isBlow(true);
        } else {
            hand_->isFatalBlow(true);
        }
    }

    // To continue a run, pass the earlier report and the number of frames already run, so that
    // frame numbers go on counting from the first blow.
    StrikeReport Run(int frames, StrikeReport report = {}, int firstFrame = 0) {
        for (int frame = firstFrame; frame < firstFrame + frames; ++frame) {
            host_.runFrames(1);
            // A frame is listed once for its hits, while the loop below lists it once per
            // StageComplete entity, so two stages that end together show up as two entries. As the
            // tests expect single entries, a flag that lingered into the next frame would fail
            // them.
            if (game().GetGroup(GameMatcher::Hit()).count() > 0) {
                report.hits.push_back(frame);
            }
            for (int i = 0; i < game().GetGroup(GameMatcher::StageComplete()).count(); ++i) {
                report.stagesComplete.push_back(frame);
            }
        }
        return report;
    }

    physics::Rigidbody& body() { return *view_->sceneObject().GetComponent<physics::Rigidbody>(); }
    engine::TrailRenderer& trail() {
        return *view_->sceneObject().GetComponentInChildren<engine::TrailRenderer>();
    }
    GameContext& game() { return contexts_.game(); }
    // The frame in which the sequence, started with the blow's frame, passes `seconds`.
    static int FrameAt(float seconds) { return static_cast<int>(std::ceil(seconds / kFrame - 1e-3f)) - 1; }
    // That frame or, as the frames' times add up in single precision, the next.
    static auto AtSeconds(float seconds, int firstFrame = 0) {
        // 1.65 s is 99 frames, and counted from zero that is frame 98, so 98 and 99 are accepted;
        // with firstFrame 30 it is 128 or 129. FrameAt takes off 1e-3 before rounding up, so a
        // quotient a hair above 99 does not become 100.
        const int frame = firstFrame + FrameAt(seconds);
        return ::testing::AllOf(::testing::Ge(frame), ::testing::Le(frame + 1));
    }

    testing::FreshSharedContexts fresh_;
    Contexts& contexts_ = fresh_.contexts;
    engine::ManualClock clock_;
    engine::Host host_{clock_};
    physics::PhysicsWorld world_{host_};
    Feature systems_;
    GameEntity* stack_ = nullptr;
    GameEntity* hand_ = nullptr;
    HandView* view_ = nullptr;
};

TEST_F(HandViewTest, WaitsAtRestAboveTheStackWithNoTrailOrBoost) {
    ASSERT_NE(view_, nullptr);
    ExpectNear(body().position(), {0.0f, 3.0f, -5.0f});  // 2.0 high, plus (0, 1, -5)
    ExpectSameRotation(body().rotation(), math::Quaternion::identity());
    EXPECT_TRUE(body().isKinematic());
    EXPECT_FALSE(trail().emitting());
    // The argument true includes inactive objects; the boost effect starts inactive and would not
    // be found without it.
    auto* boost = view_->sceneObject().GetComponentInChildren<particles::ParticleSystem>(true);
    ASSERT_NE(boost, nullptr);
    EXPECT_FALSE(boost->sceneObject().activeSelf());
    hand_->isBoost(true);
    host_.runFrames(1);
    EXPECT_TRUE(boost->sceneObject().activeSelf());
}

TEST_F(HandViewTest, AStrikeHitsAfterOneSixtyFiveSecondsAndEndsItsStageAfterThreeFifteen) {
    Strike(20);  // 3 of 5 layers: from 2.0 down to 1.2
    // 240 frames are four seconds, well past the end of the stage, so a second hit or stage would
    // be noticed and the hand has time to return.
    const StrikeReport report = Run(240);
    EXPECT_THAT(report.hits, ElementsAre(AtSeconds(1.65f)));
    EXPECT_THAT(report.stagesComplete, ElementsAre(AtSeconds(3.15f)));
    EXPECT_FALSE(view_->sceneObject().GetComponent<engine::Collider>()->enabled());
    // Back at rest, by the height before the strike, at the ready rotation.
    ExpectNear(body().position(), {0.0f, 3.0f, -5.0f});
    ExpectSameRotation(body().rotation(), math::Quaternion::identity());
}

TEST_F(HandViewTest, AFatalStrikeFollowsThroughAndEndsItsStageAfterTwoNinetyFour) {
    Strike(-4);
    const StrikeReport report = Run(240);
    EXPECT_THAT(report.hits, ElementsAre(AtSeconds(1.65f)));
    EXPECT_THAT(report.stagesComplete, ElementsAre(AtSeconds(2.94f)));
    ExpectNear(body().position(), {0.0f, 3.0f, -5.0f});
    ExpectSameRotation(body().rotation(), math::Quaternion::identity());
}

TEST_F(HandViewTest, TheTrailEmitsOnlyDuringTheSwingAndTheHandComesDownToTheNewTop) {
    Strike(20);
    // Starts above any height the hand reaches, so the first frame replaces it.
    float lowest = 100.0f;
    for (int frame = 0; frame < 240; ++frame) {
        host_.runFrames(1);
        // The swing covers frames 89 to 97: 1.5 s is frame 89, and the impact in frame 98 already
        // has the trail off. Unlike AtSeconds, this check leaves no frame of leeway.
        const bool swinging = frame >= FrameAt(1.5f) && frame < FrameAt(1.65f);
        EXPECT_EQ(trail().emitting(), swinging) << "frame " << frame;
        lowest = std::min(lowest, body().position().y);
    }
    EXPECT_NEAR(lowest, 1.2f, 0.15f);  // the new top, sampled once a frame
}

TEST_F(HandViewTest, AHandRetiredBeforeTheImpactReportsNothing) {
    Strike(20);
    // One second in, before the impact at 1.65 s, so both reports are still to come when the hand
    // is retired.
    StrikeReport report = Run(60);
    hand_->isDestroyed(true);
    report = Run(240, report, 60);
    EXPECT_TRUE(report.hits.empty());
    EXPECT_TRUE(report.stagesComplete.empty());
}

TEST_F(HandViewTest, AHandRetiredAfterTheImpactEndsNoStage) {
    Strike(20);
    // Two seconds in, between the impact in frame 98 and the stage's end in frame 188.
    StrikeReport report = Run(120);
    hand_->isDestroyed(true);
    report = Run(240, report, 120);
    EXPECT_THAT(report.hits, ElementsAre(AtSeconds(1.65f)));
    EXPECT_TRUE(report.stagesComplete.empty());
}

TEST_F(HandViewTest, AStrikeThatReplacesARunningOneEndsTheReplacedStrikesStageFirst) {
    // Both strikes took their hit points; each is one stage, however the second cuts the first short.
    Strike(20);
    StrikeReport report = Run(30);
    Strike(12);
    report = Run(300, report, 30);
    EXPECT_THAT(report.hits, ElementsAre(AtSeconds(1.65f, 30)));
    // The replaced strike ends its stage in frame 30, the frame in which the second begins, and
    // its own hit is dropped. The second strike keeps its full timing: 30 + 188 = 218 for the end
    // of its stage.
    EXPECT_THAT(report.stagesComplete, ElementsAre(30, AtSeconds(3.15f, 30)));
}

TEST_F(HandViewTest, ABlowAndAFatalBlowInOneFrameAreTwoStages) {
    // Two strike requests applied in one frame: the fatal strike replaces the other at once.
    Strike(20);
    Strike(-2);
    const StrikeReport report = Run(240);
    EXPECT_THAT(report.hits, ElementsAre(AtSeconds(1.65f)));
    // The blow that was cut off still counts as a stage, in frame 0; the fatal one ends at 2.94 s,
    // or 176.4 frames, which makes frame 176.
    EXPECT_THAT(report.stagesComplete, ElementsAre(0, AtSeconds(2.94f)));
}

}  // namespace
}  // namespace tessera

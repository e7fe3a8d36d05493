/*
 * Checks how the camera rig's position and the camera's shake and field of view answer to stages,
 * strikes and hits. A test writes components to the game context and then runs frames on a manual
 * clock, which lets the event systems reach the view and the tweens advance. The exact comparisons
 * after a run rely on the tweens having ended by then, so run lengths and tween durations belong
 * together.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/services/tweens/AppTweens.h"
#include "ecs/Contexts.h"
#include "ecs/Feature.h"
#include "ecs/events/game/GameCleanupSystems.h"
#include "ecs/events/game/GameEventSystems.h"
#include "game/camera/CameraPositionView.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "tests/app/scenes/FeatureDriver.h"
#include "tests/game/FreshSharedContexts.h"

namespace tessera {
namespace {

// The settled rig stands at (0, stack height, 0), so the 8 and the -10 here make it plain whether
// it has moved.
constexpr math::Vector3 kScenePosition{0.0f, 8.0f, -10.0f};
constexpr math::Vector3 kCameraOffset{0.0f, 2.0f, -6.0f};

// The camera rig over fresh shared contexts with the Game events and clean-ups, on the manual
// clock (60 frames a second), the tweens advanced by the host.
class CameraPositionViewTest : public ::testing::Test {
  protected:
    // The view is already attached when this body runs, as the member initializers come first;
    // both positions are set after that but before any frame.
    CameraPositionViewTest() {
        AppTweens::AttachTo(host_);
        rig_.transform().setPosition(kScenePosition);
        camera_.transform().setLocalPosition(kCameraOffset);
        systems_.Add(std::make_unique<GameEventSystems>(contexts_));
        systems_.Add(std::make_unique<GameCleanupSystems>(contexts_));
        host_.CreateObject("Driver").AddComponent<testing::FeatureDriver>(contexts_, systems_);
        hand_->isHand(true);
    }

    // Replacing works with no stage set yet and also repeats an equal value, which the restart
    // test needs when it sends stage 0 twice.
    void Stage(std::int32_t stage) { game().ReplaceStage(stage); }
    void Blow() { hand_->isBlow(true); }
    void Hit() { game().CreateEntity()->isHit(true); }
    // Adding a half rounds to the nearest frame, so 0.55 s gives 33 frames even if the float
    // product falls just short of 33.
    void RunSeconds(float seconds) { host_.runFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    float RigHeight() const { return rig_.transform().position().y; }
    float FieldOfView() const { return camera_.fieldOfView(); }
    GameContext& game() { return contexts_.game(); }

    // Declared first so that the contexts are dropped last; the members below are built from one
    // another in this order.
    testing::FreshSharedContexts fresh_;
    Contexts& contexts_ = fresh_.contexts;
    engine::ManualClock clock_;
    engine::Host host_{clock_};
    engine::SceneObject& rig_ = host_.CreateObject("CameraRig");
    engine::Camera& camera_ =
        host_.CreateObject("GameCamera", &rig_.transform()).AddComponent<engine::Camera>();
    CameraPositionView& view_ = rig_.AddComponent<CameraPositionView>(camera_);
    Feature systems_;
    GameEntity* hand_ = contexts_.game().CreateEntity();
};

TEST_F(CameraPositionViewTest, TheRigStaysWhereTheScenePutItUntilTheFirstStage) {
    game().ReplaceStackHeight(3.0f);
    RunSeconds(1.0f);
    EXPECT_EQ(rig_.transform().position(), kScenePosition);
    EXPECT_EQ(FieldOfView(), 60.0f);

    Stage(0);
    RunSeconds(0.55f);
    EXPECT_EQ(rig_.transform().position(), (math::Vector3{0.0f, 3.0f, 0.0f}));
}

TEST_F(CameraPositionViewTest, AHitWithoutAStrikeOnlyShakesTheCamera) {
    Hit();
    host_.runFrames(1);
    bool shook = false;
    for (int frame = 0; frame < 30; ++frame) {
        host_.runFrames(1);
        // One differing frame is enough, since a shaking camera may pass through its resting
        // offset on others.
        shook = shook || camera_.transform().localPosition() != kCameraOffset;
        EXPECT_EQ(rig_.transform().position(), kScenePosition);
        EXPECT_EQ(FieldOfView(), 60.0f);
    }
    EXPECT_TRUE(shook);
    RunSeconds(0.2f);
    EXPECT_EQ(camera_.transform().localPosition(), kCameraOffset);  // back where it shook from
}

TEST_F(CameraPositionViewTest, AStrikeWidensTheViewUntilTheImpactAndSinksTheRig) {
    game().ReplaceStackHeight(4.0f);
    Stage(0);
    RunSeconds(1.0f);
    // Lowered before the strike, so the sink has a way to go, from 4 to 2.
    game().ReplaceStackHeight(2.0f);
    Blow();
    RunSeconds(1.0f);
    const float widened = FieldOfView();
    EXPECT_GT(widened, 60.0f);
    EXPECT_LT(widened, 75.0f);
    Hit();
    // Makes 2.5 s since the strike, enough for the 2 s sink to end, while the hit has long stopped
    // the widening.
    RunSeconds(1.5f);
    EXPECT_EQ(FieldOfView(), widened);  // stopped where it had got to
    EXPECT_EQ(RigHeight(), 2.0f);       // the 2 s sink went on
}

TEST_F(CameraPositionViewTest, AStageDuringTheSinkReplacesItWithTheShortSettle) {
    game().ReplaceStackHeight(4.0f);
    Stage(0);
    RunSeconds(1.0f);
    game().ReplaceStackHeight(2.0f);
    Blow();
    RunSeconds(0.5f);
    Stage(1);
    // Only 1.05 s after the strike, the 2 s sink would still be under way, so an exact 2 shows
    // that the settle took over.
    RunSeconds(0.55f);
    EXPECT_EQ(RigHeight(), 2.0f);
    RunSeconds(0.1f);
    EXPECT_EQ(RigHeight(), 2.0f);  // no sink left to move it
}

TEST_F(CameraPositionViewTest, ALevelRestartedDuringAStrikeStartsAtTheRestingView) {
    game().ReplaceStackHeight(4.0f);
    Stage(0);
    RunSeconds(1.0f);
    Blow();
    RunSeconds(0.8f);  // widening, no impact yet
    Stage(0);          // the restart's first stage
    // No hit ever stops this widening, so the restart itself has to bring the view back to 60.
    RunSeconds(2.5f);
    EXPECT_EQ(FieldOfView(), 60.0f);
    EXPECT_EQ(RigHeight(), 4.0f);
}

// From here rig_ and view_ refer to destroyed objects, so the test looks only at the context: no
// stage listener may remain.
TEST_F(CameraPositionViewTest, ADestroyedRigHearsNoMore) {
    host_.DestroyImmediate(rig_);
    game().ReplaceStackHeight(1.0f);
    Stage(0);
    Blow();
    Hit();
    host_.runFrames(2);
    EXPECT_EQ(game().GetGroup(GameMatcher::AnyStageListener()).count(), 0);
}

}  // namespace
}  // namespace tessera

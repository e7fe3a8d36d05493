/*
 * Plays UI animations over simulated time and checks what they do to their object. A recording
 * animation shows the order in which Play, Stop and deactivation reach the overridable steps. The
 * other tests play a real animation, run a counted number of frames and compare scale, anchors,
 * position or rotation with values worked out by hand. Time moves when a test runs frames, so a
 * check placed directly after Play, Stop or SetActive sees what that call did by itself.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/ui/RectTransform.h"
#include "tests/ui/UiTest.h"
#include "ui/animations/UiAnimation.h"
#include "ui/animations/UiGlint.h"
#include "ui/animations/UiNotification.h"
#include "ui/animations/UiScaleBounce.h"
#include "ui/elements/UiObjects.h"

namespace tessera::testing {
namespace {

using ::testing::ElementsAre;

constexpr float kTolerance = 1e-4f;

// Records the steps it is asked to take.
class CountingAnimation final : public UiAnimation {
  public:
    // Holds the whole history in call order, so a repeated, missing or misplaced step fails the
    // comparison.
    std::vector<std::string> steps;

  protected:
    void Initialize() override { steps.push_back("Initialize"); }
    void StartAnimation() override { steps.push_back("Start"); }
    void StopAnimation() override { steps.push_back("Stop"); }
};

// The animated object is 100 x 100 at the canvas centre. RunSeconds rounds to whole frames, which
// absorbs float error in differences such as 0.3f - 0.1f: that gives 12 frames.
class UiAnimationTest : public UiTest {
  protected:
    // Seconds of frames of 1/60 s.
    void RunSeconds(float seconds) { host.runFrames(static_cast<int>(std::lround(seconds * 60.0f))); }

    engine::SceneObject& object = UiObjects::Create(canvas, "Animated", UiRect::Centered({}, {100, 100}));
};

// Setup is put off until the first Play and happens once. Repeating Play while playing, or Stop
// once stopped, adds no step.
TEST_F(UiAnimationTest, PlayTwiceStartsOnce) {
    auto& animation = object.AddComponent<CountingAnimation>();
    animation.Play();
    animation.Play();
    EXPECT_THAT(animation.steps, ElementsAre("Initialize", "Start"));
    animation.Stop();
    animation.Stop();
    EXPECT_THAT(animation.steps, ElementsAre("Initialize", "Start", "Stop"));
}

// An animation that was never played does not count as already stopped: its first Stop still runs
// the setup and then the stop step, which lets it put its object into the resting state.
TEST_F(UiAnimationTest, StopBeforeAnyPlaySetsUpAndStops) {
    auto& animation = object.AddComponent<CountingAnimation>();
    animation.Stop();
    EXPECT_THAT(animation.steps, ElementsAre("Initialize", "Stop"));
    EXPECT_FALSE(animation.IsPlaying());
}

// Deactivating the object has the effect of Stop. Reactivating it leaves the animation stopped, so
// whoever wants it to go on must call Play again.
TEST_F(UiAnimationTest, DisablingStopsAndEnablingDoesNotRestart) {
    auto& animation = object.AddComponent<CountingAnimation>();
    animation.Play();
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_THAT(animation.steps, ElementsAre("Initialize", "Start", "Stop"));
    EXPECT_FALSE(animation.IsPlaying());
}

TEST_F(UiAnimationTest, TheExtensionsToggleEachInOrder) {
    auto& first = object.AddComponent<CountingAnimation>();
    auto& second = object.AddComponent<CountingAnimation>();
    const std::vector<UiAnimation*> animations{&first, &second};
    UiAnimationExtensions::Play(animations);
    // The flag chooses the direction: false stops each animation in the list.
    UiAnimationExtensions::Toggle(animations, false);
    EXPECT_THAT(first.steps, ElementsAre("Initialize", "Start", "Stop"));
    EXPECT_THAT(second.steps, ElementsAre("Initialize", "Start", "Stop"));
}

struct BounceSample {
    float seconds;
    float scale;
};

// InOutSine: (1 - cos(pi * t / 0.6)) / 2 of the way from 2 to 2.2, there and back.
float Expected(float seconds) {
    // One pulse lasts 1.2 s, so later times fold back into the first: 1.3 s becomes 0.1 s.
    const float pass = std::fmod(seconds, 1.2f);
    // The way back mirrors the way out: at 0.9 s, t is 0.3, which is halfway and gives a scale of
    // 2.1.
    const float t = pass <= 0.6f ? pass : 1.2f - pass;
    return 2.0f + 0.2f * (1.0f - std::cos(3.14159265f * t / 0.6f)) / 2.0f;
}

// Starts from a scale of 2 rather than 1, so a bounce that ignored the object's own scale would
// fail. The samples cover the way out, the peak, the way back and the start of a second pulse.
TEST_F(UiAnimationTest, TheScaleBouncePulsesWithInOutSine) {
    object.transform().setLocalScale({2, 2, 2});
    auto& bounce = object.AddComponent<UiScaleBounce>();
    bounce.Play();
    float elapsed = 0.0f;
    for (const float sample : {0.1f, 0.3f, 0.6f, 0.9f, 1.2f, 1.3f}) {
        // Samples are absolute times, so just the difference is run: from 0.6 to 0.9 that is 18
        // frames.
        RunSeconds(sample - elapsed);
        elapsed = sample;
        EXPECT_NEAR(object.transform().localScale().x, Expected(sample), kTolerance)
            << "at " << sample << " s";
        EXPECT_NEAR(object.transform().localScale().y, Expected(sample), kTolerance)
            << "at " << sample << " s";
    }
    // Pins the helper itself to hand-worked numbers: at 0.1 s, 0.2 * (1 - cos 30°) / 2 is 0.0134.
    EXPECT_NEAR(Expected(0.1f), 2.0134f, kTolerance);
    EXPECT_NEAR(Expected(0.6f), 2.2f, kTolerance);

    // The stop comes 1.3 s in, with the scale off its start value, so there is a distance to tween
    // back.
    bounce.Stop();
    RunSeconds(0.6f);
    EXPECT_NEAR(object.transform().localScale().x, 2.0f, kTolerance) << "tweened back to where it began";
}

TEST_F(UiAnimationTest, AStoppedBounceOfAnInactiveObjectSnapsBack) {
    auto& bounce = object.AddComponent<UiScaleBounce>();
    bounce.Play();
    RunSeconds(0.3f);
    EXPECT_GT(object.transform().localScale().x, 1.01f);
    // No frame runs between this call and the check, so the scale has to be reset within the
    // deactivation itself and not by a tween.
    object.SetActive(false);
    EXPECT_EQ(object.transform().localScale(), math::Vector3::one());
}

// The second of frames gives a wrongly started return tween time to show itself. The scale has to
// stay at 3, not move to 1.
TEST_F(UiAnimationTest, StopBeforePlayKeepsTheScaleItFinds) {
    object.transform().setLocalScale({3, 3, 3});
    auto& bounce = object.AddComponent<UiScaleBounce>();
    bounce.Stop();
    RunSeconds(1.0f);
    EXPECT_EQ(object.transform().localScale(), (math::Vector3{3, 3, 3}));
}

TEST_F(UiAnimationTest, TheAdjustableBounceWithItsDefaultDoesNotMoveAUnitScale) {
    auto& bounce = object.AddComponent<UiAdjustableScaleBounce>();
    bounce.Play();
    RunSeconds(0.3f);
    EXPECT_EQ(object.transform().localScale(), math::Vector3::one());

    bounce.Stop();
    // Changed while stopped, the new target applies from the next Play. It is reached after 0.6 s,
    // half a pulse, and z stays put because its target equals its start.
    bounce.BouncedScale = {1.5f, 1.5f, 1.0f};
    bounce.Play();
    RunSeconds(0.6f);
    EXPECT_NEAR(object.transform().localScale().x, 1.5f, kTolerance);
    EXPECT_NEAR(object.transform().localScale().z, 1.0f, kTolerance);
}

TEST_F(UiAnimationTest, TheGlintSweepsFromCornerToCornerAfterItsPause) {
    engine::SceneObject& stripeObject = UiObjects::Create(object, "Stripe", UiRect::Centered({}, {20, 100}));
    auto& stripe = *stripeObject.GetComponent<ui::RectTransform>();
    // Hidden first, so that the check after Play proves that Play shows the stripe.
    stripeObject.SetActive(false);
    auto& glint = object.AddComponent<UiGlint>();
    glint.GlintStripe = engine::WeakRef(stripe);
    glint.Play();
    EXPECT_TRUE(stripeObject.activeSelf());
    EXPECT_EQ(stripe.anchorMin(), (math::Vector2{0, 1}));
    EXPECT_EQ(stripe.anchoredPosition(), (math::Vector2{-20, 0}));

    // 1.15 s is 69 frames: 54 of pause, then 15 of the 30 sweep frames. The anchors go from (0, 1)
    // to (1, 0) and x from -20 to 20, so halfway is 0.5 and 0.
    RunSeconds(0.9f + 0.25f);
    EXPECT_NEAR(stripe.anchorMin().x, 0.5f, kTolerance) << "linear: halfway after half the sweep";
    EXPECT_NEAR(stripe.anchorMax().y, 0.5f, kTolerance);
    EXPECT_NEAR(stripe.anchoredPosition().x, 0.0f, kTolerance);

    host.runFrames(14);  // one frame before the end of the sweep: 29 / 30 of the way
    EXPECT_NEAR(stripe.anchorMax().x, 29.0f / 30.0f, kTolerance);
    EXPECT_NEAR(stripe.anchoredPosition().x, -20.0f + 40.0f * 29.0f / 30.0f, 1e-3f);
    // The 30th sweep frame ends the loop. The stripe is back at its starting place in that same
    // frame, so the end position is not seen here.
    host.runFrames(1);
    EXPECT_EQ(stripe.anchorMin(), (math::Vector2{0, 1})) << "each loop restarts from the beginning";
    EXPECT_NEAR(stripe.anchoredPosition().x, -20.0f, kTolerance);

    glint.Stop();
    EXPECT_FALSE(stripeObject.activeSelf());
}

// The times below are running totals of 0.3, 0.4, 0.9 and 1.2 s. The bubble starts at (5, 40), off
// the centre, so the hop has to be relative to its own place: y rises by 10 to 50 while x stays 5.
TEST_F(UiAnimationTest, TheNotificationHopsWigglesAndComesBackEveryLoop) {
    engine::SceneObject& bubbleObject =
        UiObjects::Create(object, "Bubble", UiRect::Centered({5, 40}, {30, 30}));
    auto& bubble = *bubbleObject.GetComponent<ui::RectTransform>();
    auto& notification = object.AddComponent<UiNotification>();
    notification.NotificationBubble = engine::WeakRef(bubble);
    notification.Play();

    RunSeconds(0.3f);
    EXPECT_NEAR(bubble.anchoredPosition().y, 50.0f, kTolerance);
    EXPECT_NEAR(bubble.anchoredPosition().x, 5.0f, kTolerance);
    // At 0.4 s the bubble is tilted by 10 degrees; by 0.9 s the wiggle has to be over and the
    // bubble upright again.
    RunSeconds(0.1f);
    EXPECT_NEAR(bubbleObject.transform().localRotation().eulerAngles().z, 10.0f, 1e-2f);
    RunSeconds(0.5f);
    EXPECT_NEAR(bubbleObject.transform().localRotation().eulerAngles().z, 0.0f, 1e-2f);
    RunSeconds(0.3f);
    EXPECT_NEAR(bubble.anchoredPosition().y, 40.0f, kTolerance) << "one loop lasts 1.2 s";

    notification.Stop();
    EXPECT_FALSE(bubbleObject.activeSelf());
}

}  // namespace
}  // namespace tessera::testing

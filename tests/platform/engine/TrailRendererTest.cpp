/*
 * Moves an object in fixed steps, runs one frame per step and checks which positions its trail
 * still holds. That depends on the age of a point against the trail's time, its distance from the
 * last recorded point, and whether the trail is emitting. Most checks compare x values alone,
 * since the object moves along x.
 */
#include <limits>
#include <vector>

#include "platform/engine/TrailRenderer.h"
#include "tests/platform/engine/EngineFixture.h"

namespace engine::testing {
namespace {

using math::Vector3;
using ::testing::ElementsAre;
using ::testing::FloatEq;
using ::testing::IsEmpty;

// A trail on an object that moves 0.1 to the right before every frame.
class TrailRendererTest : public EngineTest {
  public:
    TrailRendererTest() : trail(Create("hand").AddComponent<TrailRenderer>()) {
        trail.setTime(0.04f);  // two and a half frames' worth
        trail.setMinVertexDistance(0.05f);
    }

    void MoveAndRun(int frames, float step = 0.1f) {
        for (int i = 0; i < frames; ++i) {
            // The move comes before the frame, so that same frame records the new position.
            trail.transform().setLocalPosition(trail.transform().localPosition() + Vector3{step, 0.0f, 0.0f});
            host.runFrames(1);
        }
    }

    std::vector<float> Xs() const {
        std::vector<float> xs;
        for (const TrailRenderer::Point& point : trail.points()) {
            xs.push_back(point.position.x);
        }
        return xs;
    }

    TrailRenderer& trail;
};

TEST_F(TrailRendererTest, KeepsThePositionsOfItsTimeOldestFirst) {
    MoveAndRun(6);
    // At frame 6 the points of frames 4, 5 and 6 are 0.033, 0.017 and 0 s old; that of frame 3 is
    // 0.05 s old and gone.
    EXPECT_THAT(Xs(), ElementsAre(FloatEq(0.4f), FloatEq(0.5f), FloatEq(0.6f)));
    EXPECT_FLOAT_EQ(trail.points().back().time, host.time().time());
}

TEST_F(TrailRendererTest, SkipsMovesShorterThanTheMinimumDistance) {
    MoveAndRun(3, 0.04f);  // 0.04, 0.08 (too close to 0.04), 0.12
    EXPECT_THAT(Xs(), ElementsAre(FloatEq(0.04f), FloatEq(0.12f)));
}

TEST_F(TrailRendererTest, NotEmittingRecordsNothingAndTheOldPointsFade) {
    MoveAndRun(2);
    trail.setEmitting(false);
    MoveAndRun(2);
    // At frame 4 the point at 0.1 is three frames old (0.05 s) and gone, the one at 0.2 only two
    // (0.033 s). One frame later it goes too.
    EXPECT_THAT(Xs(), ElementsAre(FloatEq(0.2f)));
    MoveAndRun(1);
    EXPECT_THAT(trail.points(), IsEmpty());
    trail.setEmitting(true);
    MoveAndRun(1);
    EXPECT_THAT(Xs(), ElementsAre(FloatEq(0.6f)));
}

TEST_F(TrailRendererTest, ClearDropsEveryPoint) {
    MoveAndRun(2);
    trail.Clear();
    EXPECT_THAT(trail.points(), IsEmpty());
    MoveAndRun(1);
    EXPECT_EQ(trail.points().size(), 1u);
}

TEST_F(TrailRendererTest, NegativeOrNonNumberSettingsCountAsZero) {
    trail.setTime(-1.0f);
    trail.setMinVertexDistance(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(trail.time(), 0.0f);
    EXPECT_EQ(trail.minVertexDistance(), 0.0f);
    MoveAndRun(3, 0.0f);
    EXPECT_EQ(trail.points().size(), 1u);  // only this frame's point lasts
}

}  // namespace
}  // namespace engine::testing

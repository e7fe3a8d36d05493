#include "platform/engine/Camera.h"

#include "tests/platform/engine/EngineFixture.h"

namespace engine::testing {
namespace {

class CameraTest : public EngineTest {};

TEST_F(CameraTest, ACameraStartsAsASixtyDegreePerspectiveWithAnOrthographicSizeOfFive) {
    const Camera& camera = Create("camera").AddComponent<Camera>();
    EXPECT_EQ(camera.fieldOfView(), 60.0f);
    EXPECT_FALSE(camera.orthographic());
    EXPECT_EQ(camera.orthographicSize(), 5.0f);
    EXPECT_EQ(camera.backgroundColor(), math::Color::black());
}

struct AspectCase {
    int width;
    int height;
    float aspect;
};

class CameraAspectTest : public EngineTest, public ::testing::WithParamInterface<AspectCase> {};

TEST_P(CameraAspectTest, FollowsTheScreen) {
    const Camera& camera = Create("camera").AddComponent<Camera>();
    host.screen().setSize(GetParam().width, GetParam().height);
    EXPECT_FLOAT_EQ(camera.aspect(), GetParam().aspect);
}

INSTANTIATE_TEST_SUITE_P(Screens, CameraAspectTest,
                         ::testing::Values(AspectCase{1080, 1920, 0.5625f},
                                           AspectCase{1920, 1080, 1920.0f / 1080},
                                           AspectCase{1000, 1000, 1.0f}, AspectCase{0, 1920, 1.0f},
                                           AspectCase{1080, 0, 1.0f}, AspectCase{0, 0, 1.0f}));

}  // namespace
}  // namespace engine::testing

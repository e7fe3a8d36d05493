/*
 * Checks a camera's defaults, its aspect ratio and its mapping of world points to screen points in
 * perspective and orthographic views. Screen x and y are pixels counted from the bottom left
 * corner, and z is the distance from the camera along its line of sight. The projection tests
 * share one screen size and camera position, so that the expected pixels can be worked by hand.
 */
#include "platform/engine/Camera.h"

#include <cmath>

#include "platform/engine/Transform.h"
#include "platform/math/Quaternion.h"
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
    // Resized after the camera exists, so an aspect stored at creation would be out of date here.
    host.screen().setSize(GetParam().width, GetParam().height);
    EXPECT_FLOAT_EQ(camera.aspect(), GetParam().aspect);
}

// 1080 / 1920 gives 0.5625. With a zero width or height there is no usable ratio, and the aspect
// is 1.
INSTANTIATE_TEST_SUITE_P(Screens, CameraAspectTest,
                         ::testing::Values(AspectCase{1080, 1920, 0.5625f},
                                           AspectCase{1920, 1080, 1920.0f / 1080},
                                           AspectCase{1000, 1000, 1.0f}, AspectCase{0, 1920, 1.0f},
                                           AspectCase{1080, 0, 1.0f}, AspectCase{0, 0, 1.0f}));

// A 1000 x 500 screen (aspect 2) seen by a camera at (0, 2, -10).
class CameraProjectionTest : public EngineTest {
  protected:
    CameraProjectionTest() {
        host.screen().setSize(1000, 500);
        camera.transform().setPosition({0.0f, 2.0f, -10.0f});
    }

    // x and y get a wider tolerance than the depth because scaling to hundreds of pixels magnifies
    // rounding errors.
    static void ExpectNear(math::Vector3 actual, math::Vector3 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-3f);
        EXPECT_NEAR(actual.y, expected.y, 1e-3f);
        EXPECT_NEAR(actual.z, expected.z, 1e-4f);
    }

    // This initialiser runs after the EngineTest base has built the host and before the
    // constructor body, so the body can already use the camera.
    Camera& camera = Create("camera").AddComponent<Camera>();
};

TEST_F(CameraProjectionTest, APerspectiveViewMapsItsFrustumOntoTheScreen) {
    // 90 degrees: at a depth of 10 the view is 20 high and 40 wide.
    camera.setFieldOfView(90.0f);
    ExpectNear(camera.WorldToScreenPoint({0.0f, 2.0f, 0.0f}), {500.0f, 250.0f, 10.0f});
    ExpectNear(camera.WorldToScreenPoint({0.0f, 12.0f, 0.0f}), {500.0f, 500.0f, 10.0f});
    ExpectNear(camera.WorldToScreenPoint({-20.0f, -8.0f, 0.0f}), {0.0f, 0.0f, 10.0f});
    // At a depth of 20 the view is 40 high and 80 wide. 10 to the right is 10 / 80 of 1000 pixels,
    // so 500 + 125; 5 up is 5 / 40 of 500 pixels, so 250 + 62.5.
    ExpectNear(camera.WorldToScreenPoint({10.0f, 7.0f, 10.0f}), {625.0f, 312.5f, 20.0f});
    // Behind the camera the depth is negative.
    EXPECT_NEAR(camera.WorldToScreenPoint({0.0f, 2.0f, -15.0f}).z, -5.0f, 1e-5f);
}

TEST_F(CameraProjectionTest, TheCamerasRotationTurnsTheView) {
    camera.setFieldOfView(90.0f);
    camera.transform().setRotation(math::Quaternion::Euler({0.0f, 90.0f, 0.0f}));  // looks along +x
    ExpectNear(camera.WorldToScreenPoint({10.0f, 2.0f, -10.0f}), {500.0f, 250.0f, 10.0f});
    // To the camera's right lies world -z.
    ExpectNear(camera.WorldToScreenPoint({10.0f, 2.0f, -20.0f}), {750.0f, 250.0f, 10.0f});
}

TEST_F(CameraProjectionTest, AnOrthographicViewIgnoresTheDepth) {
    camera.setOrthographic(true);
    camera.setOrthographicSize(5.0f);  // 10 high, 20 wide
    // 5 of 20 units to the right is a quarter of the width, 500 + 250, and 5 up reaches the top
    // edge.
    ExpectNear(camera.WorldToScreenPoint({5.0f, 7.0f, 0.0f}), {750.0f, 500.0f, 10.0f});
    ExpectNear(camera.WorldToScreenPoint({5.0f, 7.0f, 90.0f}), {750.0f, 500.0f, 100.0f});
}

TEST_F(CameraProjectionTest, APointInTheCamerasPlaneHasNoFiniteScreenPosition) {
    // The point shares z = -10 with the camera, so its depth is 0 while it lies 1 to the side.
    // Callers get a non-finite x and a depth of exactly 0, not an exception.
    const math::Vector3 screen = camera.WorldToScreenPoint({1.0f, 2.0f, -10.0f});
    EXPECT_FALSE(std::isfinite(screen.x));
    EXPECT_EQ(screen.z, 0.0f);
}

}  // namespace
}  // namespace engine::testing

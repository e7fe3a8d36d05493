/*
 * Checks CameraView's geometry against the engine's own WorldToScreenPoint, once for a perspective
 * and once for an orthographic camera. The fixture builds a host, places and turns one camera, and
 * derives the view from it; the tests then compare screen positions before and after a small
 * change.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/engine/Camera.h"
#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"
#include "platform/math/Quaternion.h"
#include "platform/render/CameraView.h"

namespace render {
namespace {

using math::Vector3;

// Width and height differ, giving an aspect of 2/3, so mixing up the two would show.
constexpr int kWidth = 64;
constexpr int kHeight = 96;

struct ViewCase {
    const char* name;
    bool orthographic;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of raw bytes.
void PrintTo(const ViewCase& param, std::ostream* os) { *os << param.name; }

// A turned camera on a screen of its own; the engine's screen points are the measure.
class CameraViewTest : public ::testing::TestWithParam<ViewCase> {
  protected:
    CameraViewTest() {
        host.screen().setSize(kWidth, kHeight);
        engine::SceneObject& object = host.CreateObject("Camera");
        object.transform().setPosition({1.0f, 2.0f, -6.0f});
        object.transform().setRotation(math::Quaternion::Euler({20.0f, 10.0f, 15.0f}));
        camera = &object.AddComponent<engine::Camera>();
        camera->setOrthographic(GetParam().orthographic);
        camera->setOrthographicSize(3.0f);
        // Comes last because the view is computed from the position, rotation and projection set
        // above.
        view = CameraView::Of(*camera, camera->aspect());
    }

    engine::ManualClock clock;
    engine::Host host{clock};
    engine::Camera* camera = nullptr;
    CameraView view;
    const Vector3 point{0.5f, 0.5f, 1.0f};
};

TEST_P(CameraViewTest, APulledPointShowsWhereItWasNearerTheCamera) {
    const Vector3 before = camera->WorldToScreenPoint(point);
    const Vector3 after = camera->WorldToScreenPoint(view.PulledTowardsViewer(point, 1.5f));
    EXPECT_NEAR(after.x, before.x, 1e-3f);
    EXPECT_NEAR(after.y, before.y, 1e-3f);
    // The z of a screen point is its distance along the view direction, so a pull of 1.5 lowers it
    // by 1.5 while x and y stay.
    EXPECT_NEAR(after.z, before.z - 1.5f, 1e-4f);
    // No nearer than the near plane.
    EXPECT_NEAR(view.DepthOf(view.PulledTowardsViewer(point, 100.0f)), CameraView::kNearPlane, 1e-4f);
}

TEST_P(CameraViewTest, PixelsPerUnitAreWhatAStepInThePlaneFacingTheCameraCovers) {
    const float step = 0.01f;
    // Measures the scale by a small difference: moves the point 0.01 units along the view's up and
    // divides the pixels covered by that step.
    const float covered =
        camera->WorldToScreenPoint(point + view.up * step).y - camera->WorldToScreenPoint(point).y;
    EXPECT_NEAR(view.PixelsPerUnitAt(point, kHeight), covered / step, 0.05f);
    EXPECT_EQ(view.PixelsPerUnitAt(view.position - view.forward, kHeight), 0.0f);  // behind
}

INSTANTIATE_TEST_SUITE_P(Cameras, CameraViewTest,
                         ::testing::Values(ViewCase{"Perspective", false}, ViewCase{"Orthographic", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace render

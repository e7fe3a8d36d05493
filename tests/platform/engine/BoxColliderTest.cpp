/*
 * Checks the world-space bounds of a box collider under various transforms, its defaults, and that
 * changes to a collider raise a class-wide count. Both parameterised suites work from tables. The
 * first places a parent and a child, then compares the corners of the bounds with values worked by
 * hand; the second applies one change and compares the count before and after it.
 */
#include "platform/engine/BoxCollider.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/platform/engine/EngineFixture.h"

namespace engine::testing {
namespace {

using math::Quaternion;
using math::Vector3;

struct Pose {
    Vector3 position = Vector3::zero();
    Vector3 eulerDegrees = Vector3::zero();
    Vector3 scale = Vector3::one();
};

struct BoundsCase {
    std::string name;
    Pose parent;
    Pose object;
    Vector3 center;
    Vector3 size;
    Vector3 expectedMin;
    Vector3 expectedMax;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const BoundsCase& c, std::ostream* os) { *os << c.name; }

// Compares each coordinate with an absolute tolerance, because turning by angles such as 45 or 90
// degrees leaves small rounding errors.
MATCHER_P(Near, expected, "") {
    constexpr float kTolerance = 1e-4f;
    return std::fabs(arg.x - expected.x) < kTolerance && std::fabs(arg.y - expected.y) < kTolerance &&
           std::fabs(arg.z - expected.z) < kTolerance;
}

// Sets local values, so a child's pose is relative to its parent.
void Place(Transform& transform, const Pose& pose) {
    transform.setLocalPosition(pose.position);
    transform.setLocalRotation(Quaternion::Euler(pose.eulerDegrees));
    transform.setLocalScale(pose.scale);
}

// EngineTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class BoxColliderBoundsTest : public EngineTest, public ::testing::WithParamInterface<BoundsCase> {};

TEST_P(BoxColliderBoundsTest, EnclosesTheBoxInWorldSpace) {
    const BoundsCase& c = GetParam();
    SceneObject& parent = Create("parent");
    SceneObject& object = Create("box", &parent);
    Place(parent.transform(), c.parent);
    Place(object.transform(), c.object);
    BoxCollider& box = object.AddComponent<BoxCollider>();
    box.setCenter(c.center);
    box.setSize(c.size);

    const math::Bounds bounds = box.bounds();

    EXPECT_THAT(bounds.min(), Near(c.expectedMin));
    EXPECT_THAT(bounds.max(), Near(c.expectedMax));
}

// A corner at x = 1, z = 1 lies sqrt(1 + 1) from the y axis, so a turn of 45 degrees puts it this
// far out along x or z.
const float kRoot2 = std::sqrt(2.0f);

// In ScaledWithOffsetCentre the centre (1, 0, 0) scales to (2, 0, 0) and moves to (2, 5, 0); the
// half size is (1, 1.5, 2), so x runs from 1 to 3. Mirrored puts the centre at x = -2, and min
// must still lie below max: -3 to -1. In UnderAParent the child's position ends at (10, 0, -2);
// its z size of 3 lies along world x and doubles to 6, giving 7 to 13.
INSTANTIATE_TEST_SUITE_P(
    Transforms, BoxColliderBoundsTest,
    ::testing::Values(
        BoundsCase{"Identity", {}, {}, {}, {1, 1, 1}, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        BoundsCase{"Translated", {}, {.position = {1, 2, 3}}, {}, {2, 4, 6}, {0, 0, 0}, {2, 4, 6}},
        BoundsCase{"ScaledWithOffsetCentre",
                   {},
                   {.position = {0, 5, 0}, .scale = {2, 3, 4}},
                   {1, 0, 0},
                   {1, 1, 1},
                   {1, 3.5f, -2},
                   {3, 6.5f, 2}},
        BoundsCase{"Mirrored",
                   {},
                   {.scale = {-2, 1, 1}},
                   {1, 0, 0},
                   {1, 1, 1},
                   {-3, -0.5f, -0.5f},
                   {-1, 0.5f, 0.5f}},
        BoundsCase{"Rotated45AboutY",
                   {},
                   {.eulerDegrees = {0, 45, 0}},
                   {},
                   {2, 2, 2},
                   {-kRoot2, -1, -kRoot2},
                   {kRoot2, 1, kRoot2}},
        // The parent scales by 2, turns x into −z and moves by 10 in x.
        BoundsCase{"UnderAParent",
                   {{10, 0, 0}, {0, 90, 0}, {2, 2, 2}},
                   {.position = {1, 0, 0}},
                   {},
                   {1, 2, 3},
                   {7, -2, -3},
                   {13, 2, -1}}),
    [](const ::testing::TestParamInfo<BoundsCase>& info) { return info.param.name; });

class BoxColliderTest : public EngineTest {};

TEST_F(BoxColliderTest, DefaultsToAnEnabledUnitBox) {
    const BoxCollider& box = Create("box").AddComponent<BoxCollider>();
    EXPECT_TRUE(box.enabled());
    EXPECT_EQ(box.center(), Vector3::zero());
    EXPECT_EQ(box.size(), Vector3::one());
}

struct ColliderChange {
    std::string name;
    std::function<void(SceneObject&, BoxCollider&)> change;
};

void PrintTo(const ColliderChange& c, std::ostream* os) { *os << c.name; }

class ColliderChangeTest : public EngineTest, public ::testing::WithParamInterface<ColliderChange> {};

TEST_P(ColliderChangeTest, GrowsTheCountOfColliderChanges) {
    SceneObject& object = Create("box");
    BoxCollider& box = object.AddComponent<BoxCollider>();
    // Read after the setup, since adding the first collider counts as a change too, as the Added
    // case shows.
    const std::uint64_t before = Collider::changeCount();
    GetParam().change(object, box);
    // Growth is enough: one change may raise the count by more than one.
    EXPECT_GT(Collider::changeCount(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ColliderChangeTest,
    ::testing::Values(ColliderChange{"Added",
                                     [](SceneObject& o, BoxCollider&) { o.AddComponent<BoxCollider>(); }},
                      ColliderChange{"Disabled", [](SceneObject&, BoxCollider& b) { b.setEnabled(false); }},
                      ColliderChange{"Recentred",
                                     [](SceneObject&, BoxCollider& b) {
                                         // Differs from the default centre of zero, so the setter
                                         // makes a real change.
                                         b.setCenter({0, 1, 0});
                                     }},
                      ColliderChange{"Resized",
                                     [](SceneObject&, BoxCollider& b) {
                                         b.setSize({2, 1, 1});
                                     }}),
    [](const ::testing::TestParamInfo<ColliderChange>& info) { return info.param.name; });

}  // namespace
}  // namespace engine::testing

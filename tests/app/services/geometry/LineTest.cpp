/*
 * Checks that a Line component has its default end points as soon as it is added, and that Reset
 * restores them.
 */
#include "app/services/geometry/Line.h"

#include <gtest/gtest.h>

#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"

namespace tessera {
namespace {

using math::Vector3;

TEST(LineTest, AddedAndResetItRunsFromTheOriginToOneOneZero) {
    engine::ManualClock clock;
    engine::Host host{clock};
    Line& line = host.CreateObject("Line").AddComponent<Line>();
    EXPECT_EQ(line.P0, (Vector3{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(line.P1, (Vector3{1.0f, 1.0f, 0.0f}));

    // Both ends are moved off their defaults first; otherwise Reset could do nothing and still
    // pass.
    line.P0 = {5.0f, 6.0f, 7.0f};
    line.P1 = {-1.0f, 2.0f, 3.0f};
    line.Reset();
    EXPECT_EQ(line.P0, (Vector3{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(line.P1, (Vector3{1.0f, 1.0f, 0.0f}));
}

}  // namespace
}  // namespace tessera

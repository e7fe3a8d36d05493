#include <vector>

#include "tests/platform/physics/PhysicsFixture.h"

namespace physics::testing {
namespace {

using math::Vector3;

class PhysicsWorldStepTest : public PhysicsTest {};

// Bodies flying side by side, each with its own drags: over a second each keeps (1 - drag) of its
// speed and (1 - angular drag) of its spin, whatever the bodies stepped before it have.
TEST_F(PhysicsWorldStepTest, EachBodyIsSlowedByItsOwnDrag) {
    struct Drags {
        float linear;
        float angular;
    };
    const std::vector<Drags> cases = {{0.0f, 0.0f}, {0.5f, 0.05f}, {0.5f, 0.5f}, {0.2f, 0.0f},
                                      {0.0f, 0.3f}, {0.5f, 0.5f},  {1.0f, 1.0f}};
    const Vector3 velocity{4.0f, 0.0f, 0.0f};
    const Vector3 spin{0.0f, 3.0f, 0.0f};
    std::vector<Rigidbody*> bodies;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        Rigidbody& body = Box({0.0f, 20.0f, 5.0f * static_cast<float>(i)});
        body.setUseGravity(false);
        body.setDrag(cases[i].linear);
        body.setAngularDrag(cases[i].angular);
        body.setVelocity(velocity);
        body.setAngularVelocity(spin);
        bodies.push_back(&body);
    }
    RunSeconds(1);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(bodies[i]->velocity().x, velocity.x * (1.0f - cases[i].linear), 1e-3f);
        EXPECT_NEAR(bodies[i]->angularVelocity().y, spin.y * (1.0f - cases[i].angular), 1e-3f);
    }
}

// A box thrown down at the ground lands on it and comes to rest there, however far it moves in a step
// (up to most of the ground's thickness): it meets the ground in the step in which they first overlap.
class FastLandingTest : public PhysicsTest, public ::testing::WithParamInterface<float> {};

TEST_P(FastLandingTest, BoxThrownDownComesToRestOnTheGround) {
    Rigidbody& box = Box({0.0f, 3.0f, 0.0f});
    box.setVelocity({0.0f, -GetParam(), 0.0f});
    RunSeconds(2);
    EXPECT_NEAR(box.position().y, 0.5f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(MetresPerSecond, FastLandingTest, ::testing::Values(5.0f, 20.0f, 40.0f));

}  // namespace
}  // namespace physics::testing

/*
 * Checks when a body takes part in the simulation: from being added to an active object in a world
 * until it is disabled, its object is destroyed or the world goes away. The fixture's tests use
 * its world and ground, while the last two tests build their own host, since they need control
 * over when a world exists. The state is read from isSimulated, the world's body count and whether
 * the body moves.
 */
#include <optional>
#include <stdexcept>

#include "tests/platform/physics/PhysicsFixture.h"

namespace physics::testing {
namespace {

using ::testing::HasSubstr;

class BodyLifetimeTest : public PhysicsTest {};

TEST_F(BodyLifetimeTest, BodyOfADestroyedObjectLeavesTheWorld) {
    Rigidbody& first = Box({0.0f, 0.5f, 0.0f});
    Box({3.0f, 0.5f, 0.0f});
    engine::SceneObject& parent = Create("parent");
    // A child box, so that destroying its parent has to take a body out of the world as well.
    Box({-3.0f, 0.5f, 0.0f}).transform().SetParent(&parent.transform());
    ASSERT_EQ(world.bodyCount(), 4);  // with the ground

    host.Destroy(first.sceneObject());
    host.Destroy(parent);
    host.runFrames(1);
    // The ground and the box at x = 3.
    EXPECT_EQ(world.bodyCount(), 2);
    host.runFrames(10);  // the world steps the one left
}

TEST_F(BodyLifetimeTest, InactiveObjectOrDisabledBodyIsNotSimulated) {
    Rigidbody& body = Box({0.0f, 5.0f, 0.0f});
    body.sceneObject().SetActive(false);
    EXPECT_FALSE(body.isSimulated());
    RunSeconds(1);
    // Compared exactly, because even one step of gravity would change the height.
    EXPECT_EQ(body.position().y, 5.0f);

    body.sceneObject().SetActive(true);
    body.setEnabled(false);
    RunSeconds(1);
    EXPECT_EQ(body.position().y, 5.0f);

    body.setEnabled(true);
    EXPECT_TRUE(body.isSimulated());
    RunSeconds(1);
    // The fall of 4.5 to the resting height takes about 0.96 s.
    EXPECT_LT(body.position().y, 1.0f);
}

TEST_F(BodyLifetimeTest, BodyBuiltByAResourceFactoryJoinsOnceBuilt) {
    host.resources().Register("Debris", [](engine::SceneObject& root) {
        root.AddComponent<engine::BoxCollider>();
        Rigidbody& body = root.AddComponent<Rigidbody>();
        // The body is still outside the simulation here, so the position set after it was added is
        // in place before its first step.
        EXPECT_FALSE(body.isSimulated());
        body.transform().setPosition({0.0f, 4.0f, 0.0f});
    });
    engine::SceneObject* debris = host.Instantiate(*host.resources().Load("Debris"));
    ASSERT_NE(debris, nullptr);
    EXPECT_TRUE(debris->GetComponent<Rigidbody>()->isSimulated());
    RunSeconds(3);
    EXPECT_NEAR(debris->transform().position().y, 0.5f, 0.01f);
}

TEST(BodyWithoutWorldTest, IsLoggedAndNotSimulated) {
    engine::ManualClock clock;
    engine::Host host{clock};
    host.console().setCapturing(true);
    // An optional lets the test end the world while the host and its objects live on.
    std::optional<PhysicsWorld> world(std::in_place, host);
    engine::SceneObject& early = host.CreateObject("early");
    Rigidbody& body = early.AddComponent<Rigidbody>();
    ASSERT_TRUE(body.isSimulated());

    world.reset();  // before the objects: the bodies stay, unsimulated
    EXPECT_FALSE(body.isSimulated());
    host.CreateObject("late").AddComponent<Rigidbody>();
    host.runFrames(5);
    host.Destroy(early);
    host.runFrames(1);

    // One message for 'late' despite five frames, and none for 'early', which had a world when it
    // was added.
    ASSERT_EQ(host.console().captured().size(), 1u);
    EXPECT_THAT(host.console().captured()[0].text,
                HasSubstr("Physics body of 'late': not simulated: there is no physics world"));
}

TEST(PhysicsWorldTest, SecondWorldIsRefused) {
    engine::ManualClock clock;
    engine::Host host{clock};
    PhysicsWorld world{host};
    EXPECT_THROW(PhysicsWorld{host}, std::logic_error);
    // The failed construction must leave the first world as the current one.
    EXPECT_EQ(PhysicsWorld::current(), &world);
}

}  // namespace
}  // namespace physics::testing

/*
 * Checks how a rigid body moves, rests, sleeps and reacts to changes made from code. Most tests
 * place boxes above or on the fixture's ground, change something, run whole seconds of host frames
 * and compare the pose with a value worked out by hand. The force mode test steps the world
 * directly, since it needs exactly one step at a time. The ground's top is at height 0, so a box
 * lying flat rests with its centre at half its height. Wrong input is checked through the messages
 * that Errors returns.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <string>

#include "tests/platform/physics/PhysicsFixture.h"

namespace physics::testing {
namespace {

using math::Quaternion;
using math::Vector3;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// Length of a fixed step in seconds, 50 to a second. Frames come 60 to a second, so a frame count
// is not a step count: 12 frames hold about 10 steps.
constexpr float kStep = 0.02f;

// Compares each axis on its own. A NaN component never matches, because comparisons with NaN are
// false.
MATCHER_P2(NearVector, expected, tolerance, "") {
    return std::fabs(arg.x - expected.x) <= tolerance && std::fabs(arg.y - expected.y) <= tolerance &&
           std::fabs(arg.z - expected.z) <= tolerance;
}

class RigidbodyTest : public PhysicsTest {};

// A debris piece: a unit collider scaled down on its object, as the stack's debris is.
struct RestCase {
    const char* name;
    Vector3 colliderSize;
    float scale;
    Vector3 startVelocity;
    Vector3 startAngles;
};

class RestingTest : public PhysicsTest, public ::testing::WithParamInterface<RestCase> {};

TEST_P(RestingTest, ReleasedPieceFallsAndComesToRestOnTheGround) {
    const RestCase& c = GetParam();
    Rigidbody& piece = Box({0.0f, 2.0f, 0.0f}, c.colliderSize);
    // Scale, rotation and velocity are set after the body was added, so it has to pick them up
    // before its first step.
    piece.transform().setLocalScale(Vector3::one() * c.scale);
    piece.transform().setRotation(Quaternion::Euler(c.startAngles));
    piece.setVelocity(c.startVelocity);

    // At 50 m/s a piece climbs for 50 / 9.81, about 5.1 s, and falls for as long; the rest of the
    // time is for settling and falling asleep.
    RunSeconds(16);  // the fastest piece is back down after 10 s

    // The scale applies to the collider too: 1 × 0.2 × 0.5 puts the centre of SmallDebris at 0.1.
    // For FlatTiltedBox 0.2 is right only once its tilt is gone.
    const float halfHeight = c.colliderSize.y * c.scale * 0.5f;
    EXPECT_NEAR(piece.transform().position().y, halfHeight, 0.01f);
    EXPECT_THAT(piece.velocity(), NearVector(Vector3::zero(), 0.01f));
    EXPECT_TRUE(piece.IsSleeping());
}

// The last argument names each case after its name field, which must therefore be unique and free
// of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Pieces, RestingTest,
    ::testing::Values(RestCase{"UnitBox", Vector3::one(), 1.0f, {}, {}},
                      RestCase{"SmallDebris", Vector3::one(), 0.2f, {0.0f, 8.0f, 0.0f}, {}},
                      RestCase{"TinyDebris", Vector3::one(), 0.1f, {0.0f, 25.0f, 0.0f}, {}},
                      RestCase{"FastestDebris", Vector3::one(), 0.1f, {0.0f, 50.0f, 0.0f}, {}},
                      RestCase{"FlatTiltedBox", {2.0f, 0.4f, 2.0f}, 1.0f, {}, {8.0f, 0.0f, 5.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RigidbodyTest, GravityAcceleratesAFreeBodyOverTheHostsFixedSteps) {
    Rigidbody& body = Box({0.0f, 50.0f, 0.0f});
    RunSeconds(1);  // 50 steps
    EXPECT_THAT(body.velocity(), NearVector(Vector3{0.0f, -9.81f, 0.0f}, 1e-3f));
    // Semi-implicit Euler: each step adds g·dt to the velocity, then moves by it.
    EXPECT_NEAR(body.position().y, 50.0f - 9.81f * kStep * kStep * (50.0f * 51.0f / 2.0f), 1e-3f);
}

TEST_F(RigidbodyTest, BodiesWithoutGravityOrKinematicDoNotFall) {
    Rigidbody& floating = Box({-3.0f, 5.0f, 0.0f});
    floating.setUseGravity(false);
    Rigidbody& kinematic = Box({3.0f, 5.0f, 0.0f});
    kinematic.setKinematic(true);
    RunSeconds(1);
    EXPECT_EQ(floating.position(), (Vector3{-3.0f, 5.0f, 0.0f}));
    EXPECT_EQ(kinematic.position(), (Vector3{3.0f, 5.0f, 0.0f}));
    // A kinematic body must ignore even a velocity change, which does not depend on mass.
    kinematic.AddForce({0.0f, 100.0f, 0.0f}, ForceMode::VelocityChange);
    RunSeconds(1);
    EXPECT_EQ(kinematic.position(), (Vector3{3.0f, 5.0f, 0.0f}));
}

struct ModeCase {
    const char* name;
    ForceMode mode;
    float linearAfterOneStep;   // of a 2 kg body pushed with 4
    // The inertia of a cube about an axis through its centre is mass × side² / 6, here 3 / 6 =
    // 0.5.
    float angularAfterOneStep;  // of a unit cube of 3 kg (inertia 0.5) turned with 2
};

class ForceModeTest : public PhysicsTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ForceModeTest, ForcesAndTorquesChangeVelocityAsTheirModeSays) {
    const ModeCase& c = GetParam();
    Rigidbody& pushed = Box({-5.0f, 20.0f, 0.0f});
    Rigidbody& turned = Box({5.0f, 20.0f, 0.0f});
    for (Rigidbody* body : {&pushed, &turned}) {
        body->setUseGravity(false);
        // A new body has an angular drag of 0.05, which would lower the expected spin.
        body->setAngularDrag(0.0f);
    }
    pushed.setMass(2.0f);
    turned.setMass(3.0f);

    pushed.AddForce({4.0f, 0.0f, 0.0f}, c.mode);
    turned.AddTorque({0.0f, 2.0f, 0.0f}, c.mode);
    world.Step(kStep);
    EXPECT_THAT(pushed.velocity(), NearVector(Vector3{c.linearAfterOneStep, 0.0f, 0.0f}, 1e-5f));
    EXPECT_THAT(turned.angularVelocity(), NearVector(Vector3{0.0f, c.angularAfterOneStep, 0.0f}, 1e-5f));

    world.Step(kStep);  // a force lasts one step; a change stays
    // A force carried over into this step would double the speed of the Force case from 0.04 to
    // 0.08.
    EXPECT_THAT(pushed.velocity(), NearVector(Vector3{c.linearAfterOneStep, 0.0f, 0.0f}, 1e-5f));
    EXPECT_THAT(turned.angularVelocity(), NearVector(Vector3{0.0f, c.angularAfterOneStep, 0.0f}, 1e-5f));
}

// Force divides by mass or inertia and multiplies by the step, 4 / 2 · 0.02 = 0.04. Acceleration
// leaves out the mass, Impulse leaves out the time, and VelocityChange leaves out both.
INSTANTIATE_TEST_SUITE_P(
    Modes, ForceModeTest,
    ::testing::Values(ModeCase{"Force", ForceMode::Force, 4.0f / 2.0f * kStep, 2.0f / 0.5f * kStep},
                      ModeCase{"Acceleration", ForceMode::Acceleration, 4.0f * kStep, 2.0f * kStep},
                      ModeCase{"Impulse", ForceMode::Impulse, 4.0f / 2.0f, 2.0f / 0.5f},
                      ModeCase{"VelocityChange", ForceMode::VelocityChange, 4.0f, 2.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RigidbodyTest, KinematicPieceReleasedWithAVelocityChangeFliesThenFalls) {
    Rigidbody& piece = Box({0.0f, 1.0f, 0.0f});
    piece.setKinematic(true);
    RunSeconds(1);
    piece.setKinematic(false);
    piece.AddForce({2.0f, 5.0f, 0.0f}, ForceMode::VelocityChange);
    piece.AddTorque({-3.0f, 0.0f, 1.0f}, ForceMode::VelocityChange);
    // Read before a step has run, so the velocity change has to show at once.
    EXPECT_THAT(piece.velocity(), NearVector(Vector3{2.0f, 5.0f, 0.0f}, 1e-6f));
    // A quarter of a second: about 1.25 up less 0.3 of fall, and about 0.5 sideways.
    host.runFrames(15);
    EXPECT_GT(piece.position().y, 1.5f);
    EXPECT_GT(piece.position().x, 0.4f);
    RunSeconds(5);
    EXPECT_LT(piece.position().y, 0.51f);
}

TEST_F(RigidbodyTest, PoseSetFromCodeMovesTheBody) {
    Rigidbody& resting = Box({0.0f, 0.5f, 0.0f});
    Rigidbody& kinematic = Box({5.0f, 3.0f, 0.0f});
    kinematic.setKinematic(true);
    RunSeconds(3);
    // The body must be asleep here, or the test would not show that a new pose wakes it.
    ASSERT_TRUE(resting.IsSleeping());

    // The two ways to move a body from code: through its object's transform and through the body
    // itself.
    resting.transform().setPosition({0.0f, 4.0f, 0.0f});
    kinematic.setPosition({6.0f, 3.0f, 0.0f});
    host.runFrames(3);
    EXPECT_FALSE(resting.IsSleeping());
    EXPECT_LT(resting.position().y, 4.0f);
    // Three frames hold at most three steps, a fall of about 0.02, so the body has started from
    // the new height and not jumped elsewhere.
    EXPECT_GT(resting.position().y, 3.5f);
    EXPECT_EQ(kinematic.position(), (Vector3{6.0f, 3.0f, 0.0f}));
    RunSeconds(3);
    EXPECT_NEAR(resting.position().y, 0.5f, 0.01f);
}

TEST_F(RigidbodyTest, MovingKinematicBodyPushesDynamicOnes) {
    Rigidbody& pusher = Box({-2.0f, 0.5f, 0.0f});
    pusher.setKinematic(true);
    Rigidbody& pushed = Box({0.0f, 0.5f, 0.0f});
    for (int frame = 0; frame < 60; ++frame) {
        // 0.05 a frame for 60 frames takes the pusher from x = -2 to 1. Its front face ends at
        // 1.5, so a box pushed ahead of it has its centre near 2 or beyond.
        pusher.setPosition(pusher.position() + Vector3{0.05f, 0.0f, 0.0f});
        host.runFrames(1);
    }
    EXPECT_GT(pushed.position().x, 1.0f);
}

TEST_F(RigidbodyTest, ColliderAddedAfterTheBodyShapesIt) {
    engine::SceneObject& bar = Create("bar");
    bar.transform().setPosition({0.0f, 3.0f, 0.0f});
    Rigidbody& body = bar.AddComponent<Rigidbody>();
    body.setVelocity({0.0f, -1.0f, 0.0f});
    body.setAngularVelocity({0.0f, -1.0f, 4.0f});
    // The body already exists and has its velocities when the collider arrives, so its shape has
    // to be taken up afterwards. Lying on a long side the bar is 0.5 high, which gives the 0.25
    // below.
    bar.AddComponent<engine::BoxCollider>().setSize({2.0f, 0.5f, 0.5f});
    RunSeconds(6);
    EXPECT_NEAR(body.position().y, 0.25f, 0.01f);
}

TEST_F(RigidbodyTest, OffCentreColliderRestsOnTheGroundAndTurnsAboutItsCentre) {
    engine::SceneObject& object = Create("offset");
    object.transform().setPosition({0.0f, 3.0f, 0.0f});
    object.AddComponent<engine::BoxCollider>().setCenter({0.0f, 1.0f, 0.0f});
    Rigidbody& body = object.AddComponent<Rigidbody>();
    RunSeconds(4);
    // The collider's centre is 1 above the object's origin. It rests at 0.5, which leaves the
    // origin at -0.5.
    EXPECT_THAT(body.position(), NearVector(Vector3{0.0f, -0.5f, 0.0f}, 0.01f));

    body.setUseGravity(false);
    body.setAngularDrag(0.0f);
    body.setPosition({0.0f, 10.0f, 0.0f});
    body.setAngularVelocity({0.0f, 0.0f, 3.14159265f});  // half a turn in a second
    RunSeconds(1);
    // The collider's centre starts at 11 and stays there while the origin swings from 1 below it
    // to 1 above it, at 12. Turning about the origin would leave the position at 10.
    EXPECT_THAT(body.position(), NearVector(Vector3{0.0f, 12.0f, 0.0f}, 0.02f));
}

// The health bar hides by scaling to nothing, and may carry a body then.
TEST_F(RigidbodyTest, BodyScaledToNothingStillLandsOnTheGround) {
    Rigidbody& bar = Box({0.0f, 2.0f, 0.0f});
    bar.setAngularVelocity({0.0f, -1.0f, 4.0f});
    bar.transform().setLocalScale(Vector3::zero());
    RunSeconds(4);
    EXPECT_NEAR(bar.position().y, 0.0f, 0.05f);  // a point, held at the surface
    // A box without size has no inertia, and dividing by that would spoil the rotation with values
    // that are not finite.
    const Quaternion rotation = bar.rotation();
    EXPECT_TRUE(std::isfinite(rotation.x) && std::isfinite(rotation.y) && std::isfinite(rotation.z) &&
                std::isfinite(rotation.w));
    EXPECT_THAT(Errors(), ::testing::IsEmpty());
}

TEST_F(RigidbodyTest, DisabledColliderLetsTheBodyFallThroughTheGround) {
    Rigidbody& hand = Box({0.0f, 0.5f, 0.0f});
    RunSeconds(1);
    EXPECT_NEAR(hand.position().y, 0.5f, 0.01f);
    hand.sceneObject().GetComponent<engine::BoxCollider>()->setEnabled(false);
    RunSeconds(1);
    // A free fall of one second covers about 4.9 and would end near -4.4.
    EXPECT_LT(hand.position().y, -3.0f);
}

TEST_F(RigidbodyTest, FirstEnabledOfTwoCollidersShapesTheBody) {
    Rigidbody& body = Box({0.0f, 1.0f, 0.0f}, {1.0f, 2.0f, 1.0f});
    // Taken while the object has a single collider, so it is certain to be the tall one.
    auto& tall = *body.sceneObject().GetComponent<engine::BoxCollider>();
    RunSeconds(1);
    body.sceneObject().AddComponent<engine::BoxCollider>().setSize({1.0f, 0.5f, 1.0f});
    RunSeconds(1);
    // The second collider must change nothing while the first is enabled.
    EXPECT_NEAR(body.position().y, 1.0f, 0.01f);
    tall.setEnabled(false);
    RunSeconds(1);
    EXPECT_NEAR(body.position().y, 0.25f, 0.01f);
    tall.setEnabled(true);
    // The tall shape comes back around a centre at 0.25 and reaches 0.75 into the ground, so the
    // body gets longer to be pushed out.
    RunSeconds(2);
    EXPECT_NEAR(body.position().y, 1.0f, 0.01f);
}

// A unit box asleep on the ground below a holder at the origin, changed from code.
struct RestingBox {
    engine::Transform& holder;
    engine::Transform& box;
    engine::BoxCollider& collider;
    engine::Transform& otherHolder;  // at x = -3
};

struct RestingBoxChange {
    const char* name;
    std::function<void(RestingBox&)> change;
    // Expected position of the body's origin in the world, not relative to its holder.
    Vector3 restsAt;
};

// GoogleTest calls this to print the parameter; otherwise it would print the raw bytes of the
// struct.
void PrintTo(const RestingBoxChange& c, std::ostream* os) { *os << c.name; }

class RestingBoxChangeTest : public PhysicsTest, public ::testing::WithParamInterface<RestingBoxChange> {};

TEST_P(RestingBoxChangeTest, BodyFollowsTheChange) {
    engine::SceneObject& holder = Create("holder");
    engine::SceneObject& box = Create("box", &holder);
    box.transform().setLocalPosition({0.0f, 0.5f, 0.0f});
    // Braced initialisers are evaluated from left to right, so the collider is added here, before
    // the body below.
    RestingBox resting{holder.transform(), box.transform(), box.AddComponent<engine::BoxCollider>(),
                       Create("other holder").transform()};
    resting.otherHolder.setPosition({-3.0f, 0.0f, 0.0f});
    Rigidbody& body = box.AddComponent<Rigidbody>();
    RunSeconds(3);
    // No step is moving the body any more, so the change itself has to reach it and wake it where
    // needed.
    ASSERT_TRUE(body.IsSleeping());

    GetParam().change(resting);
    RunSeconds(3);
    EXPECT_THAT(body.position(), NearVector(GetParam().restsAt, 0.01f));
}

// In the last case the false passed to SetParent keeps the local position, so (0, 0.5, 0) under
// the holder at x = -3 becomes (-3, 0.5, 0).
INSTANTIATE_TEST_SUITE_P(
    Changes, RestingBoxChangeTest,
    ::testing::Values(RestingBoxChange{"ColliderResized",
                                       [](RestingBox& r) {
                                           r.collider.setSize({1.0f, 3.0f, 1.0f});
                                       },
                                       {0.0f, 1.5f, 0.0f}},
                      RestingBoxChange{"ColliderMovedUp",
                                       [](RestingBox& r) {
                                           r.collider.setCenter({0.0f, 1.0f, 0.0f});
                                       },
                                       {0.0f, -0.5f, 0.0f}},
                      RestingBoxChange{"HolderStretched",
                                       [](RestingBox& r) {
                                           // The scale acts twice: the box becomes 3 high, and its
                                           // local height of 0.5 becomes 1.5, which is already
                                           // where it rests.
                                           r.holder.setLocalScale({1.0f, 3.0f, 1.0f});
                                       },
                                       {0.0f, 1.5f, 0.0f}},
                      RestingBoxChange{"HolderMoved",
                                       [](RestingBox& r) {
                                           r.holder.setLocalPosition({3.0f, 0.0f, 0.0f});
                                       },
                                       {3.0f, 0.5f, 0.0f}},
                      RestingBoxChange{"BoxMovedUnderAnotherHolder",
                                       [](RestingBox& r) { r.box.SetParent(&r.otherHolder, false); },
                                       {-3.0f, 0.5f, 0.0f}}),
    [](const ::testing::TestParamInfo<RestingBoxChange>& info) { return std::string(info.param.name); });

TEST_F(RigidbodyTest, FallingBodyTakesTheScaleItsHolderIsGivenOnTheWay) {
    engine::SceneObject& holder = Create("holder");
    engine::SceneObject& box = Create("box", &holder);
    box.transform().setLocalPosition({0.0f, 2.0f, 0.0f});
    box.AddComponent<engine::BoxCollider>();
    Rigidbody& body = box.AddComponent<Rigidbody>();
    host.runFrames(12);  // placed by its own steps since
    ASSERT_FALSE(body.IsSleeping());

    // The unit box is now 3 high and must rest at 1.5; a body that kept its old shape would settle
    // at 0.5.
    holder.transform().setLocalScale({1.0f, 3.0f, 1.0f});
    RunSeconds(4);
    EXPECT_NEAR(body.position().y, 1.5f, 0.01f);
}

TEST_F(RigidbodyTest, SleepingBodyWakesWhenPushed) {
    Rigidbody& body = Box({0.0f, 0.5f, 0.0f});
    body.Sleep();
    EXPECT_TRUE(body.IsSleeping());
    body.AddForce({0.0f, 5.0f, 0.0f}, ForceMode::VelocityChange);
    // Awake from the push itself, before a step has run.
    EXPECT_FALSE(body.IsSleeping());
    // A tenth of a second at 5 m/s raises the box by about 0.44, well past the 0.6 checked below.
    host.runFrames(6);
    EXPECT_GT(body.position().y, 0.6f);
}

// A long bar spinning about an axis that is none of its principal axes would tumble under
// gyroscopic forces.
TEST_F(RigidbodyTest, FreeBodyKeepsTheSpinItWasGiven) {
    // Three different sides give three different inertias, and the spin below has a part along
    // each axis.
    Rigidbody& bar = Box({0.0f, 20.0f, 0.0f}, {3.0f, 0.2f, 0.5f});
    bar.setUseGravity(false);
    bar.setAngularDrag(0.0f);
    const Vector3 spin{2.0f, 5.0f, 1.0f};
    bar.setAngularVelocity(spin);
    RunSeconds(1);
    EXPECT_THAT(bar.angularVelocity(), NearVector(spin, 1e-4f));
}

TEST_F(RigidbodyTest, DragSlowsTheBodyEachSecond) {
    Rigidbody& body = Box({0.0f, 20.0f, 0.0f});
    body.setUseGravity(false);
    body.setDrag(0.5f);
    body.setVelocity({4.0f, 0.0f, 0.0f});
    RunSeconds(1);
    // Drag is the share of speed lost in a second, 4 · (1 - 0.5) = 2. As a decay rate it would
    // give 4 · e^-0.5, about 2.43.
    EXPECT_NEAR(body.velocity().x, 2.0f, 1e-3f);
}

TEST_F(RigidbodyTest, BadValuesAreLoggedAndIgnored) {
    Rigidbody& body = Box({0.0f, 20.0f, 0.0f}, Vector3::one(), "piece");
    body.setUseGravity(false);
    body.setVelocity({1.0f, 0.0f, 0.0f});
    body.setMass(0.0f);
    body.setMass(-2.0f);
    body.setMass(kNaN);
    body.setDrag(1.5f);
    body.setAngularDrag(-0.1f);
    body.AddForce({kNaN, 0.0f, 0.0f});
    body.AddTorque({0.0f, std::numeric_limits<float>::infinity(), 0.0f}, ForceMode::Impulse);
    body.setVelocity({kNaN, kNaN, kNaN});
    world.setGravity({0.0f, kNaN, 0.0f});
    // Steps run after the bad calls, so a bad value that was stored would reach the velocities
    // checked below.
    host.runFrames(3);

    EXPECT_EQ(body.mass(), 1.0f);
    EXPECT_EQ(body.drag(), 0.0f);
    EXPECT_FLOAT_EQ(body.angularDrag(), 0.05f);
    EXPECT_THAT(body.velocity(), NearVector(Vector3{1.0f, 0.0f, 0.0f}, 1e-6f));
    EXPECT_THAT(body.angularVelocity(), NearVector(Vector3::zero(), 1e-6f));
    EXPECT_EQ(world.gravity(), PhysicsWorld::kDefaultGravity);
    const auto errors = Errors();
    // One message for each bad call, in call order: 0 to 2 for the mass, 3 and 4 for the drags, 5
    // the force, 6 the torque, 7 the velocity and 8 the gravity.
    ASSERT_EQ(errors.size(), 9u);
    EXPECT_THAT(errors[0], HasSubstr("'piece': the mass must be greater than 0"));
    EXPECT_THAT(errors[3], HasSubstr("a drag must lie between 0 and 1"));
    EXPECT_THAT(errors[5], HasSubstr("ignored a force that is not finite"));
    EXPECT_THAT(errors[8], HasSubstr("ignored a gravity that is not finite"));
}

TEST_F(RigidbodyTest, NonFinitePoseFromCodeLeavesTheBodyWhereItWas) {
    Rigidbody& body = Box({0.0f, 0.5f, 0.0f}, Vector3::one(), "piece");
    RunSeconds(1);
    body.transform().setPosition({kNaN, 0.5f, 0.0f});
    RunSeconds(1);
    body.transform().setPosition({1.0f, 0.5f, 0.0f});
    RunSeconds(1);
    EXPECT_THAT(body.position(), NearVector(Vector3{1.0f, 0.5f, 0.0f}, 0.01f));
    // A single message, although the bad position was there for a whole second of steps. The
    // finite position set afterwards is taken up again.
    EXPECT_THAT(Errors(), ElementsAre(HasSubstr("'piece': its object's position or rotation is not finite")));
}

}  // namespace
}  // namespace physics::testing

/*
 * Drives DamageModel and SlicerController through real mesh cuts: a hit asks the slicer for a cut,
 * the result is queued, and a later frame swaps the cut object for children whose names add _neg
 * and _pos. A hit of 0 splits the block upright in one cut, while a positive hit cuts across it
 * and then splits the top after a delay. The tests therefore wait for a running total of
 * handed-over results before they look at the pieces. Other cases take the target away, or make
 * the plane miss, at different points along that path.
 */
#include "game/planks/DamageModel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/planks/SimpleObjectSlicer.h"
#include "game/planks/SlicerController.h"
#include "platform/engine/Random.h"
#include "platform/mesh/MeshFilter.h"
#include "platform/mesh/Primitives.h"
#include "platform/mesh/Sliceable.h"
#include "platform/physics/Rigidbody.h"
#include "tests/game/planks/PlanksFixture.h"

namespace tessera {
namespace {

using engine::SceneObject;
using math::Vector3;

// Spans -1 to 1 on each axis, so in a model placed at height 1 it stands from 0 to 2.
std::shared_ptr<const mesh::Mesh> Cube2() {
    return std::make_shared<const mesh::Mesh>(mesh::primitives::Box({2, 2, 2}));
}

// The world box of an object's mesh, for objects that are not turned or scaled.
math::Bounds WorldBounds(const SceneObject& object) {
    math::Bounds bounds = object.GetComponent<mesh::MeshFilter>()->mesh()->bounds();
    bounds.center += object.transform().position();
    return bounds;
}

// A 2 × 2 × 2 block standing on the ground, its model at its centre.
class DamageModelTest : public testing::PlanksTest {
  protected:
    DamageModelTest() { Place({0, 1, 0}); }

    // Setup follows the move so that the model's box is taken where the model now stands. A test
    // that then shifts the block itself has to call Setup once more.
    void Place(Vector3 position) {
        model.transform().setPosition(position);
        model.Setup();
    }

    // The model's part named `name`, or null.
    SceneObject* Part(const std::string& name) const {
        // Only direct children are searched; the cut pieces land there, beside the impact
        // particles.
        for (int i = 0; i < model.transform().childCount(); ++i) {
            SceneObject& child = model.transform().GetChild(i)->sceneObject();
            if (child.name() == name) {
                return &child;
            }
        }
        return nullptr;
    }

    // The part must exist and carry a Rigidbody, since the result is a reference.
    static physics::Rigidbody& Body(SceneObject* part) {
        EXPECT_NE(part, nullptr);
        return *part->GetComponent<physics::Rigidbody>();
    }

    DamageModel& model = CreateDamageModel(host, nullptr, slicer, Cube2(), "Stone");
};

TEST_F(DamageModelTest, MeasuresItsMeshesFromTheOrigin) {
    SceneObject& holder = Create("Holder");
    holder.transform().setPosition({5, 0, 0});
    holder.AddComponent<mesh::MeshFilter>().setMesh(
        std::make_shared<const mesh::Mesh>(mesh::primitives::Box(Vector3::one())));
    SceneObject& child = Create("Child", &holder);
    child.transform().setPosition({5, 2, 0});
    child.AddComponent<mesh::MeshFilter>().setMesh(Cube2());

    // The own mesh sets the lower corner in x and y because it is taken unmoved, at -0.5; the
    // child sets the upper corner and both z limits.
    const math::Bounds bounds = holder.AddComponent<DamageModel>(DamageModel::Fields{}).bounds();

    // The own mesh as it is, then each mesh moved by its filter's position: the own one to 4.5..5.5,
    // the child's to 4..6 by 1..3.
    EXPECT_EQ(bounds.min(), (Vector3{-0.5f, -0.5f, -1.0f}));
    EXPECT_EQ(bounds.max(), (Vector3{6.0f, 3.0f, 1.0f}));
}

TEST_F(DamageModelTest, AHitOfZeroSplitsTheBlockOnceDownTheMiddle) {
    model.Hit(0.0f);
    // Seeded after the hit but before the frame that brings the result, so the draws for the throw
    // are the first from this state and a second generator with the same seed can foretell them.
    host.random().InitState(99);
    engine::Random expected;
    expected.InitState(99);
    RunFrameOnceCut(1);

    EXPECT_EQ(Part("Block"), nullptr) << "replaced by its halves";
    SceneObject* left = Part("Block_neg");
    SceneObject* right = Part("Block_pos");
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_NEAR(WorldBounds(*left).max().x, 0.0f, 1e-5f);
    EXPECT_NEAR(WorldBounds(*right).min().x, 0.0f, 1e-5f);
    EXPECT_NEAR(WorldBounds(*left).size().y, 2.0f, 1e-5f) << "cut upright";
    // Both pieces draw from one stream, so these four calls must keep the model's order: drift
    // then spin for the left piece, then the same for the right.
    const float leftDrift = expected.Range(0.0f, 4.0f);
    const int leftSpin = expected.Range(-5, 5);
    const float rightDrift = expected.Range(0.0f, 4.0f);
    const int rightSpin = expected.Range(-5, 5);
    EXPECT_FALSE(Body(left).isKinematic());
    EXPECT_FALSE(Body(right).isKinematic());
    // Comes to (-2, 5, leftDrift); the right piece mirrors it in x and in the z spin.
    EXPECT_EQ(Body(left).velocity(), (Vector3{0, 5, 0} - Vector3{2, 0, 0} + Vector3::forward() * leftDrift));
    EXPECT_EQ(Body(left).angularVelocity(), (Vector3{static_cast<float>(leftSpin), 0, 5}));
    EXPECT_EQ(Body(right).velocity(),
              (Vector3{0, 5, 0} + Vector3{2, 0, 0} + Vector3::forward() * rightDrift));
    EXPECT_EQ(Body(right).angularVelocity(), (Vector3{static_cast<float>(rightSpin), 0, -5}));

    host.runFrames(30);
    EXPECT_EQ(CutsAfterAWhile(), 1) << "cut once";
    EXPECT_LT(Body(left).position().x, -0.5f) << "thrown apart";
    EXPECT_GT(Body(right).position().x, 0.5f);
    EXPECT_THAT(Errors(), ::testing::IsEmpty());
}

TEST_F(DamageModelTest, APositiveHitCutsOffTheTopThenSplitsItAMomentLater) {
    // The block is 2 high and stands on the ground, so the plane lies at 0.25 × 2 = 0.5.
    model.Hit(0.25f);
    RunFrameOnceCut(1);

    SceneObject* bottom = Part("Block_neg");
    ASSERT_NE(Part("Block_pos"), nullptr);
    ASSERT_NE(bottom, nullptr);
    EXPECT_NEAR(WorldBounds(*bottom).max().y, 0.5f, 1e-5f) << "a quarter of the way up";
    EXPECT_NEAR(WorldBounds(*bottom).size().x, 2.0f, 1e-5f);
    EXPECT_TRUE(Body(bottom).isKinematic());
    EXPECT_FALSE(Body(Part("Block_pos")).isKinematic()) << "the top falls";

    host.runFrames(1);
    // CutsAfterAWhile sleeps without running a frame, so the model's own delay does not move on
    // while this waits for a stray cut.
    EXPECT_EQ(CutsAfterAWhile(), 1) << "not split before 0.05 s";
    host.runFrames(3);
    RunFrameOnceCut(2);

    EXPECT_EQ(Part("Block_pos"), nullptr);
    SceneObject* left = Part("Block_pos_neg");
    SceneObject* right = Part("Block_pos_pos");
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    // The top is 2 wide and the plane goes through x = 0, which leaves 1 for each half. It has
    // been a free body for some frames by now, hence a wider tolerance than for the first cut.
    EXPECT_NEAR(WorldBounds(*left).size().x, 1.0f, 1e-3f) << "split through the model's middle";
    EXPECT_FALSE(Body(left).isKinematic());
    EXPECT_FALSE(Body(right).isKinematic());
    EXPECT_GT(Body(right).velocity().x, 0.0f);
    EXPECT_LT(Body(left).velocity().x, 0.0f);
    EXPECT_TRUE(Body(bottom).isKinematic());
    EXPECT_EQ(CutsAfterAWhile(), 2) << "cut twice";
    EXPECT_THAT(Errors(), ::testing::IsEmpty());
}

TEST_F(DamageModelTest, ATopDestroyedBeforeItsSplitIsAskedForIsNotSplit) {
    model.Hit(0.5f);
    RunFrameOnceCut(1);
    // The first cut has arrived but the delay before the split has not run out, so no second cut
    // may be asked for and the count has to stay at 1.
    host.DestroyImmediate(*Part("Block_pos"));

    host.runFrames(10);

    EXPECT_TRUE(Logged("the top of 'DamageModel' is gone; it is not split"));
    EXPECT_EQ(CutsAfterAWhile(), 1);
    EXPECT_NE(Part("Block_neg"), nullptr);
    EXPECT_EQ(model.transform().childCount(), 2) << "the bottom and the impact particles";
    EXPECT_THAT(Errors(), ::testing::IsEmpty());
}

TEST_F(DamageModelTest, ATopDestroyedWhileItIsBeingSplitGetsNoPieces) {
    model.Hit(0.5f);
    RunFrameOnceCut(1);
    // With the queue off, the worker still finishes the split and counts it, but nothing delivers
    // it. That opens a gap in which the top can be destroyed between the request and the result.
    queue->setEnabled(false);
    host.runFrames(5);  // the split is asked for; its result waits
    host.DestroyImmediate(*Part("Block_pos"));
    queue->setEnabled(true);

    // The fixture counts a result after enqueuing it, so a count of 2 means the split is already
    // waiting and this frame delivers it.
    RunFrameOnceCut(2);
    host.runFrames(5);

    EXPECT_EQ(Part("Block_pos_neg"), nullptr);
    EXPECT_EQ(Part("Block_pos_pos"), nullptr);
    EXPECT_EQ(model.transform().childCount(), 2) << "the bottom and the impact particles";
    EXPECT_THAT(Errors(), ::testing::IsEmpty());
}

TEST_F(DamageModelTest, ACutThatMissesLeavesTheBlockWhole) {
    // 1.5 × 2 puts the plane at height 3, while the block ends at 2.
    model.Hit(1.5f);  // above the top
    RunFrameOnceCut(1);
    host.runFrames(10);

    EXPECT_TRUE(Logged("the cut across 'DamageModel' missed its mesh"));
    ASSERT_NE(Part("Block"), nullptr);
    EXPECT_TRUE(Body(Part("Block")).isKinematic());
    EXPECT_EQ(CutsAfterAWhile(), 1);

    model.Hit(0.0f);
    // A missed cut is handed over like any other, so the second hit brings the total to 2.
    RunFrameOnceCut(2);
    EXPECT_NE(Part("Block_neg"), nullptr) << "the block can still be cut";
}

TEST_F(DamageModelTest, AHitAfterTheBlockWasCutIsLoggedAndCutsNothing) {
    model.Hit(0.0f);
    RunFrameOnceCut(1);

    model.Hit(0.5f);
    host.runFrames(10);

    EXPECT_TRUE(Logged("'DamageModel' has nothing left to cut"));
    EXPECT_EQ(CutsAfterAWhile(), 1);
}

TEST_F(DamageModelTest, SplitsAnOffCentreBlockThroughTheMiddleOfItsBox) {
    Place(Vector3::zero());
    // The block now lies off the model's own origin, which tells a plane through the middle of the
    // box, x = 1, from one through the model's position, x = 0.
    Part("Block")->transform().setLocalPosition({1, 1, 0});  // from x = 0 to 2
    model.Setup();

    model.Hit(0.0f);
    RunFrameOnceCut(1);

    ASSERT_NE(Part("Block_neg"), nullptr) << "the upright plane goes through x = 1, not x = -1";
    EXPECT_NEAR(WorldBounds(*Part("Block_neg")).min().x, 0.0f, 1e-5f);
    EXPECT_NEAR(WorldBounds(*Part("Block_neg")).max().x, 1.0f, 1e-5f);
}

TEST_F(DamageModelTest, ASplitThatMissesLeavesTheBlockWhole) {
    Place(Vector3::zero());
    // The block itself covers x 5 to 7. The middle of the wider box is 3.5, so the upright plane
    // passes beside the mesh.
    Part("Block")->transform().setLocalPosition({6, 1, 0});  // the box reaches back to the origin: x 0 to 7
    model.Setup();

    model.Hit(0.0f);
    RunFrameOnceCut(1);

    EXPECT_TRUE(Logged("the split of 'DamageModel' missed its mesh"));
    ASSERT_NE(Part("Block"), nullptr);
    EXPECT_TRUE(Body(Part("Block")).isKinematic());
}

TEST_F(DamageModelTest, PiecesWithoutRigidBodiesAreLoggedAndLeftInPlace) {
    SceneObject& holder = Create("Holder");
    SceneObject& shard = Create("Shard", &holder);
    shard.AddComponent<mesh::MeshFilter>().setMesh(Cube2());
    auto& sliceable = shard.AddComponent<SimpleObjectSlicer>(slicer);
    // Only the slicer is given; the other fields keep their defaults, and the shard has no
    // Rigidbody for its pieces to take over.
    DamageModel& bare = holder.AddComponent<DamageModel>(DamageModel::Fields{.Slicer = &sliceable});

    bare.Hit(0.0f);
    RunFrameOnceCut(1);

    EXPECT_TRUE(Logged("the pieces of 'Holder' have no rigid bodies to throw"));
    // The two halves alone: this holder was built by hand and has no impact particles.
    EXPECT_EQ(holder.transform().childCount(), 2);
}

// Covers the controller that asks for a cut by itself, without a hit. The block is reached as the
// model's first child, so the tests rely on the order in which CreateDamageModel adds its
// children.
class SlicerControllerTest : public testing::PlanksTest {
  protected:
    DamageModel& model = CreateDamageModel(host, nullptr, slicer, Cube2(), "Stone");
    SceneObject& block = model.transform().GetChild(0)->sceneObject();
};

TEST_F(SlicerControllerTest, CutsItsTargetOnceThroughHeightZeroOnItsFirstFrame) {
    Create("Controller").AddComponent<SlicerController>(SlicerController::Fields{.Target = &block});
    // No frame has run yet, so adding the controller must not cut by itself.
    EXPECT_EQ(CutsAfterAWhile(), 0);

    host.runFrames(1);
    RunFrameOnceCut(1);
    // Further frames give the controller the chance to ask again; the count below must still be 1.
    host.runFrames(10);

    ASSERT_EQ(model.transform().childCount(), 3) << "two halves and the impact particles";
    // The cut removed the block from index 0, so the particles moved up to it and the halves
    // follow at 1 and 2.
    const SceneObject& lower = model.transform().GetChild(1)->sceneObject();
    EXPECT_EQ(lower.name(), "Block_neg");
    EXPECT_NEAR(WorldBounds(lower).max().y, 0.0f, 1e-5f);
    EXPECT_EQ(CutsAfterAWhile(), 1);
}

// Three targets that yield no cut: an object without a slicer, none at all, and a block destroyed
// after the controller was given it but before its first frame.
TEST_F(SlicerControllerTest, ATargetThatCannotBeCutIsLeftAlone) {
    Create("Plain").AddComponent<SlicerController>(
        SlicerController::Fields{.Target = &Create("NotSliceable")});
    Create("None").AddComponent<SlicerController>(SlicerController::Fields{});
    Create("Gone").AddComponent<SlicerController>(SlicerController::Fields{.Target = &block});
    host.DestroyImmediate(block);

    host.runFrames(5);

    EXPECT_EQ(CutsAfterAWhile(), 0);
    EXPECT_THAT(Errors(), ::testing::IsEmpty());
}

}  // namespace
}  // namespace tessera

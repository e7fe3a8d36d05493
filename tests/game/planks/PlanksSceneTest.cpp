/*
 * Runs all the breakable kinds in one scene, where they share the physics, the slicer and the
 * main-thread queue. The constructor places them apart under one root, and the single test breaks
 * them together and lets them settle. Cut results are counted across the scene, so the waits add
 * up the controller's cut and the model's two.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "game/planks/DamageModel.h"
#include "game/planks/LevelContainer.h"
#include "game/planks/PlankView.h"
#include "game/planks/SlicerController.h"
#include "game/planks/StackView.h"
#include "platform/mesh/Primitives.h"
#include "tests/game/planks/PlanksFixture.h"

namespace tessera {
namespace {

using engine::SceneObject;
using math::Vector3;

// A scene that shows every breakable kind side by side: a plank stack, a cube block, a damage model
// and a block that a slicer controller cuts on the first frame.
class PlanksSceneTest : public testing::PlanksTest {
  protected:
    PlanksSceneTest() {
        const auto box = std::make_shared<const mesh::Mesh>(mesh::primitives::Box(Vector3::one()));
        SceneObject& root = Create("Planks");
        SceneObject& stackObject = Instantiate("PlankStackView", &root);
        stackObject.transform().setPosition({-6, 0, 0});
        stack = stackObject.GetComponent<StackView>();
        stack->Setup(4, 0.4f, PlankVisualData{"Oak", box, {box, box}});
        SceneObject& blockObject = Instantiate("CubeBlock", &root);
        blockObject.transform().setPosition({6, 0, 0});
        block = blockObject.GetComponent<LevelContainer>();
        block->Setup({1, 1, 1});
        // The model is set up again below, after it has been moved, so that its box fits its final
        // place.
        model = &CreateDamageModel(host, &root.transform(), slicer,
                                   std::make_shared<const mesh::Mesh>(mesh::primitives::Cylinder(1, 2, 16)),
                                   "Stone");
        model->transform().setLocalPosition({0, 1, 0});
        model->Setup();
        DamageModel& target = CreateDamageModel(host, &root.transform(), slicer, box, "Glass");
        // The unit box stays centred on height 0, the height the controller cuts through. Its
        // model needs no Setup of its own here, since the controller cuts the block directly and
        // no hit is made.
        target.transform().setLocalPosition({0, 0, 6});
        Create("Controller", &root)
            .AddComponent<SlicerController>(
                SlicerController::Fields{.Target = &target.transform().GetChild(0)->sceneObject()});
    }

    StackView* stack = nullptr;
    LevelContainer* block = nullptr;
    DamageModel* model = nullptr;
};

TEST_F(PlanksSceneTest, EveryKindBreaksAndSettlesWithoutFault) {
    host.runFrames(1);  // the controller asks for its cut
    stack->SetDamage(0.5f);
    block->SetDamage(0.5f);
    model->Hit(0.5f);
    // One result is the controller's, the other the first cut of the model; they may come in
    // either order.
    RunFrameOnceCut(2);
    // Enough frames for the model's delay to run out, so that the split of the top, the third cut,
    // is asked for.
    host.runFrames(6);
    RunFrameOnceCut(3);
    RunSeconds(3);

    int cracked = 0;
    for (const PlankView* plank : stack->planks()) {
        cracked += plank->IsCracked() ? 1 : 0;
    }
    // 4 × 0.5 = 2 planks stand, so the upper two crack.
    EXPECT_EQ(cracked, 2);
    EXPECT_FALSE(block->cube(0, 3, 0)->isKinematic());
    EXPECT_EQ(model->transform().childCount(), 4) << "the bottom, two quarters and the impact particles";
    EXPECT_EQ(CutsAfterAWhile(), 3);
    EXPECT_THAT(Errors(), ::testing::IsEmpty());
    // Errors() does not stand in for the log, so the captured lines are searched for the error
    // level as well.
    for (const std::string& line : logLines->Lines()) {
        EXPECT_THAT(line, ::testing::Not(::testing::HasSubstr("[ERROR]")));
    }
}

}  // namespace
}  // namespace tessera

/*
 * Checks how StackView builds planks from a count, a thickness and visual data, and how damage
 * cracks those above the standing share. Cracking a plank hides the whole mesh, throws two pieces
 * and sprays debris, while the impact particles burst on each hit, even when no further plank
 * breaks. The thrown values are random, so one test repeats the draws with a second generator from
 * the same seed. The last tests feed in a negative count, missing meshes and an incomplete
 * template, which must be logged and leave a stack that still takes damage.
 */
#include "game/planks/StackView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <ostream>

#include "game/planks/PlankView.h"
#include "platform/engine/Random.h"
#include "platform/engine/Renderer.h"
#include "platform/mesh/MeshFilter.h"
#include "platform/mesh/MeshRenderer.h"
#include "platform/mesh/Primitives.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Rigidbody.h"
#include "tests/game/planks/PlanksFixture.h"

namespace tessera {
namespace {

using engine::SceneObject;
using math::Vector3;

class StackViewTest : public testing::PlanksTest {
  protected:
    static std::shared_ptr<const mesh::Mesh> Box() {
        return std::make_shared<const mesh::Mesh>(mesh::primitives::Box(Vector3::one()));
    }

    // Uses `visual` as it stands at the call, so a test that wants other meshes must change it
    // first.
    StackView& BuildStack(std::int32_t planks, float thickness = 0.4f) {
        StackView& view = *stackObject.GetComponent<StackView>();
        view.Setup(planks, thickness, visual);
        return view;
    }

    // Debris hangs below the stack, not below the plank it came from. The list keeps child order,
    // which the test of the random draws reads as the order of creation.
    std::vector<SceneObject*> Debris() const {
        std::vector<SceneObject*> debris;
        for (int i = 0; i < stackObject.transform().childCount(); ++i) {
            SceneObject& child = stackObject.transform().GetChild(i)->sceneObject();
            if (child.name() == "PlankDebris") {
                debris.push_back(&child);
            }
        }
        return debris;
    }

    // Child 0 of a plank is the whole mesh and the pieces follow it, so index 0 is the left piece
    // at negative x and index 1 the right one.
    static physics::Rigidbody& Piece(const PlankView& plank, int index) {
        return *plank.sceneObject()
                    .transform()
                    .GetChild(1 + index)
                    ->sceneObject()
                    .GetComponent<physics::Rigidbody>();
    }
    // Throws when the name is not found, as a reference has no null to return; only direct
    // children are looked at.
    static SceneObject& Child(const PlankView& plank, const char* name) {
        for (int i = 0; i < plank.sceneObject().transform().childCount(); ++i) {
            SceneObject& child = plank.sceneObject().transform().GetChild(i)->sceneObject();
            if (child.name() == name) {
                return child;
            }
        }
        throw std::logic_error(std::string("no child ") + name);
    }

    PlankVisualData visual{"Oak", Box(), {Box(), Box()}};
    SceneObject& stackObject = Instantiate("PlankStackView");
};

TEST_F(StackViewTest, SetsUpEachPlankAtItsHeightWithTheVisualData) {
    StackView& stack = BuildStack(3, 0.4f);

    ASSERT_EQ(stack.planks().size(), 3U);
    const PlankView& plank = *stack.planks()[2];
    // Plank 2 starts at 2 × 0.4 = 0.8.
    EXPECT_EQ(plank.transform().position(), (Vector3{0, 0.8f, 0}));
    EXPECT_FALSE(plank.IsCracked());

    const SceneObject& whole = Child(plank, "Plank");
    EXPECT_TRUE(whole.activeSelf());
    EXPECT_EQ(whole.GetComponent<mesh::MeshFilter>()->mesh(), visual.WholeMesh);
    EXPECT_EQ(whole.transform().localScale(), (Vector3{5.2f, 0.3f, 2.6f}));
    // The plank is 0.3 thick in a layer of 0.4, which leaves 0.1 below it for the separators; its
    // centre is at 0.1 + 0.15 = 0.25.
    EXPECT_FLOAT_EQ(whole.transform().localPosition().y, 0.25f);

    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const physics::Rigidbody& piece = Piece(plank, i);
        EXPECT_FALSE(piece.sceneObject().activeSelf());
        EXPECT_TRUE(piece.isKinematic());
        EXPECT_EQ(piece.sceneObject().GetComponent<mesh::MeshFilter>()->mesh(), visual.BrokenMeshes[i]);
        const Vector3 position = piece.transform().localPosition();
        // A piece 2.4 wide centred at 1.4 reaches from 0.2 to 2.6, so its outer end meets that of
        // the whole plank, 5.2 / 2, and a gap of 0.4 stays in the middle.
        EXPECT_FLOAT_EQ(position.x, i == 0 ? -1.4f : 1.4f);
        EXPECT_FLOAT_EQ(position.y, 0.25f);
        EXPECT_FLOAT_EQ(piece.transform().localScale().x, 2.4f);
        EXPECT_EQ(piece.transform().localScale().y, 0.3f);
        EXPECT_EQ(piece.transform().localScale().z, 2.6f);
    }
    for (const auto& [name, side] : {std::pair{"Separator0", -1.0f}, std::pair{"Separator1", 1.0f}}) {
        SCOPED_TRACE(name);
        const SceneObject& separator = Child(plank, name);
        EXPECT_TRUE(separator.GetComponent<physics::Rigidbody>()->isKinematic());
        EXPECT_FLOAT_EQ(separator.transform().localPosition().x, side * 2.5f);
        // Half of the 0.1 gap under the plank.
        EXPECT_FLOAT_EQ(separator.transform().localPosition().y, 0.05f);
        EXPECT_FLOAT_EQ(separator.transform().localScale().x, 0.1f);
        EXPECT_FLOAT_EQ(separator.transform().localScale().z, 2.08f);
    }
    for (const mesh::MeshRenderer* renderer :
         plank.sceneObject().GetComponentsInChildren<mesh::MeshRenderer>(true)) {
        EXPECT_EQ(renderer->material(), "Oak");
        engine::MaterialPropertyBlock block;
        renderer->GetPropertyBlock(block);
        EXPECT_GE(block.GetFloat(PlankView::FixedOffset), 0.0f);
        EXPECT_LE(block.GetFloat(PlankView::FixedOffset), 0.05f);
    }

    const auto* impact = stackObject.GetComponentInChildren<particles::ParticleSystem>();
    // The emitter spans the stack's full height, 3 × 0.4 = 1.2, and is therefore centred at 0.6.
    EXPECT_EQ(impact->settings().shape.size, (Vector3{0.2f, 1.2f, 2.0f}));
    EXPECT_FLOAT_EQ(impact->transform().localPosition().y, 0.6f);
    EXPECT_EQ(impact->sceneObject().GetComponent<engine::Renderer>()->material(), "Oak");
}

TEST_F(StackViewTest, SetDamageZeroCracksEveryPlankOnce) {
    StackView& stack = BuildStack(4);
    auto* impact = stackObject.GetComponentInChildren<particles::ParticleSystem>();

    stack.SetDamage(0.0f);

    for (const PlankView* plank : stack.planks()) {
        EXPECT_TRUE(plank->IsCracked());
        EXPECT_FALSE(Child(*plank, "Plank").activeSelf());
        EXPECT_FALSE(Piece(*plank, 0).isKinematic());
    }
    // Ten pieces of debris for each of the four planks.
    EXPECT_EQ(Debris().size(), 40U);
    EXPECT_EQ(impact->particleCount(), 10);

    // The planks are cracked already, so this hit tells apart what happens once per plank from
    // what happens once per hit.
    stack.SetDamage(0.0f);

    EXPECT_EQ(Debris().size(), 40U) << "a cracked plank sprays no more debris";
    EXPECT_EQ(impact->particleCount(), 20) << "the particles burst on every hit";
}

struct DamageCase {
    float percentage;
    int firstCracked;  // of five planks
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.percentage; }

class StackViewDamageTest : public StackViewTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(StackViewDamageTest, CracksThePlanksAboveTheStandingPart) {
    StackView& stack = BuildStack(5);

    stack.SetDamage(GetParam().percentage);

    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(stack.planks()[i]->IsCracked(), i >= GetParam().firstCracked) << "plank " << i;
    }
}

// 5 × 0.5 = 2.5 leaves two planks and 5 × 0.2857143 = 1.43 leaves one. 5 × 0.01 = 0.05 still
// leaves one, but a share below zero leaves none. NaN cracks nothing.
INSTANTIATE_TEST_SUITE_P(Percentages, StackViewDamageTest,
                         ::testing::Values(DamageCase{1.0f, 5}, DamageCase{0.5f, 2},
                                           DamageCase{0.2857143f, 1}, DamageCase{0.01f, 1},
                                           DamageCase{-1.0f, 0}, DamageCase{3.0f, 5},
                                           DamageCase{std::numeric_limits<float>::quiet_NaN(), 5}));

TEST_F(StackViewTest, ACrackDrawsDebrisThenBothPiecesInOrder) {
    // Must come before the stack is built, because setting up the planks already draws from this
    // generator.
    host.random().InitState(1234);
    engine::Random expected;
    expected.InitState(1234);
    StackView& stack = BuildStack(3);
    for (int i = 0; i < 3; ++i) {
        // The values are thrown away; the draws only bring the second generator to where the
        // host's stands after Setup.
        expected.Range(0.0f, 0.05f);  // each plank's texture offset
    }
    PlankView& plank = *stack.planks()[2];

    // Cracked directly, so that no other plank draws in between.
    plank.Crack(true);

    const std::vector<SceneObject*> debris = Debris();
    ASSERT_EQ(debris.size(), 10U);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        // Runs from -0.5 to 0.5 along the plank. The speed limit falls from the middle to the
        // ends: i = 4 gives d = -0.056 and a limit of 44.4, while i = 0 and i = 9 give 0.
        const float d = static_cast<float>(i) / 9.0f - 0.5f;
        // Speed comes before size for each piece. The draw is made even where the limit is 0, or
        // the two streams would part at the first piece.
        const float speed = expected.Range(0.0f, (1.0f - 2.0f * std::fabs(d)) * 50.0f);
        const float size = expected.Range(0.1f, 0.3f);
        const SceneObject& piece = *debris[static_cast<std::size_t>(i)];
        EXPECT_EQ(piece.transform().position(), (Vector3{0, 0.8f, d * 2.6f}));
        EXPECT_EQ(piece.transform().localScale(), Vector3::one() * size);
        EXPECT_EQ(piece.GetComponent<physics::Rigidbody>()->velocity(), Vector3::up() * speed);
        EXPECT_EQ(piece.GetComponent<mesh::MeshRenderer>()->material(), "Oak");
    }
    EXPECT_EQ(debris.front()->GetComponent<physics::Rigidbody>()->velocity(), Vector3::zero())
        << "the end pieces do not rise";

    // Comes to 10 × 0.7 = 7 upwards for both pieces.
    const Vector3 lift{0, 10.0f * (2.0f * 0.1f + 0.5f), 0};
    const float leftDrift = expected.Range(0.0f, 4.0f);
    const int leftSpin = expected.Range(-5, 5);
    const float rightDrift = expected.Range(0.0f, 4.0f);
    const int rightSpin = expected.Range(-5, 5);
    EXPECT_EQ(Piece(plank, 0).velocity(), (lift - Vector3{2, 0, 0} + Vector3::forward() * leftDrift));
    EXPECT_EQ(Piece(plank, 0).angularVelocity(), (Vector3{static_cast<float>(leftSpin), 0, 5}));
    EXPECT_EQ(Piece(plank, 1).velocity(), (lift + Vector3{2, 0, 0} + Vector3::forward() * rightDrift));
    EXPECT_EQ(Piece(plank, 1).angularVelocity(), (Vector3{static_cast<float>(rightSpin), 0, -5}));
    // The next numbers agree only if both generators have been advanced equally, so an extra draw
    // that changes none of the values above would still show.
    EXPECT_EQ(host.random().NextUInt(), expected.NextUInt()) << "no draw more or less";
}

TEST_F(StackViewTest, CrackedPiecesFlyAndFallUnderPhysics) {
    StackView& stack = BuildStack(2);
    const PlankView& top = *stack.planks()[1];
    const float start = Piece(top, 1).position().y;

    stack.SetDamage(0.5f);
    // A short run catches the piece on its way up; the longer one after it lets gravity win.
    host.runFrames(6);
    const float risen = Piece(top, 1).position().y;
    RunSeconds(3);

    EXPECT_GT(risen, start + 0.3f) << "thrown upwards";
    EXPECT_LT(Piece(top, 1).position().y, risen) << "and falling back";
    const auto* separator = Child(top, "Separator0").GetComponent<physics::Rigidbody>();
    EXPECT_FALSE(separator->isKinematic());
    // The lower plank's upper face is at 0.1 + 0.3 = 0.4, so a separator lying on it has its
    // centre above that.
    EXPECT_GT(separator->position().y, 0.4f) << "it rests on the whole plank below";
    EXPECT_TRUE(Child(*stack.planks()[0], "Separator0").GetComponent<physics::Rigidbody>()->isKinematic());
    EXPECT_THAT(Errors(), ::testing::IsEmpty());
}

TEST_F(StackViewTest, ANegativeSizeIsLoggedAndBuildsNothing) {
    StackView& stack = BuildStack(-2);

    EXPECT_TRUE(stack.planks().empty());
    EXPECT_TRUE(Logged("a stack of -2 planks cannot be built"));
    // With no planks to crack, damage must pass without debris.
    stack.SetDamage(0.0f);
    EXPECT_TRUE(Debris().empty());
}

TEST_F(StackViewTest, AVisualWithoutBrokenMeshesIsLoggedAndLeavesThePiecesBare) {
    // Set before BuildStack, which hands `visual` to the planks.
    visual.BrokenMeshes = {Box()};
    StackView& stack = BuildStack(1);

    EXPECT_TRUE(Logged("plank 0 has 1 broken meshes of the two its pieces show"));
    EXPECT_EQ(Piece(*stack.planks()[0], 1).sceneObject().GetComponent<mesh::MeshFilter>()->mesh(), nullptr);
    // A piece without a mesh must not keep the plank from cracking.
    stack.SetDamage(0.0f);
    EXPECT_TRUE(stack.planks()[0]->IsCracked());
}

TEST_F(StackViewTest, APlankTemplateWithoutItsPartsGivesNoPlanks) {
    // Replaces the template that the fixture registered, and has to do so before Setup makes
    // planks from it.
    host.resources().Register("Plank", [](SceneObject& root) {
        PlankView::Fields fields;
        fields.Plank = &root.transform();  // no pieces, no debris
        root.AddComponent<PlankView>(std::move(fields));
    });
    SceneObject& other = Instantiate("PlankStackView");

    other.GetComponent<StackView>()->Setup(2, 0.4f, visual);

    EXPECT_TRUE(other.GetComponent<StackView>()->planks().empty());
    EXPECT_TRUE(Logged("the plank template 'Plank' gave no plank"));
    // The children are counted after a frame, by which time no object of a rejected plank may be
    // left.
    host.runFrames(1);
    EXPECT_EQ(other.transform().childCount(), 1) << "only the impact particles";
    // Damage on a stack whose planks were all rejected must find nothing to do.
    other.GetComponent<StackView>()->SetDamage(0.0f);
}

}  // namespace
}  // namespace tessera

/*
 * Checks what the player sees of the stack: planks, debris, dust and the health bar, moved by
 * tweens and physics. A test changes entities and then runs host frames, in which the driver
 * object runs the systems and the views follow. A Smash request takes hit points and hides the
 * bar, a later isHit cracks planks and throws debris, and the next Stage brings the bar back with
 * its new height and number. The tests keep to that order, with frames in between.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/services/tweens/AppTweens.h"
#include "app/views/AddViewFromResourcesSystem.h"
#include "app/views/AssetCache.h"
#include "ecs/Contexts.h"
#include "ecs/Feature.h"
#include "ecs/events/game/GameCleanupSystems.h"
#include "ecs/events/game/GameEventSystems.h"
#include "game/destructible/DestructibleFeature.h"
#include "game/destructible/DestructibleTemplates.h"
#include "game/destructible/DestructibleView.h"
#include "game/destructible/HealthBarView.h"
#include "game/destructible/ImpactHandler.h"
#include "game/destructible/PhysicsParticleView.h"
#include "game/destructible/StackView2.h"
#include "game/destructible/StackableObjectView.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"
#include "platform/mesh/MeshRenderer.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/StaticBody.h"
#include "platform/ui/Text.h"
#include "tests/app/scenes/FeatureDriver.h"
#include "tests/game/FreshSharedContexts.h"
#include "tests/game/GameTestConfigs.h"

namespace tessera {
namespace {

using math::Vector3;

// The heights expected below come from 0.4 per layer: the layer at index i has its middle at 0.4 *
// i + 0.2, so the top one of 5 sits at 1.8 and the stack ends at 2.0.
constexpr Vector3 kWoodLayer{3.0f, 0.4f, 3.0f};

// The stack's feature and views with their real templates ("StackableWood" for every level) over
// fresh shared contexts, on the manual clock, with tweens and a physics world with a ground whose
// top is at height 0, all stepped by the host.
class DestructibleViewTest : public ::testing::Test {
  protected:
    DestructibleViewTest() {
        // Assets is static and outlives the test, so it is emptied before this host's templates
        // are registered, and again in the destructor while host_ still exists.
        Assets::Reset();
        AppTweens::AttachTo(host_);
        RegisterDestructibleTemplates(host_.resources());
        configs_.materialRepeatStreak = 5;
        configs_.stackableObjects = {"StackableWood"};
        contexts_.config().SetGameConfig(&configs_);
        contexts_.config().SetViewConfig(&configs_);
        engine::SceneObject& ground = host_.CreateObject("Ground");
        ground.transform().setPosition({0.0f, -0.5f, 0.0f});
        ground.AddComponent<engine::BoxCollider>().setSize({100.0f, 1.0f, 100.0f});
        ground.AddComponent<physics::StaticBody>();
        // The systems are added from cause to effect: hit points and layers, then the view, then
        // the events for it, and the cleanup last. StartLevel runs a single frame, and its callers
        // read the finished planks straight away.
        systems_.Add(std::make_unique<DestructibleFeature>(contexts_));
        systems_.Add(std::make_unique<AddViewFromResourcesSystem>(contexts_));
        systems_.Add(std::make_unique<GameEventSystems>(contexts_));
        systems_.Add(std::make_unique<GameCleanupSystems>(contexts_));
        host_.CreateObject("Driver").AddComponent<testing::FeatureDriver>(contexts_, systems_);
    }
    ~DestructibleViewTest() override { Assets::Reset(); }

    // A level start as the level provider and the stages make it: the hand (damage 20), the stack
    // with `hitPointsLevel`'s hit points and `layersLevel`'s layers, and Stage 0.
    DestructibleView& StartLevel(std::int32_t hitPointsLevel, std::int32_t layersLevel) {
        game().ReplaceCompletedLevels(hitPointsLevel);
        game().ReplaceCurrentLevel(hitPointsLevel);
        game().ReplaceStackableSize(kWoodLayer);
        GameEntity* hand = game().CreateEntity();
        hand->isHand(true);
        hand->AddDamage(20);
        GameEntity* stack = game().CreateEntity();
        stack->AddLevelId(layersLevel);
        stack->AddDestructibleId(0);
        stack->AddAsset(DestructibleView::Asset);
        stack->isDestructible(true);
        game().ReplaceStage(0);
        host_.runFrames(1);
        // The entity holds the view, so the reference is good only until the stack is taken away.
        // The cast result is dereferenced at once, so the asset has to produce a DestructibleView.
        return *dynamic_cast<DestructibleView*>(stack->view().Value.get());
    }

    // A strike request and, in a later frame, its impact.
    void Strike(float strength) {
        // The damage gets a frame of its own, so the hit points left are settled before the impact
        // cracks the planks by them.
        game().CreateEntity()->AddSmash(strength);
        host_.runFrames(1);
        game().CreateEntity()->isHit(true);
        host_.runFrames(1);
    }

    // A piece of debris of size 0.2 let go at `position` with `velocity`.
    PhysicsParticleView& ThrowDebris(Vector3 position, Vector3 velocity) {
        engine::SceneObject* piece = Assets::Instantiate("StackDebris");
        if (piece == nullptr) {
            throw std::logic_error("no debris template");
        }
        auto& debris = *piece->GetComponent<PhysicsParticleView>();
        debris.Setup(position, Vector3::one() * 0.2f, velocity, "WoodDebris", nullptr);
        return debris;
    }

    // Frames are counted at 60 a second and rounded to the nearest, so a float product just under
    // a whole number doesn't lose a frame: 0.4 seconds are 24 frames.
    void RunSeconds(float seconds) { host_.runFrames(static_cast<int>(std::lround(seconds * 60.0f))); }

    static std::vector<bool> Cracked(const DestructibleView& view) {
        std::vector<bool> cracked;
        for (const StackableObjectView* plank : view.stack().planks()) {
            cracked.push_back(plank->IsCracked());
        }
        return cracked;
    }
    // Counts the pieces below the view's object in the scene. Each crack of a plank adds 10, so 4
    // planks give 40.
    static std::size_t Debris(const DestructibleView& view) {
        return view.sceneObject().GetComponentsInChildren<PhysicsParticleView>().size();
    }
    static const ui::WorldText& Number(const DestructibleView& view) {
        return *view.HealthBar.sceneObject().GetComponentInChildren<ui::WorldText>();
    }
    static const engine::Transform& Fill(const DestructibleView& view) {
        for (int i = 0; i < view.HealthBar.transform().childCount(); ++i) {
            if (view.HealthBar.transform().GetChild(i)->sceneObject().name() == "Fill") {
                return *view.HealthBar.transform().GetChild(i);
            }
        }
        throw std::logic_error("the health bar has no fill");
    }

    GameContext& game() { return contexts_.game(); }

    testing::FreshSharedContexts fresh_;
    Contexts& contexts_ = fresh_.contexts;
    testing::LevelTestConfigs configs_;
    engine::ManualClock clock_;
    engine::Host host_{clock_};
    physics::PhysicsWorld world_{host_};
    Feature systems_;
};

TEST_F(DestructibleViewTest, ALevelStartBuildsTheLayersBottomUpAndShowsTheFullBarOnTop) {
    DestructibleView& view = StartLevel(1, 2);  // 28 hit points, 5 layers
    const auto& planks = view.stack().planks();
    ASSERT_EQ(planks.size(), 5u);
    for (std::size_t i = 0; i < planks.size(); ++i) {
        const StackableObjectView& plank = *planks[i];
        EXPECT_FALSE(plank.IsCracked());
        EXPECT_NEAR(plank.transform().position().y, 0.4f * static_cast<float>(i) + 0.2f, 1e-5f) << i;
        // A plank may be turned by up to 2 degrees either way from 0 or 180. A turn of -1 reads as
        // 359, hence the check for 358 and above.
        const float yaw = plank.transform().rotation().eulerAngles().y;
        EXPECT_TRUE(yaw <= 2.0f || yaw >= 358.0f || std::fabs(yaw - 180.0f) <= 2.0f) << yaw;
        const auto* renderer = plank.sceneObject().GetComponentInChildren<mesh::MeshRenderer>();
        EXPECT_EQ(renderer->material(), i % 2 == 0 ? "WoodLight" : "WoodDark") << i;
    }
    const particles::Shape& dust = view.stack().ImpactParticles.shape();
    EXPECT_EQ(dust.size, (Vector3{0.2f, 2.0f, 2.0f}));
    EXPECT_FLOAT_EQ(view.stack().ImpactParticles.transform().position().y, 1.0f);

    RunSeconds(1.0f);
    EXPECT_TRUE(view.HealthBar.isActive());
    EXPECT_EQ(view.HealthBar.transform().localScale(), Vector3::one());
    EXPECT_NEAR(view.HealthBar.transform().position().y, 1.8f, 1e-5f);  // the middle of the top layer
    EXPECT_FLOAT_EQ(view.HealthBar.transform().position().z, -1.5f);
    EXPECT_EQ(Number(view).text(), "28");
}

TEST_F(DestructibleViewTest, ANewStackSizeRebuildsTheLayersInPlaceOfTheOldOnes) {
    DestructibleView& view = StartLevel(1, 2);
    game().ReplaceStackSize(3);
    host_.runFrames(1);
    EXPECT_EQ(view.stack().planks().size(), 3u);
    // The count before this one checks the stack's own list, this one the scene: old planks left
    // behind would make 3 + 5 = 8 here.
    EXPECT_EQ(view.sceneObject().GetComponentsInChildren<StackableObjectView>().size(), 3u);
}

TEST_F(DestructibleViewTest, AnImpactCracksTheLayersAboveTheHitPointsLeftAndTheNextStageShowsTheBarThere) {
    DestructibleView& view = StartLevel(1, 2);  // 28 hit points, 5 layers
    RunSeconds(1.0f);
    game().CreateEntity()->AddSmash(1.0f);  // 20 damage: 8 left, 0.2857 of 5 layers
    host_.runFrames(1);
    EXPECT_FALSE(view.HealthBar.isActive());
    EXPECT_THAT(Cracked(view), ::testing::Each(false));

    game().CreateEntity()->isHit(true);
    host_.runFrames(1);
    // 8 / 28 * 5 = 1.43, of which the whole part stays, so layer 0 is intact and the 4 above it
    // crack with 10 pieces of debris each.
    EXPECT_THAT(Cracked(view), ::testing::ElementsAre(false, true, true, true, true));
    EXPECT_EQ(Debris(view), 40u);
    EXPECT_EQ(view.stack().ImpactParticles.particleCount(), StackView2::ImpactBurst);

    game().ReplaceStage(1);
    RunSeconds(1.0f);
    EXPECT_NEAR(view.HealthBar.transform().position().y, 0.2f, 1e-5f);  // the middle of layer 0
    EXPECT_EQ(Number(view).text(), "8");
    EXPECT_NEAR(Fill(view).localScale().x, 8.0f / 28.0f, 1e-5f);
    // An empty bar gets a body and falls; with 8 hit points left it must stay in place.
    EXPECT_EQ(view.HealthBar.sceneObject().GetComponent<physics::Rigidbody>(), nullptr);
}

TEST_F(DestructibleViewTest, TheBarCountsDownFromTheNumberShownBefore) {
    DestructibleView& view = StartLevel(1, 2);
    RunSeconds(1.0f);
    Strike(1.0f);
    game().ReplaceStage(1);
    RunSeconds(0.4f);  // popped up; the count has just begun
    // The exact number depends on how far the tween has come, so only its range is checked: above
    // 8 it hasn't jumped to the end.
    const int shown = std::stoi(Number(view).text());
    EXPECT_GT(shown, 8);
    EXPECT_LE(shown, 28);
    RunSeconds(0.4f);
    EXPECT_EQ(Number(view).text(), "8");
}

TEST_F(DestructibleViewTest, AFatalImpactCracksEveryLayerAgainWithDebrisForEach) {
    DestructibleView& view = StartLevel(1, 2);
    RunSeconds(1.0f);
    Strike(1.0f);
    ASSERT_EQ(Debris(view), 40u);
    const auto pieces = view.stack().planks()[4]->sceneObject().GetComponentsInChildren<physics::Rigidbody>();
    ASSERT_EQ(pieces.size(), 2u);
    const Vector3 firstKick = pieces[0]->velocity();

    Strike(1.0f);  // -12
    EXPECT_THAT(Cracked(view), ::testing::Each(true));
    // The 40 earlier pieces are still there, and all 5 planks add 10 each, including the 4 that
    // were cracked before.
    EXPECT_EQ(Debris(view), 40u + 50u);
    EXPECT_GT(pieces[0]->velocity().y, firstKick.y + 2.0f);  // kicked up again
}

TEST_F(DestructibleViewTest, ABrokenLooksPiecesWaitKinematicUntilTheCrackKicksThemApartWithDust) {
    DestructibleView& view = StartLevel(1, 2);
    StackableObjectView& top = *view.stack().planks()[4];
    // The pieces are asked for with true here, before the crack; after one, as in the fatal impact
    // test, the plain call finds them.
    const auto pieces = top.sceneObject().GetComponentsInChildren<physics::Rigidbody>(true);
    ASSERT_EQ(pieces.size(), 2u);
    top.Crack(false);
    for (const physics::Rigidbody* piece : pieces) {
        EXPECT_FALSE(piece->isKinematic());
        EXPECT_TRUE(piece->isSimulated());
    }
    // No frame runs after Crack, so neither gravity nor contacts have changed the kick and the
    // speeds can be compared with fixed numbers. The two pieces leave to opposite sides, at -2 and
    // 2.
    EXPECT_FLOAT_EQ(pieces[0]->velocity().x, -2.0f);
    EXPECT_FLOAT_EQ(pieces[1]->velocity().x, 2.0f);
    EXPECT_FLOAT_EQ(pieces[0]->velocity().y, 3.0f);
    EXPECT_FLOAT_EQ(pieces[1]->angularVelocity().z, 1.0f);
    const auto* dust = top.sceneObject().GetComponentsInChildren<particles::ParticleSystem>().front();
    EXPECT_EQ(dust->particleCount(), 10);
    EXPECT_FALSE(dust->isPlaying());
}

TEST_F(DestructibleViewTest, BoostEmptiesTheStackAndTheEmptyBarFallsOnceWithOneBody) {
    DestructibleView& view = StartLevel(1, 2);
    RunSeconds(1.0f);
    game().handEntity()->isBoost(true);
    Strike(0.5f);
    EXPECT_EQ(game().destructibleEntity()->currentHitPoints().Value, 0);
    EXPECT_THAT(Cracked(view), ::testing::Each(true));

    game().ReplaceStage(1);
    RunSeconds(1.0f);
    EXPECT_EQ(Number(view).text(), "0");
    view.HealthBar.Show(false);  // empty again: it keeps falling with the body it has
    RunSeconds(0.5f);
    view.HealthBar.Show(true);
    RunSeconds(5.0f);
    // The bar has now been shown empty twice. If each showing set up the fall anew, there would be
    // two bodies and two colliders on the same object.
    EXPECT_EQ(view.HealthBar.sceneObject().GetComponents<physics::Rigidbody>().size(), 1u);
    EXPECT_EQ(view.HealthBar.sceneObject().GetComponents<engine::BoxCollider>().size(), 1u);
    // It fell from the top of the first layer's middle onto the ground.
    EXPECT_LT(view.HealthBar.transform().position().y, 0.2f);
    EXPECT_GT(view.HealthBar.transform().position().y, -0.05f);
}

TEST_F(DestructibleViewTest, ShowingTheBarTwiceChangesNothing) {
    DestructibleView& view = StartLevel(1, 2);
    RunSeconds(1.0f);
    // SetHp alone changes nothing on screen, and Show(true) on a bar already shown doesn't apply
    // the new values either. So the text stays at 28, the fill stays full and the bar doesn't fall
    // as an empty one would.
    view.HealthBar.SetHp(0.0f, 0);
    view.HealthBar.Show(true);  // already shown
    RunSeconds(1.0f);
    EXPECT_EQ(Number(view).text(), "28");
    EXPECT_FLOAT_EQ(Fill(view).localScale().x, 1.0f);
    EXPECT_EQ(view.HealthBar.sceneObject().GetComponent<physics::Rigidbody>(), nullptr);
}

TEST_F(DestructibleViewTest, AReleasedDebrisPieceFallsAndComesToRestOnTheGround) {
    PhysicsParticleView& debris = ThrowDebris({0.0f, 3.0f, 0.0f}, {0.0f, 2.0f, 0.0f});
    host_.runFrames(6);
    EXPECT_GT(debris.transform().position().y, 3.0f);  // still rising
    RunSeconds(4.0f);
    // On the ground at height 0, a piece of size 0.2 rests with its middle at 0.1.
    EXPECT_NEAR(debris.transform().position().y, 0.1f, 0.02f);
    EXPECT_LT(debris.rigidbody().velocity().magnitude(), 0.05f);
    EXPECT_EQ(debris.sceneObject().GetComponent<mesh::MeshRenderer>()->material(), "WoodDebris");
}

TEST_F(DestructibleViewTest, AnIntactLayerHoldsUpTheDebrisThatFallsOnIt) {
    StartLevel(0, 0);  // one layer, from 0 to 0.4
    PhysicsParticleView& debris = ThrowDebris({0.0f, 2.0f, 0.0f}, Vector3::zero());
    RunSeconds(3.0f);
    // The layer's top at 0.4 plus half the piece's size of 0.2 gives 0.5; a piece that fell
    // through to the ground would be at 0.1.
    EXPECT_NEAR(debris.transform().position().y, 0.5f, 0.02f);
}

TEST_F(DestructibleViewTest, TheNextLevelTakesItsStackAndEverythingOnItAway) {
    DestructibleView& view = StartLevel(1, 2);
    RunSeconds(1.0f);
    Strike(1.0f);
    // The frame below ends the view, so a weak pointer is kept that reports its end without
    // prolonging it. The reference must not be used after that frame.
    const std::weak_ptr<void> old = view.lifetime();
    const int bodies = world_.bodyCount();
    EXPECT_GT(bodies, 40);
    // This flag has to be set first: destructibleEntity() finds the entity by isDestructible, so
    // after the next line it could no longer be reached this way.
    game().destructibleEntity()->isDestroyed(true);  // the level's clean-up
    game().destructibleEntity()->isDestructible(false);
    host_.runFrames(1);
    EXPECT_TRUE(old.expired());
    EXPECT_EQ(world_.bodyCount(), 1);  // the ground
}

}  // namespace
}  // namespace tessera

/*
 * Exercises the cleanup features of the contexts, which end a pass by removing what was meant to
 * last one frame. Some components take their whole entity with them, while others are flags that
 * are merely cleared. The tests set up entities, run Cleanup() and look at what is left. The last
 * two add the game event systems to show that listeners hear of a component in Execute() before
 * Cleanup() removes it.
 */
#include <gtest/gtest.h>

#include "ecs/events/app/AppCleanupSystems.h"
#include "ecs/events/audio/AudioCleanupSystems.h"
#include "ecs/events/game/GameCleanupSystems.h"
#include "ecs/events/game/GameEventSystems.h"
#include "ecs/events/gamestate/GameStateCleanupSystems.h"
#include "ecs/events/input/InputCleanupSystems.h"
#include "tests/ecs/events/Recorder.h"

namespace tessera {
namespace {

// contexts stands first because the reference and the cleanup feature are both initialized from
// it, and it must outlive them.
class CleanupSystems : public ::testing::Test {
  protected:
    Contexts contexts;
    GameContext& game = contexts.game();
    GameCleanupSystems gameCleanup{contexts};
};

TEST_F(CleanupSystems, EachFeatureHoldsOneSystemPerOneFrameComponent) {
    EXPECT_EQ(AppCleanupSystems(contexts).cleanupCount(), 4);
    EXPECT_EQ(AudioCleanupSystems(contexts).cleanupCount(), 6);
    EXPECT_EQ(gameCleanup.cleanupCount(), 9);
    EXPECT_EQ(GameStateCleanupSystems(contexts).cleanupCount(), 1);
    EXPECT_EQ(InputCleanupSystems(contexts).cleanupCount(), 1);
    // The feature works in Cleanup() alone and adds nothing to Execute().
    EXPECT_EQ(gameCleanup.executeCount(), 0);
}

TEST_F(CleanupSystems, APassWithoutOneFrameComponentsChangesNothing) {
    GameEntity* hand = game.CreateEntity();
    hand->isHand(true);
    hand->AddDamage(3);
    gameCleanup.Cleanup();
    EXPECT_EQ(game.count(), 1);
    EXPECT_TRUE(hand->isHand());
    EXPECT_EQ(hand->damage().Value, 3);
}

TEST_F(CleanupSystems, RetiredEntitiesAreDestroyedOnceWhateverElseTheyHold) {
    // hit carries two components that each call for its destruction, so the entity must not be
    // destroyed a second time for the other one. The remaining three have one such component each.
    GameEntity* hit = game.CreateEntity();
    hit->isHit(true);
    hit->isDestroyed(true);
    GameEntity* smash = game.CreateEntity();
    smash->AddSmash(0.75f);
    GameEntity* retired = game.CreateEntity();
    retired->isDestroyed(true);
    retired->AddAsset("HandView");
    GameEntity* flight = game.CreateEntity();
    flight->AddStartFlyingParticles(FlyingParticleType::Currency, {}, 3);

    EXPECT_NO_THROW(gameCleanup.Cleanup());
    for (GameEntity* entity : {hit, smash, retired, flight}) {
        EXPECT_FALSE(entity->isEnabled());
    }
    EXPECT_EQ(game.count(), 0);
}

// Blow, FatalBlow, RequestUpgrade and Rewarded are cleared without touching Hand or Upgrade on the
// same entities.
TEST_F(CleanupSystems, ClearedFlagsLeaveTheirEntitiesInPlace) {
    GameEntity* hand = game.CreateEntity();
    hand->isHand(true);
    hand->isBlow(true);
    hand->isFatalBlow(true);
    GameEntity* upgrade = game.CreateEntity();
    upgrade->AddUpgrade(Upgrade::HandSpeed);
    upgrade->isRequestUpgrade(true);
    upgrade->isRewarded(true);

    gameCleanup.Cleanup();
    EXPECT_TRUE(hand->isEnabled());
    EXPECT_TRUE(hand->isHand());
    EXPECT_FALSE(hand->isBlow());
    EXPECT_FALSE(hand->isFatalBlow());
    EXPECT_TRUE(upgrade->hasUpgrade());
    EXPECT_FALSE(upgrade->isRequestUpgrade());
    EXPECT_FALSE(upgrade->isRewarded());
}

TEST_F(CleanupSystems, OneFrameRequestsOfTheOtherContextsGoAtTheEndOfThePass) {
    AppCleanupSystems appCleanup(contexts);
    AudioCleanupSystems audioCleanup(contexts);
    GameStateCleanupSystems stateCleanup(contexts);
    InputCleanupSystems inputCleanup(contexts);
    contexts.audio().CreateEntity()->AddAudio(nullptr, nullptr);
    contexts.audio().CreateEntity()->AddAudio(nullptr, nullptr);
    contexts.audio().isOnBeat(true);
    contexts.app().CreateEntity()->AddTapticImpactFeedback(ImpactFeedback::Heavy);
    contexts.app().CreateEntity()->isTapticSelectionFeedback(true);
    contexts.gameState().isStartRound(true);
    // Read before the cleanup, because the entity that holds the request is destroyed by it.
    const int firstRequest = contexts.gameState().startRoundEntity()->creationIndex();
    contexts.input().CreateEntity()->isInitializeLevelProvider(true);

    appCleanup.Cleanup();
    audioCleanup.Cleanup();
    stateCleanup.Cleanup();
    inputCleanup.Cleanup();
    // Zero also covers the entity behind the OnBeat flag, which was set through the context and
    // not on an entity created here.
    EXPECT_EQ(contexts.audio().count(), 0);
    EXPECT_FALSE(contexts.audio().isOnBeat());
    EXPECT_EQ(contexts.app().count(), 0);
    EXPECT_EQ(contexts.input().count(), 0);
    EXPECT_FALSE(contexts.gameState().isStartRound());

    contexts.gameState().isStartRound(true);  // a new request is a new entity
    // startRoundEntity() is dereferenced next, so the test stops here if the flag is not set.
    ASSERT_TRUE(contexts.gameState().isStartRound());
    EXPECT_GT(contexts.gameState().startRoundEntity()->creationIndex(), firstRequest);
}

TEST_F(CleanupSystems, AHitSetAfterACleanupIsHeardAndRemovedInTheNextPass) {
    GameEventSystems events(contexts);
    Feature pass;
    pass.Add(events);
    pass.Add(gameCleanup);
    std::vector<std::string> log;
    Recorder camera(log, "camera");
    game.CreateEntity()->AddAnyHitListener(&camera);

    pass.Execute();
    pass.Cleanup();
    GameEntity* hit = game.CreateEntity();  // made by a tween callback between two passes
    hit->isHit(true);
    // Setting the flag calls nobody by itself; the listener's turn comes in Execute().
    EXPECT_TRUE(log.empty());

    pass.Execute();
    EXPECT_EQ(log, std::vector<std::string>{"camera OnAnyHit"});
    EXPECT_TRUE(hit->isEnabled());
    // The hit lives through Execute() and goes in the Cleanup() of the same pass, so a flag set
    // between two passes is still heard.
    pass.Cleanup();
    EXPECT_FALSE(hit->isEnabled());
}

TEST_F(CleanupSystems, ARetiredEntitysViewsHearItBeforeItIsDestroyed) {
    GameEventSystems events(contexts);
    std::vector<std::string> log;
    Recorder view(log, "view");
    GameEntity* shown = game.CreateEntity();
    shown->AddGameDestroyedListener(&view);
    shown->isDestroyed(true);
    // The events must run first: once Cleanup() has destroyed the entity, its own listener could
    // no longer be reached through it.
    events.Execute();
    gameCleanup.Cleanup();
    EXPECT_EQ(log, std::vector<std::string>{"view OnDestroyed"});
    EXPECT_FALSE(shown->isEnabled());
}

}  // namespace
}  // namespace tessera

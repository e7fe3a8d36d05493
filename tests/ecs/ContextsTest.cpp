/*
 * Exercises the object that owns the six contexts, together with a few small types used beside it:
 * a system group, the destroyed flag and a comparable callback. Most tests build their own
 * Contexts, so entities, groups and indices from one test cannot leak into another. The first test
 * is the exception: it works on the process-wide instance and leaves a replaced one behind.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "ecs/Contexts.h"
#include "ecs/Feature.h"
#include "ecs/GoBackAction.h"

namespace tessera {
namespace {

TEST(Contexts, TheSharedInstanceIsMadeOnceUntilReplaced) {
    Contexts& shared = Contexts::sharedInstance();
    EXPECT_EQ(&Contexts::sharedInstance(), &shared);

    Contexts::sharedInstance(nullptr);  // a fresh start for the next read
    Contexts& fresh = Contexts::sharedInstance();
    EXPECT_EQ(fresh.app().count(), 0);
    EXPECT_EQ(&Contexts::sharedInstance(), &fresh);
}

TEST(Contexts, HoldsTheSixContextsInTheirOrder) {
    Contexts contexts;
    // The position in this list matters, not just the members: the loop below pairs entry i with
    // the expected address and the expected name, so reordering the contexts fails here.
    const auto all = contexts.allContexts();
    ASSERT_EQ(all.size(), 6u);
    const ecs::ContextBase* expected[] = {&contexts.app(),  &contexts.audio(),     &contexts.config(),
                                          &contexts.game(), &contexts.gameState(), &contexts.input()};
    const std::string names[] = {"App", "Audio", "Config", "Game", "GameState", "Input"};
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i], expected[i]);
        EXPECT_EQ(all[i]->ToString(), names[i]);
        EXPECT_EQ(all[i]->count(), 0);
    }
    // Creation indices start at 0 in a new context, so the very first entity gets 0.
    EXPECT_EQ(contexts.app().CreateEntity()->creationIndex(), 0);
}

TEST(Contexts, RegistersTheEntityIndicesWithTheirContexts) {
    Contexts contexts;
    // The loop walks pointers to the name constants, so it avoids copying the strings. Index names
    // are known per context: the three app names resolve in the app context and raise
    // EntityIndexError in the game context.
    for (const std::string* name :
         {&Contexts::ModalStack, &Contexts::PendingInitialization, &Contexts::Theme}) {
        EXPECT_EQ(contexts.app().GetEntityIndex(*name).name(), *name);
        EXPECT_THROW(contexts.game().GetEntityIndex(*name), ecs::EntityIndexError);
    }
    for (const std::string* name :
         {&Contexts::ObjectPool, &Contexts::TargetFlyingParticles, &Contexts::Upgrade}) {
        EXPECT_EQ(contexts.game().GetEntityIndex(*name).name(), *name);
    }
    EXPECT_EQ(Contexts::TargetFlyingParticles, "TargetFlyingParticles");
}

TEST(Contexts, ResetDestroysEveryEntityAndRestartsTheCreationIndex) {
    Contexts contexts;
    contexts.game().CreateEntity()->AddHitPoints(1);
    // Setting a unique flag through the context creates an entity to hold it, so Reset has
    // entities to destroy in two contexts.
    contexts.gameState().isPause(true);
    contexts.Reset();
    EXPECT_EQ(contexts.game().count(), 0);
    EXPECT_FALSE(contexts.gameState().isPause());
    // Without the restart this entity would get index 1, because one entity was created before the
    // reset.
    EXPECT_EQ(contexts.game().CreateEntity()->creationIndex(), 0);
}

TEST(Contexts, GroupsMatchSlotsOnEitherSideOfTheSixtyFourth) {
    Contexts contexts;
    GameContext& game = contexts.game();
    // With Modal alone the entity is in both groups. Adding Affordable drops it from this one
    // through NoneOf but keeps it in the AnyOf group, which it leaves only after both flags are
    // cleared.
    auto& group = game.GetGroup(
        ecs::Matcher::AllOf({GameComponentsLookup::Modal}).NoneOf({GameComponentsLookup::Affordable}));
    auto& any = game.GetGroup(ecs::Matcher::AnyOf({GameComponentsLookup::Affordable, GameComponentsLookup::Modal}));
    GameEntity* e = game.CreateEntity();
    e->isModal(true);
    EXPECT_TRUE(group.ContainsEntity(e));
    EXPECT_TRUE(any.ContainsEntity(e));
    e->isAffordable(true);
    EXPECT_FALSE(group.ContainsEntity(e));
    e->isModal(false);
    e->isAffordable(false);
    EXPECT_FALSE(any.ContainsEntity(e));

    e->isModal(true);
    e->isAffordable(true);
    // Only the address of this variable counts. Retaining the entity under it keeps the object
    // readable after Destroy, and Release must be given the same address to end the hold.
    const int owner = 0;
    e->Retain(&owner);
    e->Destroy();
    // Destroy strips the components first, so the entity also leaves its groups even though it is
    // still retained.
    EXPECT_EQ(e->componentCount(), 0);
    EXPECT_FALSE(e->isModal());
    EXPECT_EQ(any.count(), 0);
    e->Release(&owner);
}

TEST(Feature, ANamedFeatureIsAPlainSystemGroup) {
    struct Counter : ecs::IExecuteSystem {
        int runs = 0;
        void Execute() override { ++runs; }
    };
    Feature named("ViewBarrier");
    Feature unnamed;
    Counter counter;
    // One system may sit in several groups. Each group executes once, so the shared counter
    // reaches 2 whether or not the group has a name.
    named.Add(counter);
    unnamed.Add(counter);
    named.Execute();
    unnamed.Execute();
    EXPECT_EQ(counter.runs, 2);
    EXPECT_EQ(named.executeCount(), unnamed.executeCount());
}

TEST(DestroyedFlag, EachContextHasItsOwnSlotAndSharedRecord) {
    Contexts contexts;
    AppEntity* appEntity = contexts.app().CreateEntity();
    GameEntity* gameEntity = contexts.game().CreateEntity();
    // The two shared records may have different types, so their addresses are compared as void
    // pointers.
    ASSERT_NE(static_cast<void*>(&AppEntity::destroyedComponent),
              static_cast<void*>(&GameEntity::destroyedComponent));

    // Writing through the interface must reach the slot of the entity's own context. This lets
    // code handle the flag without knowing which context the entity came from.
    IDestroyedEntity& app = *appEntity;
    app.isDestroyed(true);
    EXPECT_EQ(appEntity->GetComponent(AppComponentsLookup::Destroyed), &AppEntity::destroyedComponent);
    EXPECT_TRUE(appEntity->isDestroyed());

    gameEntity->isDestroyed(true);
    EXPECT_EQ(gameEntity->GetComponent(GameComponentsLookup::Destroyed), &GameEntity::destroyedComponent);
    IDestroyedEntity& game = *gameEntity;
    EXPECT_TRUE(game.isDestroyed());
    game.isDestroyed(false);
    EXPECT_FALSE(gameEntity->isDestroyed());
    EXPECT_NE(&AppMatcher::Destroyed(), &GameMatcher::Destroyed());
}

// Counts calls per object and per method, so a callback bound to the wrong one of either is
// visible.
struct Screen {
    int closed = 0;
    int blocked = 0;
    void Close() { ++closed; }
    void Block() { ++blocked; }
};

TEST(GoBackAction, ComparesByOwnerAndMethodAndCallsIt) {
    Screen first;
    Screen second;
    // The method is a template argument and the owner a run-time one, so equality has to cover
    // both: the same owner with Block differs, and so does Close on the second screen.
    const GoBackAction close = GoBackAction::Of<&Screen::Close>(first);
    EXPECT_EQ(close, GoBackAction::Of<&Screen::Close>(first));
    EXPECT_NE(close, GoBackAction::Of<&Screen::Block>(first));
    EXPECT_NE(close, GoBackAction::Of<&Screen::Close>(second));

    close();
    EXPECT_EQ(first.closed, 1);
    EXPECT_EQ(second.closed, 0);
}

}  // namespace
}  // namespace tessera

/*
 * Pins down the rules that the accessors of entities, contexts and matchers follow for each kind
 * of component: data, flags, unique components and event listeners. Entity calls work on one
 * entity and its slots, with records drawn from and returned to a pool per slot. Context calls
 * first look up the single holder and create or destroy it as needed. Collectors are used as
 * probes: a test clears one or starts with it empty, makes a change and counts what was reported.
 */
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ecs/Contexts.h"
#include "ecs/ModelError.h"
#include "ecs/events/gamestate/GameStateListeners.h"

namespace tessera {
namespace {

// Objects of other subsystems are only held by reference; distinct addresses stand in for them.
template <class T>
T* StandIn(int& storage) {
    // The result may be stored and compared but never dereferenced, since the storage holds an int
    // and not a T. The storage must also outlive each use of the pointer.
    return reinterpret_cast<T*>(&storage);
}

// Every test starts with empty contexts. The references depend on contexts being declared before
// them, as members are initialised in declaration order.
class GenerationRules : public ::testing::Test {
  protected:
    Contexts contexts;
    AppContext& app = contexts.app();
    AudioContext& audio = contexts.audio();
    ConfigContext& config = contexts.config();
    GameContext& game = contexts.game();
    GameStateContext& gameState = contexts.gameState();
};

TEST_F(GenerationRules, DataComponentsAreAddedReplacedAndRemovedOnTheEntity) {
    GameEntity* entity = game.CreateEntity();
    EXPECT_FALSE(entity->hasHitPoints());
    // Reading or removing an absent component is an error on the entity, so callers need the has
    // check first unless they know that it is there.
    EXPECT_THROW(entity->hitPoints(), ecs::ComponentError);
    EXPECT_THROW(entity->RemoveHitPoints(), ecs::ComponentError);

    entity->AddHitPoints(10);
    EXPECT_TRUE(entity->hasHitPoints());
    EXPECT_EQ(entity->hitPoints().Value, 10);
    // Add refuses to overwrite. The old value 10 must survive the failed call, which the next
    // check confirms.
    EXPECT_THROW(entity->AddHitPoints(11), ecs::ComponentError);
    EXPECT_EQ(entity->hitPoints().Value, 10);

    entity->ReplaceHitPoints(-3);
    EXPECT_EQ(entity->hitPoints().Value, -3);
    entity->RemoveHitPoints();
    EXPECT_FALSE(entity->hasHitPoints());

    entity->ReplaceHitPoints(5);  // adds when absent
    EXPECT_EQ(entity->hitPoints().Value, 5);
}

TEST_F(GenerationRules, EveryReplaceCountsAsAnAdditionEvenWithTheSameValue) {
    // The collector must exist before the change it is to report. The first add is collected too,
    // so it is cleared to let the count of 1 come from the replace alone.
    auto collector = gameState.CreateCollector(GameStateMatcher::HighScore(), ecs::GroupEvent::Added);
    GameStateEntity* entity = gameState.CreateEntity();
    entity->AddHighScore(3);
    collector->ClearCollectedEntities();

    // The value goes from 3 to 3. No comparison is made, so code that reacts to additions runs
    // even when nothing differs.
    entity->ReplaceHighScore(3);
    EXPECT_EQ(collector->count(), 1);
}

TEST_F(GenerationRules, RecordsComeBackThroughTheSlotPoolWithAllFieldsOverwritten) {
    GameEntity* first = game.CreateEntity();
    first->AddStartFlyingParticles(FlyingParticleType::Currency, {1.0f, 2.0f}, 3);
    // The address identifies the record later on. A record pointer must not be kept past the
    // removal in normal use, because the same record may next serve another entity.
    StartFlyingParticlesComponent* record = &first->startFlyingParticles();
    first->RemoveStartFlyingParticles();

    GameEntity* second = game.CreateEntity();
    // All three arguments differ from the first use, so a field left over from the previous owner
    // would be noticed.
    second->AddStartFlyingParticles(FlyingParticleType::Experience, {4.0f, 5.0f}, 6);
    EXPECT_EQ(&second->startFlyingParticles(), record);
    EXPECT_EQ(record->Type, FlyingParticleType::Experience);
    EXPECT_EQ(record->ScreenPosition, (math::Vector2{4.0f, 5.0f}));
    EXPECT_EQ(record->Amount, 6);

    second->ReplaceStartFlyingParticles(FlyingParticleType::Currency, {},
                                        7);  // a new record; the old one is pooled
    EXPECT_NE(&second->startFlyingParticles(), record);
    // The replace above put the old record back in the pool, so this add picks it up again
    // although it last belonged to the other entity.
    first->AddStartFlyingParticles(FlyingParticleType::Currency, {}, 8);
    EXPECT_EQ(&first->startFlyingParticles(), record);
}

TEST_F(GenerationRules, FieldsAndArgumentsFollowTheDeclarationOrder) {
    // Four different numbers show up any swap. The order is top, bottom, left, right, and all four
    // are passed by position, so reordering the fields would silently change the meaning of calls.
    AppEntity* holder = app.SetSafeArea(1, 2, 3, 4);
    EXPECT_EQ(holder, app.safeAreaEntity());
    EXPECT_EQ(app.safeArea().Top, 1);
    EXPECT_EQ(app.safeArea().Bottom, 2);
    EXPECT_EQ(app.safeArea().Left, 3);
    EXPECT_EQ(app.safeArea().Right, 4);

    auto stack = std::make_shared<std::vector<GameEntity*>>();
    AppEntity* entity = app.CreateEntity();
    entity->AddModalStack(ModalCategory::Popup, stack);
    EXPECT_EQ(entity->modalStack().Category, ModalCategory::Popup);
    // Comparing shared pointers compares addresses, not list contents, so this proves that both
    // sides share one list.
    EXPECT_EQ(entity->modalStack().Value, stack);  // the same list object, not a copy

    int theme = 0;
    AppEntity* themed = app.CreateEntity();
    themed->AddTheme("Dark", StandIn<IThemeConfig>(theme));
    EXPECT_EQ(themed->theme().Id, "Dark");
    EXPECT_EQ(themed->theme().Value, StandIn<IThemeConfig>(theme));
}

TEST_F(GenerationRules, WritingAFlagToItsPresentValueDoesNothing) {
    auto collector = game.CreateCollector(GameMatcher::Hand(), ecs::GroupEvent::AddedOrRemoved);
    GameEntity* entity = game.CreateEntity();

    entity->isHand(false);
    EXPECT_EQ(collector->count(), 0);
    // An empty pool shows that the redundant write neither took nor returned a record.
    EXPECT_TRUE(game.GetComponentPool(GameComponentsLookup::Hand).empty());

    entity->isHand(true);
    EXPECT_TRUE(entity->isHand());
    collector->ClearCollectedEntities();
    // The second write of true must raise no event. The collector was cleared after the first, so
    // anything counted here would come from this line.
    entity->isHand(true);
    EXPECT_EQ(collector->count(), 0);

    // The collector listens for both directions, so this one real change is counted once.
    entity->isHand(false);
    EXPECT_FALSE(entity->isHand());
    EXPECT_EQ(collector->count(), 1);
}

TEST_F(GenerationRules, AFlagTakesThePoolTopBeforeTheSharedRecord) {
    const int slot = GameComponentsLookup::Hand;
    GameEntity* first = game.CreateEntity();
    // Creating a record does not attach it to the entity, which is why the flag can still be set
    // below. The test holds the record back and puts it in the pool by hand later.
    HandComponent* pooled = first->CreateComponent<HandComponent>(slot);  // a record of the slot's own

    // The pool is empty at this point, so the flag falls back to the shared record. Clearing the
    // flag then pushes that shared record into the pool like any other.
    first->isHand(true);
    EXPECT_EQ(first->GetComponent(slot), &GameEntity::handComponent);
    first->isHand(false);
    ASSERT_EQ(game.GetComponentPool(slot).size(), 1u);
    EXPECT_EQ(game.GetComponentPool(slot).back(), &GameEntity::handComponent);

    // The pool now holds the shared record with this one on top. The second entity takes the top,
    // and the next write takes the shared record that was beneath it.
    game.GetComponentPool(slot).push_back(pooled);
    GameEntity* second = game.CreateEntity();
    second->isHand(true);
    EXPECT_EQ(second->GetComponent(slot), pooled);
    first->isHand(true);
    EXPECT_EQ(first->GetComponent(slot), &GameEntity::handComponent);
}

TEST_F(GenerationRules, SetOfAUniqueComponentWithAHolderRaisesTheModelError) {
    int object = 0;
    // One row per component: the call to repeat, and the exact message and hint expected when it
    // is repeated.
    struct Case {
        std::string component;
        std::function<void()> set;
        std::string message;
        std::string hint;
    };
    // The lambdas capture by reference, so object and the fixture must stay alive while the cases
    // run. The texts are compared in full, including the lower-case first letter in the entity
    // names, so a change of wording in the error breaks these rows.
    const std::vector<Case> cases = {
        {"HighScore", [&] { gameState.SetHighScore(1); },
         "Could not set HighScore!\nGameState already has an entity with HighScoreComponent!",
         "You should check if the context already has a highScoreEntity before setting it or use "
         "context.ReplaceHighScore()."},
        {"Score", [&] { gameState.SetScore(1); },
         "Could not set Score!\nGameState already has an entity with ScoreComponent!",
         "You should check if the context already has a scoreEntity before setting it or use "
         "context.ReplaceScore()."},
        {"AppConfig", [&] { config.SetAppConfig(StandIn<IAppConfig>(object)); },
         "Could not set AppConfig!\nConfig already has an entity with AppConfigComponent!",
         "You should check if the context already has a appConfigEntity before setting it or use "
         "context.ReplaceAppConfig()."},
        {"MainThreadDispatcher", [&] { app.SetMainThreadDispatcher({}); },
         "Could not set MainThreadDispatcher!\nApp already has an entity with MainThreadDispatcherComponent!",
         "You should check if the context already has a mainThreadDispatcherEntity before setting it or use "
         "context.ReplaceMainThreadDispatcher()."},
        {"InterstitialsSeen", [&] { app.SetInterstitialsSeen(0); },
         "Could not set InterstitialsSeen!\nApp already has an entity with InterstitialsSeenComponent!",
         "You should check if the context already has a interstitialsSeenEntity before setting it or use "
         "context.ReplaceInterstitialsSeen()."},
        {"SafeAreaFactor", [&] { app.SetSafeAreaFactor({}, {}, {}); },
         "Could not set SafeAreaFactor!\nApp already has an entity with SafeAreaFactorComponent!",
         "You should check if the context already has a safeAreaFactorEntity before setting it or use "
         "context.ReplaceSafeAreaFactor()."},
        {"Music", [&] { audio.SetMusic(nullptr, nullptr); },
         "Could not set Music!\nAudio already has an entity with MusicComponent!",
         "You should check if the context already has a musicEntity before setting it or use "
         "context.ReplaceMusic()."},
        {"MaxStage", [&] { game.SetMaxStage(2); },
         "Could not set MaxStage!\nGame already has an entity with MaxStageComponent!",
         "You should check if the context already has a maxStageEntity before setting it or use "
         "context.ReplaceMaxStage()."},
        {"StartFlyingParticles", [&] { game.SetStartFlyingParticles(FlyingParticleType::Currency, {}, 1); },
         "Could not set StartFlyingParticles!\nGame already has an entity with "
         "StartFlyingParticlesComponent!",
         "You should check if the context already has a startFlyingParticlesEntity before setting it or use "
         "context.ReplaceStartFlyingParticles()."},
    };
    for (const Case& c : cases) {
        // Adds the component name to any failure in this pass, since all rows share the same
        // checks.
        SCOPED_TRACE(c.component);
        // The first call succeeds and creates the holder; the second, inside the try block, must
        // fail.
        c.set();
        // Counted after the successful call, so the comparison below shows that a refused set
        // leaves no stray entity behind. In the first row the total is 1 before and after the
        // failure.
        const int entities = app.count() + audio.count() + config.count() + game.count() + gameState.count();
        try {
            c.set();
            ADD_FAILURE() << "no error";
        } catch (const ModelError& error) {
            EXPECT_EQ(error.message(), c.message);
            EXPECT_EQ(error.hint(), c.hint);
        }
        EXPECT_EQ(app.count() + audio.count() + config.count() + game.count() + gameState.count(), entities);
    }
}

TEST_F(GenerationRules, AFailedSetLeavesTheHolderAsItWas) {
    GameStateEntity* holder = gameState.SetHighScore(5);
    EXPECT_EQ(holder->highScore().Value, 5);
    // The refusal comes before any change: the holder, its value of 5 and the entity count all
    // stay as they were.
    EXPECT_THROW(gameState.SetHighScore(6), ModelError);
    EXPECT_EQ(gameState.highScoreEntity(), holder);
    EXPECT_EQ(gameState.highScore().Value, 5);
    EXPECT_EQ(gameState.count(), 1);
}

TEST_F(GenerationRules, UniqueDataThroughTheContext) {
    EXPECT_FALSE(gameState.hasScore());
    EXPECT_EQ(gameState.scoreEntity(), nullptr);
    // The context has no holder to read from, so it raises a null reference error, whereas an
    // entity without the component raises ComponentError.
    EXPECT_THROW(gameState.score(), ecs::NullReferenceError);
    EXPECT_THROW(gameState.RemoveScore(), ecs::NullReferenceError);

    gameState.ReplaceScore(3);  // creates the holder
    ASSERT_TRUE(gameState.hasScore());
    GameStateEntity* holder = gameState.scoreEntity();
    // Once a holder exists, replacing updates it in place, so the same entity and a count of 1 are
    // expected.
    gameState.ReplaceScore(4);
    EXPECT_EQ(gameState.scoreEntity(), holder);
    EXPECT_EQ(gameState.score().Value, 4);
    EXPECT_EQ(gameState.count(), 1);

    // A second, unrelated component on the holder shows how far the removal reaches: it takes the
    // pause flag along, so nothing that must outlive the score should be put on its holder.
    holder->isPause(true);
    gameState.RemoveScore();  // destroys the holder with everything on it
    EXPECT_FALSE(holder->isEnabled());
    EXPECT_FALSE(gameState.isPause());
    EXPECT_EQ(gameState.count(), 0);
}

TEST_F(GenerationRules, UniqueFlagsThroughTheContext) {
    auto collector = gameState.CreateCollector(GameStateMatcher::Pause(), ecs::GroupEvent::Added);
    gameState.isPause(false);  // nothing to clear
    EXPECT_EQ(gameState.count(), 0);

    gameState.isPause(true);
    // Repeating the write adds neither a second holder nor a second event.
    gameState.isPause(true);
    EXPECT_EQ(gameState.count(), 1);
    EXPECT_EQ(collector->count(), 1);
    GameStateEntity* holder = gameState.pauseEntity();
    ASSERT_NE(holder, nullptr);
    EXPECT_TRUE(holder->isPause());

    // Clearing a unique flag through the context destroys its holder, so a score placed on the
    // same entity disappears with it.
    holder->AddScore(1);
    gameState.isPause(false);
    EXPECT_FALSE(holder->isEnabled());
    EXPECT_FALSE(gameState.hasScore());
    EXPECT_EQ(gameState.pauseEntity(), nullptr);

    gameState.isPause(true);
    ASSERT_TRUE(gameState.isPause());
    // A higher creation index shows that setting the flag again makes a new entity and does not
    // revive the destroyed one. Pointers to the old holder must not be taken for the current one.
    EXPECT_GT(gameState.pauseEntity()->creationIndex(), holder->creationIndex());
}

// True when the call compiles for T. It has to be a template, because only then does a missing
// method make the result false instead of stopping the build.
template <class T>
concept HasIsAdsDisabled = requires(T& owner) {
    owner.isAdsDisabled();
};

TEST_F(GenerationRules, FlagsDeclaredWithThePrefixAreUseItOnEntityAndContext) {
    // Checked while compiling: neither the entity nor the context may offer the accessor with the
    // usual prefix next to the declared one.
    static_assert(!HasIsAdsDisabled<AppEntity> && !HasIsAdsDisabled<AppContext>);

    app.areAdsDisabled(true);
    ASSERT_TRUE(app.areAdsDisabled());
    AppEntity* holder = app.adsDisabledEntity();
    EXPECT_TRUE(holder->areAdsDisabled());
    holder->areAdsDisabled(false);
    EXPECT_FALSE(app.areAdsDisabled());
    EXPECT_TRUE(holder->isEnabled());  // the entity's write removes only the flag
}

TEST_F(GenerationRules, ComponentsMadeFromATypeHoldItInTheirFieldValue) {
    int objects[3] = {};
    EXPECT_THROW(config.theme(), ecs::NullReferenceError);

    config.SetAppConfig(StandIn<IAppConfig>(objects[0]));
    // The short accessor gives the stored pointer itself, while appConfig gives the component that
    // holds it in its value field. Both must lead to the same object.
    EXPECT_EQ(config.app(), StandIn<IAppConfig>(objects[0]));
    EXPECT_EQ(config.appConfig().value, StandIn<IAppConfig>(objects[0]));

    ConfigEntity* holder = config.SetThemeConfig(StandIn<IThemeConfig>(objects[1]));
    // The new pointer replaces the old one on the same holder, so code that kept the holder stays
    // valid.
    config.ReplaceThemeConfig(StandIn<IThemeConfig>(objects[2]));
    EXPECT_EQ(config.theme(), StandIn<IThemeConfig>(objects[2]));
    EXPECT_EQ(config.themeConfigEntity(), holder);

    // No holder exists yet, so this replace also creates one.
    app.ReplaceDynamicLinkSystems(StandIn<DynamicLinkSystems>(objects[0]));
    EXPECT_EQ(app.dynamicLinkSystems().value, StandIn<DynamicLinkSystems>(objects[0]));
}

// Does nothing when called. The tests need only distinct objects, since listeners are told apart
// by address.
struct ScoreListener : IAnyScoreListener {
    void OnAnyScore(GameStateEntity*, std::int32_t) override {}
};

TEST_F(GenerationRules, ListenersJoinTheSameListAndLeaveItOneByOne) {
    auto collector = gameState.CreateCollector(GameStateMatcher::AnyScoreListener(), ecs::GroupEvent::Added);
    ScoreListener first;
    ScoreListener second;
    GameStateEntity* entity = gameState.CreateEntity();
    // Without the component there is no list to search, so the removal is an error. Compare the
    // unknown listener further down, which is ignored because a list exists.
    EXPECT_THROW(entity->RemoveAnyScoreListener(&first), ecs::ComponentError);

    entity->AddAnyScoreListener(&first);
    // A copy of the shared pointer, so the list can still be examined whatever happens to the
    // component.
    const std::shared_ptr<std::vector<IAnyScoreListener*>> list = entity->anyScoreListener().value;
    collector->ClearCollectedEntities();
    entity->AddAnyScoreListener(&second);
    // Duplicates are accepted, so a listener that is added twice stays in the list twice.
    entity->AddAnyScoreListener(&first);
    EXPECT_EQ(entity->anyScoreListener().value, list);  // the same list object stays in use
    EXPECT_EQ(*list, (std::vector<IAnyScoreListener*>{&first, &second, &first}));
    // Two additions give a count of 1, because a collector holds each entity once however many
    // events it causes.
    EXPECT_EQ(collector->count(), 1);  // each add replaces the component

    // Removes just the first match: first, second, first becomes second, first. A listener that
    // was added twice must be removed twice.
    entity->RemoveAnyScoreListener(&first);
    EXPECT_EQ(*list, (std::vector<IAnyScoreListener*>{&second, &first}));
    ScoreListener stranger;
    entity->RemoveAnyScoreListener(&stranger);
    EXPECT_EQ(list->size(), 2u);

    // Passing false keeps the component when its list runs empty. With the default, used at the
    // end of this test, removing the last listener removes the component as well.
    entity->RemoveAnyScoreListener(&second, false);
    entity->RemoveAnyScoreListener(&first, false);
    ASSERT_TRUE(entity->hasAnyScoreListener());  // kept with an empty list
    EXPECT_TRUE(entity->anyScoreListener().value->empty());

    entity->AddAnyScoreListener(&first);
    entity->RemoveAnyScoreListener(&first);
    EXPECT_FALSE(entity->hasAnyScoreListener());
}

TEST_F(GenerationRules, MatchersOfOneComponentAreCachedAndNamed) {
    // The accessor returns the same object on each call, so keeping a reference to it is fine.
    const ecs::Matcher& matcher = GameStateMatcher::HighScore();
    EXPECT_EQ(&GameStateMatcher::HighScore(), &matcher);
    EXPECT_EQ(matcher.allOfIndices(), std::vector<int>{GameStateComponentsLookup::HighScore});
    EXPECT_EQ(matcher.componentNames(), &GameStateComponentsLookup::componentNames);
    EXPECT_EQ(GameStateComponentsLookup::componentNames.size(), 11u);
    EXPECT_EQ(gameState.contextInfo().name, "GameState");

    // Stage is given first, yet the result lists MaxStage before it: the indices come out in slot
    // order and not in argument order. A combined matcher is a new object and carries no component
    // names.
    const ecs::Matcher combined = GameMatcher::AllOf({GameMatcher::Stage(), GameMatcher::MaxStage()});
    EXPECT_EQ(combined.allOfIndices(),
              (std::vector<int>{GameComponentsLookup::MaxStage, GameComponentsLookup::Stage}));
    EXPECT_NE(&combined, &GameMatcher::Stage());
    EXPECT_EQ(combined.componentNames(), nullptr);
    // Slot numbers can be given directly in place of matchers, and the result has no names either.
    const ecs::Matcher fromSlots = GameMatcher::AnyOf({1, 2});
    EXPECT_EQ(fromSlots.anyOfIndices(), (std::vector<int>{1, 2}));
    EXPECT_EQ(fromSlots.componentNames(), nullptr);
}

TEST_F(GenerationRules, OnlyTheContextsSetChecksUniqueness) {
    GameEntity* first = game.CreateEntity();
    GameEntity* second = game.CreateEntity();
    // Adding on an entity looks at that entity alone, so nothing stops a second holder of a
    // component that the context treats as unique.
    first->AddStartLevel(1);
    second->AddStartLevel(2);  // two level requests in one frame
    EXPECT_EQ(game.GetGroup(GameMatcher::StartLevel()).count(), 2);

    // With two holders the context cannot choose one, so each access that looks for the single
    // holder fails, even the has check. Code that may see several requests must go through the
    // group instead.
    EXPECT_THROW(game.startLevelEntity(), ecs::GroupSingleEntityError);
    EXPECT_THROW(game.startLevel(), ecs::GroupSingleEntityError);
    EXPECT_THROW(game.hasStartLevel(), ecs::GroupSingleEntityError);
    // The lookup for an existing holder fails first, so this is the group's error and not
    // ModelError. Nothing has been created by then, which the final count of 2 confirms.
    EXPECT_THROW(game.SetStartLevel(3), ecs::GroupSingleEntityError);
    EXPECT_THROW(game.ReplaceStartLevel(3), ecs::GroupSingleEntityError);
    EXPECT_EQ(game.count(), 2);
}

}  // namespace
}  // namespace tessera

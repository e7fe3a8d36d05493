/*
 * Pins down how event systems report component changes to listeners. A change is collected when it
 * is made and reported at the next Execute(), where the system checks the entity's state at that
 * moment before it calls anyone. The tests therefore alternate changes with Execute() and compare
 * a log into which Recorder listeners write their calls. Recorder hooks change listeners and
 * entities in the middle of a dispatch to show which calls still follow.
 */
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ecs/events/audio/AudioEventSystems.h"
#include "ecs/events/config/ConfigEventSystems.h"
#include "ecs/events/game/GameCleanupSystems.h"
#include "platform/log/Logging.h"
#include "platform/log/MemoryAppender.h"
#include "tests/ecs/events/Recorder.h"

namespace tessera {
namespace {

using Calls = std::vector<std::string>;

class EventSystems : public ::testing::Test {
  protected:
    Contexts contexts;
    GameStateContext& gameState = contexts.gameState();
    GameContext& game = contexts.game();
    Calls log;
};

TEST_F(EventSystems, EachFeatureHoldsOneSystemPerEvent) {
    EXPECT_EQ(AppEventSystems(contexts).executeCount(), 25);
    EXPECT_EQ(AudioEventSystems(contexts).executeCount(), 7);
    EXPECT_EQ(ConfigEventSystems(contexts).executeCount(), 1);
    EXPECT_EQ(GameEventSystems(contexts).executeCount(), 31);
    EXPECT_EQ(GameStateEventSystems(contexts).executeCount(), 6);
}

TEST_F(EventSystems, ListenersHearTheStateAtTheirSystemsTurn) {
    struct Case {
        std::string what;
        std::function<void(GameStateContext&)> before;  // reported in an earlier pass
        std::function<void(GameStateContext&)> change;
        Calls calls;
    };
    // Carries an entity from before to change. The lambdas capture it by reference, and the cases
    // that use it assign it anew in before, since the model behind it lives for one case.
    GameStateEntity* entity = nullptr;
    const std::vector<Case> cases = {
        {"replace with the same value",
         [](GameStateContext& c) { c.ReplaceScore(3); },
         [](GameStateContext& c) { c.ReplaceScore(3); },
         {"r OnAnyScore 3"}},
        {"several replaces",
         [](GameStateContext& c) { c.ReplaceScore(0); },
         [](GameStateContext& c) {
             // Three replaces give one call, and it carries the 3 that stands when the system
             // runs, not 1 or 2.
             c.ReplaceScore(1);
             c.ReplaceScore(2);
             c.ReplaceScore(3);
         },
         {"r OnAnyScore 3"}},
        {"add then remove",
         [](GameStateContext&) {},
         [](GameStateContext& c) {
             // The score is gone when the system runs, so the collected change fails the check and
             // nobody is called.
             GameStateEntity* e = c.CreateEntity();
             e->AddScore(1);
             e->RemoveScore();
         },
         {}},
        {"a flag set twice",
         [&](GameStateContext& c) { entity = c.CreateEntity(); },
         [&](GameStateContext&) {
             entity->isPause(true);
             entity->isPause(true);
         },
         {"r OnAnyPause"}},
        {"a flag cleared",
         [&](GameStateContext& c) { (entity = c.CreateEntity())->isPause(true); },
         [&](GameStateContext&) { entity->isPause(false); },
         {"r OnAnyPauseRemoved"}},
        {"a flag cleared and set again",
         [&](GameStateContext& c) { (entity = c.CreateEntity())->isPause(true); },
         [&](GameStateContext&) {
             // The entity holds the flag again at the Removed system's turn, so the Added system
             // alone reports it.
             entity->isPause(false);
             entity->isPause(true);
         },
         {"r OnAnyPause"}},
        {"a unique flag cleared through its context",
         [](GameStateContext& c) { c.isPause(true); },
         [](GameStateContext& c) { c.isPause(false); },
         {"r OnAnyPauseRemoved (destroyed)"}},
        {"a unique flag set and cleared through its context",
         [](GameStateContext&) {},
         [](GameStateContext& c) {
             // Clearing through the context destroys the entity that held the flag. The Added
             // system finds no flag and stays silent, while the Removed one still reports the
             // destroyed entity.
             c.isPause(true);
             c.isPause(false);
         },
         {"r OnAnyPauseRemoved (destroyed)"}},
        {"a unique flag cleared and set again through its context",
         [](GameStateContext& c) { c.isPause(true); },
         [](GameStateContext& c) {
             // Two entities are involved: the old one is destroyed with its flag and a second one
             // gets the new flag. The new one is reported first, because the Added system runs
             // before the Removed one although the clearing came earlier.
             c.isPause(false);
             c.isPause(true);
         },
         {"r OnAnyPause", "r OnAnyPauseRemoved (destroyed)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A separate model per case keeps the entities and pending changes of one case out of the
        // next.
        Contexts fresh;
        GameStateEventSystems events(fresh);
        Calls calls;
        Recorder recorder(calls, "r");
        GameStateEntity* listening = fresh.gameState().CreateEntity();
        listening->AddAnyScoreListener(&recorder);
        listening->AddAnyPauseListener(&recorder);
        listening->AddAnyPauseRemovedListener(&recorder);
        c.before(fresh.gameState());
        events.Execute();
        calls.clear();

        c.change(fresh.gameState());
        events.Execute();
        EXPECT_EQ(calls, c.calls);
        calls.clear();
        events.Execute();  // nothing is replayed
        EXPECT_EQ(calls, Calls{});
    }
}

TEST_F(EventSystems, RegisteringDoesNotReplayTheCurrentState) {
    GameStateEventSystems events(contexts);
    // This change is reported before late registers, so the next Execute() has nothing to tell it;
    // the later replace with 2 does reach it.
    gameState.ReplaceScore(1);
    events.Execute();
    Recorder late(log, "late");
    gameState.CreateEntity()->AddAnyScoreListener(&late);
    events.Execute();
    EXPECT_EQ(log, Calls{});
    gameState.ReplaceScore(2);
    events.Execute();
    EXPECT_EQ(log, Calls{"late OnAnyScore 2"});
}

TEST_F(EventSystems, AListenerAddedTwiceIsCalledTwice) {
    GameStateEventSystems events(contexts);
    Recorder recorder(log, "r");
    GameStateEntity* listening = gameState.CreateEntity();
    listening->AddAnyScoreListener(&recorder);
    listening->AddAnyScoreListener(&recorder);
    gameState.ReplaceScore(7);
    events.Execute();
    EXPECT_EQ(log, (Calls{"r OnAnyScore 7", "r OnAnyScore 7"}));
}

TEST_F(EventSystems, SelfEventsReachOnlyTheListenersOfTheChangedEntity) {
    GameEventSystems events(contexts);
    Recorder firstView(log, "first");
    Recorder secondView(log, "second");
    GameEntity* first = game.CreateEntity();
    GameEntity* second = game.CreateEntity();
    first->AddCurrentHitPointsListener(&firstView);
    second->AddCurrentHitPointsListener(&secondView);
    first->AddCurrentHitPoints(10);
    second->AddCurrentHitPoints(20);
    events.Execute();
    EXPECT_EQ(log, (Calls{"first OnCurrentHitPoints 10", "second OnCurrentHitPoints 20"}));

    log.clear();
    first->ReplaceCurrentHitPoints(-4);
    events.Execute();
    EXPECT_EQ(log, Calls{"first OnCurrentHitPoints -4"});

    log.clear();
    GameEntity* unheard = game.CreateEntity();
    // The first Execute() uses up this change while the entity has no listener, so nothing is left
    // to report once one is added.
    unheard->AddCurrentHitPoints(1);
    events.Execute();
    unheard->AddCurrentHitPointsListener(&firstView);  // the earlier change is not reported
    events.Execute();
    EXPECT_EQ(log, Calls{});
}

// Two upgrade entities gain Affordable in one frame: one batch of two changed entities.
class Reentrancy : public EventSystems {
  protected:
    // a sits on first and b on second, so an undisturbed batch calls a then b for one changed
    // entity, and a then b again for the next.
    void SetUp() override {
        first->AddAnyAffordableListener(&a);
        second->AddAnyAffordableListener(&b);
    }
    // In a test's first round the new entities get creation indexes 2 and 3, the numbers that
    // follow the method name in the log. An entity created by a hook comes after them.
    void RaiseTwo() {
        game.CreateEntity()->isAffordable(true);
        game.CreateEntity()->isAffordable(true);
        events.Execute();
    }

    GameEventSystems events{contexts};
    Recorder a{log, "a"};
    Recorder b{log, "b"};
    Recorder c{log, "c"};
    GameEntity* first = game.CreateEntity();   // creation index 0
    GameEntity* second = game.CreateEntity();  // creation index 1
};

TEST_F(Reentrancy, AListenerAddedToAListNotYetReachedIsCalledForTheSameEntity) {
    // The hook acts once, during a's call for entity 2, when second's list has not been reached
    // yet. c therefore follows b for entity 2 already.
    a.hook = [&] {
        a.hook = nullptr;
        second->AddAnyAffordableListener(&c);
    };
    RaiseTwo();
    EXPECT_EQ(log, (Calls{"a OnAnyAffordable 2", "b OnAnyAffordable 2", "c OnAnyAffordable 2",
                          "a OnAnyAffordable 3", "b OnAnyAffordable 3", "c OnAnyAffordable 3"}));
}

TEST_F(Reentrancy, AListenerAddedToAVisitedListIsCalledFromTheNextEntityOn) {
    // c joins the list that is being called at this moment. The calls for entity 2 go on without
    // it, and for entity 3 it stands behind a and before b, which is on another entity.
    a.hook = [&] {
        a.hook = nullptr;
        first->AddAnyAffordableListener(&c);
    };
    RaiseTwo();
    EXPECT_EQ(log, (Calls{"a OnAnyAffordable 2", "b OnAnyAffordable 2", "a OnAnyAffordable 3",
                          "c OnAnyAffordable 3", "b OnAnyAffordable 3"}));
}

TEST_F(Reentrancy, AListenerEntityCreatedDuringTheCallsIsVisitedFromTheNextEntityOn) {
    // The listening entities for entity 2 are settled before a is called, so the new holder is
    // left out. They are collected again for entity 3, where the new one comes last.
    a.hook = [&] {
        a.hook = nullptr;
        game.CreateEntity()->AddAnyAffordableListener(&c);
    };
    RaiseTwo();
    EXPECT_EQ(log, (Calls{"a OnAnyAffordable 2", "b OnAnyAffordable 2", "a OnAnyAffordable 3",
                          "b OnAnyAffordable 3", "c OnAnyAffordable 3"}));
}

TEST_F(Reentrancy, AListenerEntityThatDestroysItselfIsNotVisitedAgain) {
    first->AddAnyAffordableListener(&c);  // after a on the same list: still called for this entity
    // The running visit of first's list goes on after the entity is destroyed, so c still hears of
    // entity 2. For entity 3, first is no longer among the listening entities and b alone is
    // called.
    a.hook = [&] { first->Destroy(); };
    RaiseTwo();
    EXPECT_EQ(log, (Calls{"a OnAnyAffordable 2", "c OnAnyAffordable 2", "b OnAnyAffordable 2",
                          "b OnAnyAffordable 3"}));
}

// The list starts as a, leaving, c, and a's hook takes leaving off before its turn. Unlike an
// added listener, a removed one must affect the running visit at once: in the second case it is
// already deleted, and a call would use a dead object.
TEST_F(Reentrancy, AListenerTakenOffItsListByAnEarlierOneIsNotCalledAfterwards) {
    // A listener that leaves its list when it is destroyed.
    struct Leaving : Recorder {
        Leaving(Calls& log, GameEntity* holder) : Recorder(log, "leaving"), holder(holder) {}
        ~Leaving() override { holder->RemoveAnyAffordableListener(this, false); }
        GameEntity* holder;
    };
    auto leaving = std::make_unique<Leaving>(log, first);
    first->AddAnyAffordableListener(leaving.get());
    first->AddAnyAffordableListener(&c);
    const std::vector<std::pair<std::string, std::function<void()>>> hooks = {
        {"removed", [&] { first->RemoveAnyAffordableListener(leaving.get(), false); }},
        {"destroyed", [&] { leaving.reset(); }},
    };
    int changed = 2;  // the creation index of the first entity RaiseTwo makes
    for (const auto& [what, hook] : hooks) {
        SCOPED_TRACE(what);
        log.clear();
        a.hook = [&] {
            a.hook = nullptr;
            hook();
        };
        RaiseTwo();
        Calls expected;
        for (int i = changed; i < changed + 2; ++i) {
            for (const char* name : {"a", "c", "b"}) {
                expected.push_back(std::string(name) + " OnAnyAffordable " + std::to_string(i));
            }
        }
        EXPECT_EQ(log, expected);
        // Each round uses up two creation indexes, so the first case expects 2 and 3 and the
        // second 4 and 5.
        changed += 2;
        if (leaving) {
            first->AddAnyAffordableListener(leaving.get());  // back for the next case, behind c
        }
    }
}

TEST_F(Reentrancy, AListenerEntityDestroyedWhileWaitingInTheSnapshotIsSkipped) {
    a.hook = [&] {
        // a is called for entity 3 as well, when second is already gone, and the check keeps the
        // hook from destroying it twice.
        if (second->isEnabled()) {
            second->Destroy();
        }
    };
    RaiseTwo();
    EXPECT_EQ(log, (Calls{"a OnAnyAffordable 2", "a OnAnyAffordable 3"}));
}

TEST_F(Reentrancy, AChangedEntityThatLostItsComponentDuringTheBatchIsSkipped) {
    Recorder score(log, "s");
    GameStateEventSystems stateEvents(contexts);
    GameStateEntity* listening = gameState.CreateEntity();
    listening->AddAnyScoreListener(&score);
    GameStateEntity* one = gameState.CreateEntity();
    GameStateEntity* other = gameState.CreateEntity();
    one->AddScore(1);
    other->AddScore(2);
    // Both scores are in one batch. An entity's state is checked when its own turn comes, so
    // removing other's score during the call for one leaves other without a call.
    score.hook = [&] {
        if (other->hasScore()) {
            other->RemoveScore();
        }
    };
    stateEvents.Execute();
    EXPECT_EQ(log, Calls{"s OnAnyScore 1"});
}

TEST_F(EventSystems, AListenerEntityOfTwoEventsIsVisitedByBothInTheFeaturesOrder) {
    GameStateEventSystems events(contexts);
    Recorder recorder(log, "r");
    GameStateEntity* listening = gameState.CreateEntity();
    listening->AddAnyScoreListener(&recorder);
    listening->AddAnyPauseListener(&recorder);
    gameState.ReplaceScore(5);
    gameState.isPause(true);
    events.Execute();
    EXPECT_EQ(log, (Calls{"r OnAnyPause", "r OnAnyScore 5"}));  // Pause stands before Score
}

TEST_F(EventSystems, AHigherPriorityRunsLaterWhateverTheName) {
    AppEventSystems events(contexts);
    Recorder recorder(log, "r");
    AppEntity* listening = contexts.app().CreateEntity();
    listening->AddAnyAllScenesPreloadedListener(&recorder);
    listening->AddAnyVibrationEnabledListener(&recorder);
    // By name AllScenesPreloaded would come before VibrationEnabled, and it is also set first, yet
    // it is reported last.
    contexts.app().areAllScenesPreloaded(true);
    contexts.app().isVibrationEnabled(true);
    events.Execute();
    EXPECT_EQ(log, (Calls{"r OnAnyVibrationEnabled", "r OnAnyAllScenesPreloaded"}));
}

TEST_F(EventSystems, ClosingTheTopModalReportsTheNewTopThenTheClosedOne) {
    GameEventSystems events(contexts);
    GameCleanupSystems cleanup(contexts);
    Recorder closedView(log, "closed");
    Recorder coveredView(log, "covered");
    GameEntity* closed = game.CreateEntity();
    GameEntity* covered = game.CreateEntity();
    closed->AddGameDestroyedListener(&closedView);
    closed->AddTopModalListener(&closedView);
    closed->AddTopModalRemovedListener(&closedView);
    covered->AddTopModalListener(&coveredView);
    closed->isTopModal(true);
    events.Execute();
    log.clear();

    // All three changes fall into one pass. closed loses the flag first, yet covered is told
    // first, as the system for gained flags runs before the one for lost flags, and the Destroyed
    // event comes last.
    closed->isTopModal(false);
    closed->isDestroyed(true);
    covered->isTopModal(true);
    events.Execute();
    cleanup.Cleanup();
    EXPECT_EQ(log, (Calls{"covered OnTopModal", "closed OnTopModalRemoved", "closed OnDestroyed"}));
    EXPECT_FALSE(closed->isEnabled());
}

TEST_F(EventSystems, AnEntityThatLostTopModalByBeingDestroyedCallsNobody) {
    GameEventSystems events(contexts);
    Recorder view(log, "view");
    GameEntity* modal = game.CreateEntity();
    modal->AddTopModalRemovedListener(&view);
    modal->isTopModal(true);
    events.Execute();
    // A TopModalRemoved call needs the listener component on the entity itself, and after
    // Destroy() there is none left to call. Setting the Destroyed flag instead leaves the entity
    // in place until the cleanup, so its views can still hear.
    modal->Destroy();
    events.Execute();
    EXPECT_EQ(log, Calls{});
}

TEST_F(EventSystems, AppChangesReachGameListenersInTheSamePassAndGameChangesAppListenersInTheNext) {
    Feature root;
    root.Add(std::make_unique<AppEventSystems>(contexts));
    root.Add(std::make_unique<ConfigEventSystems>(contexts));
    root.Add(std::make_unique<GameEventSystems>(contexts));
    Recorder appListener(log, "app");
    Recorder gameListener(log, "game");
    contexts.app().CreateEntity()->AddAnyAppPausedListener(&appListener);
    game.CreateEntity()->AddAnyHitListener(&gameListener);

    // Raised during App's turn, so Game's turn later in the same pass picks it up.
    appListener.hook = [&] { game.CreateEntity()->isHit(true); };
    contexts.app().isAppPaused(true);
    root.Execute();
    EXPECT_EQ(log, (Calls{"app OnAnyAppPaused", "game OnAnyHit"}));

    log.clear();
    appListener.hook = nullptr;
    // Clears the flag so that setting it in the game hook is a change again. The app listener does
    // not hear the clearing, as it is registered for AnyAppPaused alone.
    contexts.app().isAppPaused(false);
    // App's turn is over when this hook runs, so the change waits for the next Execute().
    gameListener.hook = [&] { contexts.app().isAppPaused(true); };
    game.CreateEntity()->isHit(true);
    root.Execute();
    EXPECT_EQ(log, Calls{"game OnAnyHit"});
    gameListener.hook = nullptr;
    root.Execute();
    EXPECT_EQ(log, (Calls{"game OnAnyHit", "app OnAnyAppPaused"}));
}

TEST_F(EventSystems, AModalStackEventPassesTheHeldListWithItsCurrentContents) {
    AppEventSystems events(contexts);
    Recorder hud(log, "hud");
    contexts.app().CreateEntity()->AddAnyModalStackListener(&hud);
    auto stack = std::make_shared<std::vector<GameEntity*>>();
    AppEntity* holder = contexts.app().CreateEntity();
    holder->AddModalStack(ModalCategory::Screen, stack);
    events.Execute();
    stack->push_back(game.CreateEntity());
    // The component keeps the same shared list, which has grown from 0 to 1 entity. Replacing it
    // with the same pointer still counts as a change, and the listener sees the current contents.
    holder->ReplaceModalStack(ModalCategory::Screen, stack);
    events.Execute();
    EXPECT_EQ(log, (Calls{"hud OnAnyModalStack 0", "hud OnAnyModalStack 1"}));
}

TEST_F(EventSystems, AThrowingListenerIsLoggedAndTheOthersAreStillCalled) {
    auto appender = std::make_shared<logging::MemoryAppender>();
    logging::AddAppender(appender);
    GameStateEventSystems events(contexts);
    Recorder failing(log, "failing");
    Recorder sameList(log, "same");
    Recorder otherEntity(log, "other");
    failing.hook = [] { throw std::runtime_error("boom"); };
    GameStateEntity* listening = gameState.CreateEntity();
    listening->AddAnyScoreListener(&failing);
    listening->AddAnyScoreListener(&sameList);
    gameState.CreateEntity()->AddAnyScoreListener(&otherEntity);

    gameState.ReplaceScore(1);
    EXPECT_NO_THROW(events.Execute());
    // Taken off again so that log lines of later tests do not reach this appender.
    logging::RemoveAppender(appender);
    EXPECT_EQ(log, (Calls{"failing OnAnyScore 1", "same OnAnyScore 1", "other OnAnyScore 1"}));
    EXPECT_THAT(
        appender->Lines(),
        ::testing::ElementsAre(::testing::HasSubstr("tessera.AnyScoreEventSystem: A listener failed: boom")));
}

}  // namespace
}  // namespace tessera

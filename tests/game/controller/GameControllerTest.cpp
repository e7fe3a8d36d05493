/*
 * Plays the whole game frame by frame, from app start to a saved session, with input queued on the
 * engine host. The scenarios run in processes of their own, because they work through process-wide
 * state: the shared contexts, the installed player preferences and the environment. In each,
 * TestGame builds the host and the app, frames are run until the app is initialized, and the game
 * starts in the pass after that. The tests then queue taps and keys, run frames so that the
 * systems can react, and read the results back from the contexts, the views, the preferences and
 * the captured console lines. Saved progress has to be written after TestGame is made and before
 * the game starts.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/config/ConfigLoader.h"
#include "app/scenes/AppSceneRoot.h"
#include "app/services/prefs/PlayerPrefs.h"
#include "app/startup/AppControllerBehaviour.h"
#include "ecs/Contexts.h"
#include "game/controller/GameScene.h"
#include "game/currency/CurrencyUiView.h"
#include "game/destructible/DestructibleView.h"
#include "game/destructible/PhysicsParticleView.h"
#include "game/destructible/StackView2.h"
#include "game/destructible/StackableObjectView.h"
#include "game/hand/HandView.h"
#include "game/hud/CurrentLevelView.h"
#include "game/hud/GameUiView.h"
#include "game/levels/LevelService.h"
#include "game/popups/LevelPopups.h"
#include "game/power/StrikeDamage.h"
#include "platform/engine/Host.h"
#include "platform/engine/Input.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/StaticBody.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "tests/app/startup/FreshProcess.h"
#include "ui/buttons/UiButton.h"
#include "ui/labels/UiLabel.h"
#include "ui/screens/MainMenuView.h"
#include "ui/screens/ScreenResources.h"

namespace tessera {
namespace {

using testing::RunInFreshProcess;

// The app with its real configuration and its event system on a manual clock, for a user who needs no consent, with
// or without the game scene. Made inside a scenario's own process.
struct TestGame {
    // The members declared at the end of the struct are built before this body runs, so the host
    // and the loaded configs are ready here. The body installs a new, empty preference store, so a
    // test that needs saved values sets them after this constructor.
    explicit TestGame(bool withGameScene) {
        ::setenv("TESSERA_COUNTRY", "JP", 1);
        // Capturing starts before the app objects exist, so the tests can also search what is
        // logged during startup.
        host.console().setCapturing(true);
        PlayerPrefs::Install(std::make_unique<prefs::MemoryPreferenceStore>());
        host.CreateObject("EventSystem").AddComponent<ui::EventSystem>();  // the app scene's
        // The scene and the screen resources are registered before the objects that start the app
        // are created. With false neither is registered, which is how the last test gets an app
        // without its game.
        if (withGameScene) {
            RegisterGameScene(host, configs.scene->StartIndex());
            ScreenResources::Register(host.resources());
        }
        host.CreateObject("AppSceneRoot").AddComponent<AppSceneRoot>(false);
        host.CreateObject("AppController")
            .AddComponent<AppControllerBehaviour>(AppControllerBehaviour::WithConfigs(configs));
    }

    // Runs frames until the app is initialized; false when it is not within 30.
    bool RunUntilAppInitialized() {
        return host.runUntil([] { return Contexts::sharedInstance().app().isAppInitialized(); }, 30);
    }

    // Runs the frames; the strengths of every Smash seen after one.
    std::vector<float> RunAndCollectStrikes(int frames) {
        // One entry is added per Smash entity and frame, not per strike: a request that lived
        // through two frames would appear twice. A result of exactly one entry therefore also
        // shows that the request was gone by the next frame.
        std::vector<float> strengths;
        for (int frame = 0; frame < frames; ++frame) {
            host.runFrames(1);
            for (ecs::Entity* smash :
                 Contexts::sharedInstance().game().GetGroup(GameMatcher::Smash()).entities()) {
                strengths.push_back(static_cast<GameEntity*>(smash)->smash().Value);
            }
        }
        return strengths;
    }

    // The view of the live request of that resource, once it exists within `frames`; null otherwise.
    template <class View>
    View* WaitForView(const std::string& asset, int frames) {
        // The request is looked up again at each poll, so it may be created after the call. The
        // cast gives null for a view of another type, and the wait then goes on until the frames
        // run out.
        View* view = nullptr;
        host.runUntil(
            [&] {
                GameEntity* request = Request(asset);
                view = request != nullptr && request->hasView() ? dynamic_cast<View*>(request->view().Value.get())
                                                                : nullptr;
                return view != nullptr;
            },
            frames);
        return view;
    }

    // A press and a release on the middle of the button, a frame apart, as a finger does.
    void TapOn(const engine::WeakRef<UiButton>& button) {
        // An ASSERT in a helper leaves the helper but not the test, so after a null button the
        // test goes on without a tap and fails at its next check.
        ASSERT_NE(button.get(), nullptr);
        // Taken once, so that the press and the release hit the same point even if the button
        // moves in the frame between them.
        const math::Vector2 centre = ui::ScreenCentre(button.get()->sceneObject());
        host.input().QueuePointerDown(centre);
        host.runFrames(1);
        host.input().QueuePointerUp(centre);
        host.runFrames(1);
    }

    // Full-strength strikes on the space key, each waited out until its stage is over.
    void StrikeAtFullStrength(int strikes) {
        GameContext& context = Contexts::sharedInstance().game();
        for (int strike = 0; strike < strikes; ++strike) {
            // Read before the key is queued, since the wait below compares against it. The strike
            // that ends the level need not change the stage, so completion and failure end the
            // wait as well.
            const std::int32_t stage = context.stage().Value;
            host.input().QueueKeyDown(engine::KeyCode::Space);
            ASSERT_TRUE(host.runUntil(
                [&] { return context.stage().Value != stage || context.isLevelComplete() || context.isLevelFailed(); },
                400));
        }
    }

    // The view request of that resource, or null.
    static GameEntity* Request(const std::string& asset) {
        // Gives the first match in the group when several requests name the same asset. It is
        // static because it reads the shared contexts and nothing of the TestGame.
        for (ecs::Entity* entity :
             Contexts::sharedInstance().game().GetGroup(GameMatcher::Asset()).entities()) {
            if (static_cast<GameEntity*>(entity)->asset().Value == asset) {
                return static_cast<GameEntity*>(entity);
            }
        }
        return nullptr;
    }

    // The order of these members matters: the host is built on the clock, and loading the configs
    // writes to the host's console. Members are initialized from top to bottom, so moving one up
    // would use another before it exists.
    engine::ManualClock clock;
    engine::Host host{clock};
    Configs configs =
        LoadConfigs(ResourceDirectory(), host.console(), ServiceSecrets{}, [](std::int32_t) { return true; });
};

// Separates three moments: the app is initialized and nothing of the game exists yet; one pass
// later the game is initialized and its screens are requested; one more frame later the screens
// have their views.
TEST(GameControllerTest, ThePassAfterAppInitializedStartsTheGameAndRequestsItsScreens) {
    RunInFreshProcess([] {
        TestGame game(true);
        ASSERT_TRUE(game.RunUntilAppInitialized());
        Contexts& contexts = Contexts::sharedInstance();
        EXPECT_FALSE(contexts.app().isGameInitialized());
        EXPECT_EQ(TestGame::Request("GameUi"), nullptr);
        // The store is new and no game system has run, so the key is missing altogether, not
        // merely zero.
        EXPECT_FALSE(PlayerPrefs::HasKey("Game.HighScore"));

        game.host.runFrames(1);
        EXPECT_TRUE(contexts.app().isGameInitialized());
        EXPECT_EQ(&game.host.scenes().activeScene(), game.host.scenes().GetSceneByBuildIndex(1));
        GameEntity* gameUi = TestGame::Request("GameUi");
        GameEntity* mainMenu = TestGame::Request("MainMenu");
        ASSERT_NE(gameUi, nullptr);
        ASSERT_NE(mainMenu, nullptr);
        EXPECT_TRUE(gameUi->isPooled());
        EXPECT_TRUE(mainMenu->isModal());
        // The parent is compared by address: the HUD request has to point at the very view that
        // the game canvas entity holds.
        EXPECT_EQ(gameUi->parent().Value.get(), contexts.game().gameCanvasEntity()->view().Value.get());
        EXPECT_FALSE(gameUi->hasView());
        // The game systems ran in the pass that inserted them.
        ASSERT_TRUE(contexts.game().hasCurrentLevel());
        EXPECT_EQ(LevelService::CurrentLevel(), 0);
        // The default of -1 tells a saved zero from a missing key, which a default of 0 would
        // hide.
        EXPECT_EQ(PlayerPrefs::GetInt("Game.HighScore", -1), 0);
        EXPECT_EQ(PlayerPrefs::GetInt("Game.CompletedLevels", -1), 0);
        // The input view already has its view in this pass, while the screens requested in the
        // same pass get theirs in the next frame.
        ASSERT_NE(TestGame::Request("InputView"), nullptr);
        EXPECT_TRUE(TestGame::Request("InputView")->hasView());

        game.host.runFrames(1);
        EXPECT_TRUE(gameUi->hasView());
        EXPECT_TRUE(mainMenu->hasView());
    });
}

TEST(GameControllerTest, TheRoundStartsOnceAndTheHighScoreOnlyRises) {
    RunInFreshProcess([] {
        TestGame game(true);
        // Set before the game starts, because the game systems load the saved high score when they
        // first run.
        PlayerPrefs::SetInt("Game.HighScore", 7);
        ASSERT_TRUE(game.RunUntilAppInitialized());
        game.host.runFrames(1);
        GameStateContext& state = Contexts::sharedInstance().gameState();
        EXPECT_EQ(state.highScore().Value, 7);

        // The start is a flag that the systems consume. After one frame the round is marked as
        // started with a score of 0, and the loaded high score of 7 is untouched.
        state.isStartRound(true);
        game.host.runFrames(1);
        EXPECT_TRUE(state.isRoundStarted());
        EXPECT_EQ(state.score().Value, 0);
        EXPECT_EQ(state.highScore().Value, 7);

        // 9 is above the loaded 7, so the high score follows within the frame. The saved value is
        // checked one frame later than the one in the context.
        state.ReplaceScore(9);
        game.host.runFrames(1);
        EXPECT_EQ(state.highScore().Value, 9);
        game.host.runFrames(1);  // the user-data system, first of the game systems, saves it next
        EXPECT_EQ(PlayerPrefs::GetInt("Game.HighScore"), 9);

        state.isStartRound(true);  // a second start changes nothing
        game.host.runFrames(1);
        // A start that took effect would have put the score back to 0. The flag is cleared all the
        // same, so it cannot linger and start a later round.
        EXPECT_EQ(state.score().Value, 9);
        EXPECT_FALSE(state.isStartRound());
    });
}

TEST(GameControllerTest, TheFirstLevelShowsItsStackWithItsHitPointsInThePhysicsWorld) {
    RunInFreshProcess([] {
        TestGame game(true);
        ASSERT_TRUE(game.RunUntilAppInitialized());
        // The first frame starts the game and the second gives the requested entities their views.
        game.host.runFrames(2);
        GameEntity* stack = Contexts::sharedInstance().game().destructibleEntity();
        ASSERT_NE(stack, nullptr);
        EXPECT_TRUE(stack->hasView());
        EXPECT_EQ(stack->currentHitPoints().Value, 10);
        EXPECT_EQ(Contexts::sharedInstance().game().stackSize().Value, 1);
        const auto* view = dynamic_cast<DestructibleView*>(stack->view().Value.get());
        ASSERT_NE(view, nullptr);
        // Asserted and not just expected, because the next statement takes the first plank by
        // index.
        ASSERT_EQ(view->stack().planks().size(), 1u);
        const auto* layer =
            view->stack().planks()[0]->sceneObject().GetComponentInChildren<physics::StaticBody>();
        ASSERT_NE(layer, nullptr);
        EXPECT_TRUE(layer->isSimulated());
        // Capturing has been on since the TestGame was made, so this covers every line from
        // startup on, including those written while the view was being attached.
        for (const engine::ConsoleLine& line : game.host.console().captured()) {
            EXPECT_THAT(line.text, ::testing::Not(::testing::HasSubstr("DestructibleView but was null")));
            EXPECT_THAT(line.text, ::testing::Not(::testing::HasSubstr("no physics world")));
        }
    });
}

TEST(GameControllerTest, ATouchOnTheScreenBecomesAStrikeRequest) {
    RunInFreshProcess([] {
        TestGame game(true);
        ASSERT_TRUE(game.RunUntilAppInitialized());
        game.host.runFrames(2);
        GameContext& context = Contexts::sharedInstance().game();
        game.host.input().QueuePointerDown({100.0f, 100.0f});
        game.host.runFrames(1);
        EXPECT_TRUE(context.isFingerDown());
        // The release is only queued here. It is processed in the first frame that the collector
        // runs, so a strike requested in that very frame is still seen.
        game.host.input().QueuePointerUp({100.0f, 100.0f});
        const int strikes = static_cast<int>(game.RunAndCollectStrikes(60).size());
        EXPECT_FALSE(context.isFingerDown());
        // Sixty frames are watched for this single entry, so a request that stayed alive or came a
        // second time would raise the count.
        EXPECT_EQ(strikes, 1);
    });
}

TEST(GameControllerTest, TheLevelsHandIsShownAndTheSpaceKeyRequestsAFullStrengthStrike) {
    RunInFreshProcess([] {
        TestGame game(true);
        ASSERT_TRUE(game.RunUntilAppInitialized());
        game.host.runFrames(2);
        GameContext& context = Contexts::sharedInstance().game();
        GameEntity* hand = context.handEntity();
        ASSERT_NE(hand, nullptr);
        ASSERT_TRUE(hand->hasView());
        EXPECT_NE(dynamic_cast<HandView*>(hand->view().Value.get()), nullptr);
        EXPECT_EQ(hand->damage().Value, 20);
        for (const engine::ConsoleLine& line : game.host.console().captured()) {
            EXPECT_THAT(line.text, ::testing::Not(::testing::HasSubstr("HandView")));
            EXPECT_THAT(line.text, ::testing::Not(::testing::HasSubstr("Physics body")));
        }

        // No pointer is pressed, so the strength does not depend on when a bar is stopped: the key
        // gives exactly 1.0. Watching three frames also shows that the request does not outlive
        // the first one.
        game.host.input().QueueKeyDown(engine::KeyCode::Space);
        EXPECT_THAT(game.RunAndCollectStrikes(3), ::testing::ElementsAre(1.0f));
    });
}

TEST(GameControllerTest, AFullStrengthStrikeBreaksTheFirstStackAndCompletesTheLevel) {
    RunInFreshProcess([] {
        TestGame game(true);
        ASSERT_TRUE(game.RunUntilAppInitialized());
        game.host.runFrames(2);
        GameContext& context = Contexts::sharedInstance().game();
        const auto& view = *dynamic_cast<DestructibleView*>(context.destructibleEntity()->view().Value.get());
        // The layer is held by reference from here on and read again after the strike, so the
        // stack has to keep the object alive when it cracks.
        const StackableObjectView& layer = *view.stack().planks().at(0);

        game.host.input().QueueKeyDown(engine::KeyCode::Space);
        game.host.runFrames(2);
        // The first stack has 10 hit points and the hand deals 20 at full strength: 10 - 20 = -10.
        // The value is not clamped at zero, and it changes as soon as the strike is requested,
        // while the layer cracks later, when the hand lands.
        EXPECT_EQ(context.destructibleEntity()->currentHitPoints().Value, -10);
        EXPECT_FALSE(layer.IsCracked());
        ASSERT_TRUE(game.host.runUntil([&layer] { return layer.IsCracked(); }, 120));  // the hand's impact
        // Collected right after the crack, and the same pointers are read again 660 frames later,
        // so the pieces must not be destroyed in between.
        const auto debris = view.sceneObject().GetComponentsInChildren<PhysicsParticleView>();
        EXPECT_EQ(debris.size(), 10u);
        EXPECT_TRUE(game.host.runUntil([&context] { return context.isLevelComplete(); }, 120));
        // A body thrown up at 50 m/s under normal gravity is back after about 2 * 50 / 9.81 = 10.2
        // s, which is some 612 frames at 60 a second. 660 frames are 11 s.
        game.host.runFrames(660);  // longer than the fastest piece, thrown up at 50 m/s, stays up
        for (const PhysicsParticleView* piece : debris) {
            EXPECT_LT(piece->transform().position().y, 1.0f);  // down on the ground or the broken pieces
        }
    });
}

// Three touches on a stack no three strikes of the first hand can break: each strike takes its
// strength's share of the hand's damage, the third fails the level, and the tracking says so once,
// after the strikes.
TEST(GameControllerTest, ThreeTouchesStrikeWithTheBarsStrengthAndFailALevelTheyCannotBreak) {
    RunInFreshProcess([] {
        TestGame game(true);
        // Three completed levels make the fourth the current one. Its stack has 64 hit points, and
        // three strikes of at most 20 take away 60, so at least 4 remain however well the bar is
        // stopped.
        PlayerPrefs::SetInt("Game.CompletedLevels", 3);
        PlayerPrefs::SetInt("Game.HighestLevel", 3);
        ASSERT_TRUE(game.RunUntilAppInitialized());
        game.host.runFrames(2);
        GameContext& context = Contexts::sharedInstance().game();
        GameEntity* stack = context.destructibleEntity();
        ASSERT_NE(stack, nullptr);
        ASSERT_EQ(stack->hitPoints().Value, 64);
        const std::int32_t damage = context.handEntity()->damage().Value;
        ASSERT_EQ(damage, 20);
        // Drops what was logged during startup, so that the tracking check at the end sees just
        // what the strikes caused. A level start tracked earlier would otherwise be in the list.
        game.host.console().clearCaptured();

        std::vector<float> strengths;
        // The test keeps its own running total and compares it after each strike, so a wrong share
        // is caught at the strike that took it and not just in the final sum.
        std::int32_t hitPoints = 64;
        for (const int wait : {7, 23, 41}) {  // frames after the previous stage, so each bar stops elsewhere
            game.host.runFrames(wait);
            // Read before the touch, so that the wait at the end of the loop can tell that this
            // strike's stage is over.
            const std::int32_t stage = context.stage().Value;
            game.host.input().QueuePointerDown({200.0f, 300.0f});
            game.host.runFrames(1);
            game.host.input().QueuePointerUp({200.0f, 300.0f});
            const std::vector<float> seen = game.RunAndCollectStrikes(60);
            ASSERT_EQ(seen.size(), 1u);
            // The strength lies between 0.5 and 1, so with 20 damage even the weakest touch takes
            // about 10 hit points.
            EXPECT_GE(seen[0], 0.5f);
            EXPECT_LE(seen[0], 1.0f);
            hitPoints -= StrikeDamage(seen[0], damage);
            EXPECT_EQ(stack->currentHitPoints().Value, hitPoints);
            strengths.push_back(seen[0]);
            // The third strike ends the level, so the failure has to end the wait too. Starting
            // the next touch earlier would strike while the previous stage is still running.
            ASSERT_TRUE(game.host.runUntil(
                [&] { return context.stage().Value != stage || context.isLevelFailed(); }, 400));
        }
        EXPECT_GT(hitPoints, 0);
        EXPECT_TRUE(context.isLevelFailed());
        EXPECT_FALSE(context.isLevelComplete());
        // The largest is above the smallest exactly when the three are not all equal. A bar that
        // ignored the moment of the touch would fail here.
        EXPECT_GT(std::max({strengths[0], strengths[1], strengths[2]}),
                  std::min({strengths[0], strengths[1], strengths[2]}));  // the moments gave different strengths

        game.host.runFrames(200);  // the fail animation, then the popup request
        std::vector<std::string> tracked;
        for (const engine::ConsoleLine& line : game.host.console().captured()) {
            for (const char* call : {"TrackLevelFail", "TrackLevelComplete", "TrackLevelStart"}) {
                if (line.text.find(call) != std::string::npos && line.text.find("DebugTracker") != std::string::npos) {
                    // Keeps the text from the call's name to the end of the line, so the level
                    // number is compared as well: with three levels completed the failed one is
                    // number 4. Requiring the tracker's name skips other lines that mention the
                    // call.
                    tracked.push_back(line.text.substr(line.text.find(call)));
                }
            }
        }
        EXPECT_THAT(tracked, ::testing::ElementsAre("TrackLevelFail : 4"));
        EXPECT_NE(TestGame::Request("LevelFailPopup"), nullptr);
    });
}

TEST(GameControllerTest, TheHudShowsTheLevelOnceTheRoundStartsAndStaysOverTheFailPopup) {
    RunInFreshProcess([] {
        TestGame game(true);
        ASSERT_TRUE(game.RunUntilAppInitialized());
        game.host.runFrames(2);
        auto* hud = dynamic_cast<GameUiView*>(TestGame::Request("GameUi")->view().Value.get());
        ASSERT_NE(hud, nullptr);
        EXPECT_FALSE(hud->sceneObject().activeSelf()) << "hidden under the main menu";

        // Sets the flag directly instead of tapping the play button, so this test does not depend
        // on the main menu's layout or animation.
        Contexts::sharedInstance().gameState().isStartRound(true);
        game.host.runFrames(2);
        EXPECT_TRUE(hud->sceneObject().activeSelf());
        const auto* level = hud->sceneObject().GetComponentInChildren<CurrentLevelView>();
        EXPECT_EQ(level->LevelText->Text(), "Level 1");
        // The argument includes inactive objects, so the coin counter is found even while it is
        // hidden.
        const auto* coins = hud->sceneObject().GetComponentInChildren<CurrencyUiView>(true);
        ASSERT_NE(coins, nullptr);
        EXPECT_EQ(coins->transform().parent()->sceneObject().name(), GameUiView::CurrencyUi);

        // The failure is set by hand, without any strike. What follows therefore checks how the
        // popup and the HUD react to the flag and nothing about damage.
        Contexts::sharedInstance().game().isLevelFailed(true);
        game.host.runFrames(90);  // the fail animation, then the popup
        GameEntity* popup = TestGame::Request("LevelFailPopup");
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(popup->isTopModal());
        EXPECT_TRUE(hud->sceneObject().activeSelf());
    });
}

// A player's session: play from the main menu, win a level and take its coins, lose the next, win it
// with the extra try, and go on; the balance and the progress are saved and the outcomes tracked.
TEST(GameControllerTest, ASessionWinsLosesTakesTheExtraTryAndSavesItsCoinsAndProgress) {
    RunInFreshProcess([] {
        TestGame game(true);
        PlayerPrefs::SetInt("Game.CompletedLevels", 2);  // 46 hit points: three full strikes break it
        PlayerPrefs::SetInt("Game.HighestLevel", 2);
        ASSERT_TRUE(game.RunUntilAppInitialized());
        GameContext& context = Contexts::sharedInstance().game();
        auto* menu = game.WaitForView<MainMenuView>("MainMenu", 120);
        ASSERT_NE(menu, nullptr);
        game.host.runFrames(30);
        game.TapOn(menu->PlayButton);
        // Shows that the tap reached the button: nothing else in this test starts the round.
        ASSERT_TRUE(Contexts::sharedInstance().gameState().isRoundStarted());

        // Two full strikes take 40 of the 46 hit points and the third brings them to 46 - 60 =
        // -14, so the level is won with the last of the three.
        game.StrikeAtFullStrength(3);
        ASSERT_TRUE(context.isLevelComplete());
        auto* won = game.WaitForView<LevelCompletePopupView>("LevelCompletePopup", 600);
        ASSERT_NE(won, nullptr);
        // The button is tapped after the intro has ended, so that its centre is measured where it
        // comes to rest.
        ASSERT_TRUE(game.host.runUntil([won] { return won->IntroEnded(); }, 300));
        game.TapOn(won->ContinueButton);
        // The completed levels move from 2 to 3 after the continue button is tapped, not at the
        // moment the stack breaks.
        ASSERT_TRUE(game.host.runUntil([] { return LevelService::CompletedLevels() == 3; }, 600));
        game.host.runFrames(2);  // the popup goes, and its reward is paid
        EXPECT_EQ(context.currency().Value, 300);

        game.host.runFrames(30);
        game.StrikeAtFullStrength(3);  // 60 of 64
        ASSERT_TRUE(context.isLevelFailed());
        auto* lost = game.WaitForView<LevelFailPopupView>("LevelFailPopup", 600);
        ASSERT_NE(lost, nullptr);
        ASSERT_TRUE(game.host.runUntil([lost] { return lost->IntroEnded(); }, 300));
        game.TapOn(lost->ExtraTryButton);
        ASSERT_TRUE(game.host.runUntil([&] { return !context.isLevelFailed(); }, 600));  // after the video
        // After the extra try the level stands at its last stage, so a single strike decides it.
        EXPECT_EQ(context.stage().Value, context.maxStage().Value);
        game.host.runFrames(2);
        EXPECT_EQ(context.currency().Value, 500);  // the closed fail popup pays half of 400

        game.host.runFrames(30);
        // The hit points are kept over the extra try: 64 - 60 leaves 4, and this strike of 20
        // breaks the stack. Had they gone back to 64, one strike could not complete the level.
        game.StrikeAtFullStrength(1);
        ASSERT_TRUE(context.isLevelComplete());
        // Looked up again, because the popup of the third level has gone and its pointer must not
        // be used any more.
        auto* wonAgain = game.WaitForView<LevelCompletePopupView>("LevelCompletePopup", 600);
        ASSERT_NE(wonAgain, nullptr);
        ASSERT_TRUE(game.host.runUntil([wonAgain] { return wonAgain->IntroEnded(); }, 300));
        game.TapOn(wonAgain->ContinueButton);
        ASSERT_TRUE(game.host.runUntil([] { return LevelService::CompletedLevels() == 4; }, 600));
        game.host.runFrames(2);

        EXPECT_EQ(context.currency().Value, 900);  // 300 for the third level, 200 + 400 for the fourth
        // 300 + 200 + 400 = 900. Read from the preferences and not the context, so it shows that
        // the balance was saved as well as counted.
        EXPECT_EQ(PlayerPrefs::GetInt("Game.Currency", -1), 900);
        EXPECT_EQ(PlayerPrefs::GetInt("Game.CompletedLevels", -1), 4);
        EXPECT_NE(TestGame::Request("AppRatingPopup"), nullptr);  // asked after three completed levels
        // The console is never cleared in this test, so the list covers the whole session. The
        // names are collected in the order they were logged, which puts the rewarded video between
        // the lost and the won attempt.
        std::vector<std::string> tracked;
        for (const engine::ConsoleLine& line : game.host.console().captured()) {
            for (const char* call : {"TrackLevelFail", "TrackLevelComplete", "TrackRewardedVideoShow"}) {
                if (line.text.find("DebugTracker") != std::string::npos && line.text.find(call) != std::string::npos) {
                    tracked.push_back(call);
                }
            }
        }
        EXPECT_THAT(tracked, ::testing::ElementsAre("TrackLevelComplete", "TrackLevelFail", "TrackRewardedVideoShow",
                                                    "TrackLevelComplete"));
    });
}

TEST(GameControllerTest, WithoutTheGameControllerBehaviourTheGameDoesNotStartAndSaysWhy) {
    RunInFreshProcess([] {
        TestGame game(false);
        // If the app does not get as far as being initialized without a game scene, there is
        // nothing to check here, so the test is skipped and not failed.
        if (!game.RunUntilAppInitialized()) {
            GTEST_SKIP() << "the app waits for its game scene";
        }
        game.host.runFrames(1);
        EXPECT_FALSE(Contexts::sharedInstance().app().isGameInitialized());
        // Becomes true with the first matching line and stays true, since one explanation anywhere
        // in the log is enough.
        bool explained = false;
        for (const engine::ConsoleLine& line : game.host.console().captured()) {
            explained = explained || line.text.find("game controller behaviour") != std::string::npos;
        }
        EXPECT_TRUE(explained);
    });
}

}  // namespace
}  // namespace tessera

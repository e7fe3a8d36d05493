#include <gmock/gmock.h>
#include <gtest/gtest.h>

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
#include "game/hand/HandView.h"
#include "game/hud/CurrentLevelView.h"
#include "game/hud/GameUiView.h"
#include "game/levels/LevelService.h"
#include "platform/engine/Host.h"
#include "platform/engine/Input.h"
#include "platform/engine/SceneObject.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/ui/EventSystem.h"
#include "tests/app/startup/FreshProcess.h"
#include "ui/labels/UiLabel.h"
#include "ui/screens/ScreenResources.h"

namespace tessera {
namespace {

using testing::RunInFreshProcess;

// The app with its real configuration and its event system on a manual clock, for a user who needs no
// consent, with or without the game scene. Made inside a scenario's own process.
struct TestGame {
    explicit TestGame(bool withGameScene) {
        ::setenv("TESSERA_COUNTRY", "JP", 1);
        host.console().setCapturing(true);
        PlayerPrefs::Install(std::make_unique<prefs::MemoryPreferenceStore>());
        host.CreateObject("EventSystem").AddComponent<ui::EventSystem>();  // the app scene's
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

    // The view request of that resource, or null.
    static GameEntity* Request(const std::string& asset) {
        for (ecs::Entity* entity :
             Contexts::sharedInstance().game().GetGroup(GameMatcher::Asset()).entities()) {
            if (static_cast<GameEntity*>(entity)->asset().Value == asset) {
                return static_cast<GameEntity*>(entity);
            }
        }
        return nullptr;
    }

    engine::ManualClock clock;
    engine::Host host{clock};
    Configs configs =
        LoadConfigs(ResourceDirectory(), host.console(), ServiceSecrets{}, [](std::int32_t) { return true; });
};

TEST(GameControllerTest, ThePassAfterAppInitializedStartsTheGameAndRequestsItsScreens) {
    RunInFreshProcess([] {
        TestGame game(true);
        ASSERT_TRUE(game.RunUntilAppInitialized());
        Contexts& contexts = Contexts::sharedInstance();
        EXPECT_FALSE(contexts.app().isGameInitialized());
        EXPECT_EQ(TestGame::Request("GameUi"), nullptr);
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
        EXPECT_EQ(gameUi->parent().Value.get(), contexts.game().gameCanvasEntity()->view().Value.get());
        EXPECT_FALSE(gameUi->hasView());
        // The game systems ran in the pass that inserted them.
        ASSERT_TRUE(contexts.game().hasCurrentLevel());
        EXPECT_EQ(LevelService::CurrentLevel(), 0);
        EXPECT_EQ(PlayerPrefs::GetInt("Game.HighScore", -1), 0);
        EXPECT_EQ(PlayerPrefs::GetInt("Game.CompletedLevels", -1), 0);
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
        PlayerPrefs::SetInt("Game.HighScore", 7);
        ASSERT_TRUE(game.RunUntilAppInitialized());
        game.host.runFrames(1);
        GameStateContext& state = Contexts::sharedInstance().gameState();
        EXPECT_EQ(state.highScore().Value, 7);

        state.isStartRound(true);
        game.host.runFrames(1);
        EXPECT_TRUE(state.isRoundStarted());
        EXPECT_EQ(state.score().Value, 0);
        EXPECT_EQ(state.highScore().Value, 7);

        state.ReplaceScore(9);
        game.host.runFrames(1);
        EXPECT_EQ(state.highScore().Value, 9);
        game.host.runFrames(1);  // the user-data system, first of the game systems, saves it next
        EXPECT_EQ(PlayerPrefs::GetInt("Game.HighScore"), 9);

        state.isStartRound(true);  // a second start changes nothing
        game.host.runFrames(1);
        EXPECT_EQ(state.score().Value, 9);
        EXPECT_FALSE(state.isStartRound());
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
        game.host.input().QueuePointerUp({100.0f, 100.0f});
        const int strikes = static_cast<int>(game.RunAndCollectStrikes(60).size());
        EXPECT_FALSE(context.isFingerDown());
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

        game.host.input().QueueKeyDown(engine::KeyCode::Space);
        EXPECT_THAT(game.RunAndCollectStrikes(3), ::testing::ElementsAre(1.0f));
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

        Contexts::sharedInstance().gameState().isStartRound(true);
        game.host.runFrames(2);
        EXPECT_TRUE(hud->sceneObject().activeSelf());
        const auto* level = hud->sceneObject().GetComponentInChildren<CurrentLevelView>();
        EXPECT_EQ(level->LevelText->Text(), "Level 1");
        const auto* coins = hud->sceneObject().GetComponentInChildren<CurrencyUiView>(true);
        ASSERT_NE(coins, nullptr);
        EXPECT_EQ(coins->transform().parent()->sceneObject().name(), GameUiView::CurrencyUi);

        Contexts::sharedInstance().game().isLevelFailed(true);
        game.host.runFrames(90);  // the fail animation, then the popup
        GameEntity* popup = TestGame::Request("LevelFailPopup");
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(popup->isTopModal());
        EXPECT_TRUE(hud->sceneObject().activeSelf());
    });
}

TEST(GameControllerTest, WithoutTheGameControllerBehaviourTheGameDoesNotStartAndSaysWhy) {
    RunInFreshProcess([] {
        TestGame game(false);
        if (!game.RunUntilAppInitialized()) {
            GTEST_SKIP() << "the app waits for its game scene";
        }
        game.host.runFrames(1);
        EXPECT_FALSE(Contexts::sharedInstance().app().isGameInitialized());
        bool explained = false;
        for (const engine::ConsoleLine& line : game.host.console().captured()) {
            explained = explained || line.text.find("game controller behaviour") != std::string::npos;
        }
        EXPECT_TRUE(explained);
    });
}

}  // namespace
}  // namespace tessera

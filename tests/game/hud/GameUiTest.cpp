/*
 * Tests the in-game HUD as a linked view: when it is visible, what its pause and restart buttons
 * cause, and what its level label and stage strip show. The fixture opens the HUD on the game
 * canvas and keeps both its entity and its view. Tests then change game or game-state components,
 * run frames so that the views react, and read the scene objects back. Changes that fade need
 * RunSeconds instead of a single frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "app/views/ViewGameContextExtension.h"
#include "game/hud/CurrentLevelView.h"
#include "game/hud/GameUiView.h"
#include "game/hud/StageIndicatorView.h"
#include "game/hud/StageUiView.h"
#include "game/popups/LevelPopups.h"
#include "platform/engine/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/game/GameViewsTest.h"
#include "ui/buttons/UiImageButton.h"
#include "ui/elements/UiImage.h"
#include "ui/labels/UiLabel.h"

namespace tessera::testing {
namespace {

class GameUiTest : public GameViewsTest {
  protected:
    GameUiTest() {
        Start();
        hud = ViewGameContextExtension::CreateGameCanvasView(game(), std::string(GameUiView::ResourceName),
                                                             true);
        // The view is linked during this frame, so ViewOf has to wait for it.
        host.runFrames(1);
        view = ViewOf<GameUiView>(hud);
    }

    bool Shown() const { return view->sceneObject().activeSelf(); }
    // The HUD may be hidden when this is called, so the search includes inactive objects.
    StageUiView& Stages() const { return *view->sceneObject().GetComponentInChildren<StageUiView>(true); }
    // Whether each indicator is lit, from index 0, once the fades have ended.
    std::array<bool, 3> Lit() {
        RunSeconds(0.3f);
        std::array<bool, 3> lit{};
        const auto& indicators = Stages().Indicators();
        // The loop stops at the shorter of the two lists; a missing indicator is reported as
        // unlit.
        for (std::size_t i = 0; i < lit.size() && i < indicators.size(); ++i) {
            lit[i] = indicators[i]->ActiveImage->Alpha() > 0.5f;
        }
        return lit;
    }
    GameEntity* OpenModal(bool screen, std::string_view asset) {
        GameEntity* modal = screen
                                ? ViewGameContextExtension::CreateGameScreen(game(), std::string(asset), true)
                                : ViewGameContextExtension::CreateGamePopup(game(), std::string(asset), true);
        // A frame has to pass before the HUD can react to the new modal.
        host.runFrames(1);
        return modal;
    }

    GameEntity* hud = nullptr;
    GameUiView* view = nullptr;
};

TEST_F(GameUiTest, TheHudShowsOverPopupsButNotUnderAScreenOrWhilePaused) {
    EXPECT_FALSE(Shown()) << "linked hidden";
    gameState().isRoundStarted(true);
    host.runFrames(1);
    EXPECT_TRUE(Shown());

    GameEntity* popup = OpenModal(false, LevelCompletePopupView::ResourceName);
    EXPECT_TRUE(Shown()) << "a popup leaves it shown";
    // The popup goes before the menu is opened, so that the menu alone accounts for the hiding
    // that follows.
    popup->isDestroyed(true);
    host.runFrames(1);

    GameEntity* menu = OpenModal(true, ScreenResources::MainMenu);
    EXPECT_FALSE(Shown());
    menu->isDestroyed(true);
    host.runFrames(1);
    EXPECT_TRUE(Shown());

    // Pause and popup arrive in one pass, so the HUD has to weigh both together: the popup alone
    // would leave it shown. The popup is still open when the pause ends, and the HUD comes back
    // over it.
    gameState().isPause(true);
    ViewGameContextExtension::CreateGamePopup(game(), std::string(LevelFailPopupView::ResourceName), true);
    host.runFrames(1);
    EXPECT_FALSE(Shown()) << "paused, though a popup changed the stacks in the same pass";
    gameState().isPause(false);
    host.runFrames(1);
    EXPECT_TRUE(Shown());
}

TEST_F(GameUiTest, ThePauseButtonPausesAndOpensTheMainMenu) {
    gameState().isRoundStarted(true);
    host.runFrames(1);
    TapOn(view->PauseButton);
    host.runFrames(1);
    EXPECT_TRUE(gameState().isPause());
    GameEntity* menu = ModalNamed(ScreenResources::MainMenu);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isPooled());
    EXPECT_FALSE(Shown());
}

// The parameter says whether an interstitial is ready when restart is pressed.
class RestartTest : public GameUiTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RestartTest, ADoublePressedRestartRetriesOnce) {
    ads->interstitialReady = GetParam();
    SetLevels(4);
    gameState().isRoundStarted(true);
    host.runFrames(1);
    // With 4 levels completed the player is on level 5, and the retry is tracked under that
    // number, the same one the label shows.
    EXPECT_CALL(*tracker, TrackLevelRetry(5)).Times(1);
    view->OnRestart(*view->RestartButton.get());
    // Pressed again with no frame in between, so the first press itself has to block the second.
    view->OnRestart(*view->RestartButton.get());
    if (GetParam()) {
        EXPECT_EQ(LevelStarts(), 0) << "not before the advert";
        // Plays the end of the advert. The level starts after this result, and a third press a
        // frame later must not start it again.
        ads->onResult(true);
        host.runFrames(1);
        view->OnRestart(*view->RestartButton.get());
    }
    EXPECT_EQ(LevelStarts(), 1);
    EXPECT_EQ(game().completedLevels().Value, 4) << "the same level again";
}

INSTANTIATE_TEST_SUITE_P(Adverts, RestartTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "AdvertShown" : "NoAdvert"; });

TEST_F(GameUiTest, TheLevelLabelShowsOneMoreThanTheCompletedLevels) {
    gameState().isRoundStarted(true);
    host.runFrames(1);
    // Includes inactive objects in the search; the text counts from one while completed levels
    // count from zero.
    auto& label = *view->sceneObject().GetComponentInChildren<CurrentLevelView>(true)->LevelText.get();
    EXPECT_EQ(label.Text(), "Level 1");
    game().ReplaceCompletedLevels(4);
    host.runFrames(1);
    EXPECT_EQ(label.Text(), "Level 5");
}

struct StripCase {
    const char* name;
    std::int32_t stage;
    bool hit;
    // Lit indicators number 3 - stage, less one more once the hit has landed, and they go out from
    // the highest index down. Stage 1 without a hit leaves 2 lit, as does stage 0 with one; stage
    // 2 with a hit leaves none.
    std::array<bool, 3> lit;
};

class StageStripTest : public GameUiTest, public ::testing::WithParamInterface<StripCase> {};

TEST_P(StageStripTest, TheStrikesStillToComeAreLit) {
    const StripCase& c = GetParam();
    game().ReplaceStage(c.stage);
    host.runFrames(1);
    if (c.hit) {
        // The hit comes a frame after the stage is set, so the strip has to update from the impact
        // alone.
        game().CreateEntity()->isHit(true);
        host.runFrames(1);
    }
    EXPECT_EQ(Lit(), c.lit);
}

INSTANTIATE_TEST_SUITE_P(Stages, StageStripTest,
                         ::testing::Values(StripCase{"LevelStart", 0, false, {true, true, true}},
                                           StripCase{"FirstImpact", 0, true, {true, true, false}},
                                           StripCase{"SecondStrike", 1, false, {true, true, false}},
                                           StripCase{"LastStrike", 2, false, {true, false, false}},
                                           StripCase{"LastImpact", 2, true, {false, false, false}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameUiTest, TheStripFadesOutAtTheLevelsEndAndInAtTheNextStart) {
    EXPECT_EQ(Stages().Indicators().size(), 3u);
    game().isLevelFailed(true);
    RunSeconds(0.4f);
    EXPECT_EQ(Stages().CanvasGroup->alpha(), 0.0f);
    // Clearing the failure and replacing the current level together stand for a new start, which
    // brings the strip back with all three lit.
    game().isLevelFailed(false);
    game().ReplaceCurrentLevel(1);
    RunSeconds(0.4f);
    EXPECT_EQ(Stages().CanvasGroup->alpha(), 1.0f);
    EXPECT_EQ(Lit(), (std::array{true, true, true}));
}

TEST_F(GameUiTest, TheHudHoldsAPlaceForTheCoinCounter) {
    const engine::Transform& root = view->sceneObject().transform();
    int places = 0;
    // Looks at direct children only, so a place nested deeper would not be counted.
    for (int i = 0; i < root.childCount(); ++i) {
        places += root.GetChild(i)->sceneObject().name() == GameUiView::CurrencyUi ? 1 : 0;
    }
    EXPECT_EQ(places, 1);
}

}  // namespace
}  // namespace tessera::testing

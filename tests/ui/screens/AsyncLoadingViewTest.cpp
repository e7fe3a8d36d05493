/*
 * Tests the loading overlay that follows the AsyncLoading flag in the app context. Setting the
 * flag makes the overlay open in the next frame, clearing it closes the overlay and returns its
 * view to a pool, and a later opening gets the same object back. Much of the testing is therefore
 * about time, namely when the close button and the rings appear, and about what one opening could
 * leave behind for the next. While open, the overlay also holds a go-back entry that blocks the
 * back key.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ecs/ContextsExtensions.h"
#include "platform/ecs/EntityLink.h"
#include "tests/ui/screens/ScreensTest.h"
#include "ui/buttons/UiImageButton.h"
#include "ui/elements/UiBackground.h"
#include "ui/elements/UiImage.h"
#include "ui/screens/AsyncLoadingView.h"
#include "ui/screens/SettingsScreenView.h"

namespace tessera::testing {
namespace {

class AsyncLoadingViewTest : public ScreensTest {
  protected:
    AsyncLoadingViewTest() {
        theme.AsyncLoadingBackgroundValue = {"Dim", {0.1f, 0.1f, 0.1f, 0.8f}};
        theme.AsyncLoadingInnerColorValue = {1, 0, 0, 1};
        theme.AsyncLoadingOuterColorValue = {0, 0, 1, 1};
        theme.AsyncLoadingFadeInDurationValue = 0.5f;
        // Full opacity for the button's normal colour, so the close button's fade is expected to
        // end at an alpha of 1.
        theme.UiImageButtonValue.UpColor = {1, 1, 1, 1};
        UseTheme(theme);
        Start();
    }

    // Sets AsyncLoading with the overlay's options, as the advert service does, and lets it open.
    AsyncLoadingView& Load(bool cancelable, bool fadeIn = false) {
        // The flag comes first because the options sit on the entity that carries it. They are set
        // before the frame runs, so the overlay opens with them already in place.
        app().isAsyncLoading(true);
        app().asyncLoadingEntity()->isCancelable(cancelable);
        app().asyncLoadingEntity()->isAsyncLoadingFadeIn(fadeIn);
        host.runFrames(1);
        return *View();
    }
    // The overlay's view while it is open.
    static AsyncLoadingView* View() {
        // Null when no overlay is open; Load dereferences the result and so counts on one frame
        // being enough to open it.
        GameEntity* entity = OverlayEntity();
        return entity != nullptr ? ViewOf<AsyncLoadingView>(entity) : nullptr;
    }
    // Searches the entities with an asset for the overlay's asset name and returns the first
    // match, or null.
    static GameEntity* OverlayEntity() {
        std::vector<GameEntity*> entities;
        game().GetGroup(GameMatcher::Asset()).GetEntities(entities);
        for (GameEntity* entity : entities) {
            if (entity->asset().Value == AsyncLoadingSystem::AssetName) {
                return entity;
            }
        }
        return nullptr;
    }
    std::size_t GoBackEntries() { return app().goBackActions().Value->size(); }
};

// An empty clearedAfter leaves the flag set for the whole test.
struct CloseButtonCase {
    const char* name;
    bool cancelable;
    std::optional<float> clearedAfter;  // seconds
    bool shown;
};

class CloseButtonTest : public AsyncLoadingViewTest, public ::testing::WithParamInterface<CloseButtonCase> {};

TEST_P(CloseButtonTest, TheCloseButtonAppearsAfterSevenSecondsOnlyOnACancelableOverlay) {
    const CloseButtonCase& c = GetParam();
    AsyncLoadingView& view = Load(c.cancelable);
    // The reference is still used after the overlay closes. That works because the view goes back
    // to its pool and is not destroyed.
    engine::SceneObject& close = view.CloseButton->sceneObject();
    EXPECT_FALSE(close.activeSelf());
    if (c.clearedAfter) {
        RunSeconds(*c.clearedAfter);
        app().isAsyncLoading(false);
    }
    // Fills up to 6.9 s in total: a flag cleared after 5 s leaves 1.9 s. The next step reaches 7.1
    // s, so the two checks lie on either side of the seven seconds.
    RunSeconds(6.9f - c.clearedAfter.value_or(0.0f));
    EXPECT_FALSE(close.activeSelf());
    RunSeconds(0.2f);
    EXPECT_EQ(close.activeSelf(), c.shown);
    RunSeconds(1.0f);
    if (c.shown) {
        EXPECT_EQ(view.CloseButton->Image->Alpha(), 1.0f) << "faded in over a second";
    }
}

INSTANTIATE_TEST_SUITE_P(Overlays, CloseButtonTest,
                         ::testing::Values(CloseButtonCase{"Cancelable", true, std::nullopt, true},
                                           CloseButtonCase{"NotCancelable", false, std::nullopt, false},
                                           CloseButtonCase{"ClosedWithinSevenSeconds", true, 5.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AsyncLoadingViewTest, TheCloseButtonClearsTheFlagWhichClosesTheOverlay) {
    AsyncLoadingView& view = Load(true);
    // The button has only just appeared at this point, so its fade has barely begun.
    RunSeconds(7.0f);
    EXPECT_LT(view.CloseButton->Image->Alpha(), 0.05f) << "it starts transparent";
    RunSeconds(1.5f);
    TapOn(view.CloseButton);
    // Checked before another frame runs: the tap itself clears the flag, and the overlay follows
    // in the next frame.
    EXPECT_FALSE(app().isAsyncLoading());
    host.runFrames(1);
    EXPECT_FALSE(view.sceneObject().activeSelf()) << "back in its pool";
    EXPECT_EQ(OverlayEntity(), nullptr);
    EXPECT_EQ(GoBackEntries(), 0u);

    AsyncLoadingView& again = Load(false);
    // The pool hands out the same object, so a close button left active by the first overlay would
    // show up here.
    EXPECT_EQ(&again, &view);
    EXPECT_FALSE(again.CloseButton->sceneObject().activeSelf()) << "hidden again for the new overlay";
}

TEST_F(AsyncLoadingViewTest, WhileTheOverlayIsTheNewestEntryTheBackKeyDoesNothing) {
    ViewGameContextExtension::CreateGameScreen(game(), std::string(ScreenResources::SettingsScreen), false);
    RunSeconds(1.0f);
    Load(false);
    // The settings screen would close on this key if the overlay's entry did not lie above its
    // own.
    BackKey();
    RunSeconds(1.0f);
    EXPECT_NE(ModalNamed(ScreenResources::SettingsScreen), nullptr);

    app().isAsyncLoading(false);
    host.runFrames(1);
    BackKey();
    RunSeconds(1.0f);
    EXPECT_EQ(ModalNamed(ScreenResources::SettingsScreen), nullptr) << "the blocker went with the overlay";
}

TEST_F(AsyncLoadingViewTest, AnOverlayLinkedAfterItsFlagIsGoneClosesAtOnce) {
    GameEntity* request =
        ViewGameContextExtension::CreateAppCanvasView(game(), AsyncLoadingSystem::AssetName, true);
    // The handle turns null once the entity is destroyed, whereas the raw pointer could not be
    // checked after that.
    const ecs::EntityHandle handle(request);
    host.runFrames(1);
    EXPECT_EQ(handle.get(), nullptr);
    EXPECT_EQ(GoBackEntries(), 0u) << "the back key is not swallowed";
}

TEST_F(AsyncLoadingViewTest, WithoutFadeInTheOverlayShowsAtOnceInTheThemesColours) {
    AsyncLoadingView& view = Load(false);
    EXPECT_TRUE(view.Inner->sceneObject().activeSelf());
    EXPECT_TRUE(view.Outer->sceneObject().activeSelf());
    EXPECT_EQ(view.Background->Color(), theme.AsyncLoadingBackgroundValue.Color);
    EXPECT_EQ(view.Inner->Color(), theme.AsyncLoadingInnerColorValue);
    EXPECT_EQ(view.Outer->Color(), theme.AsyncLoadingOuterColorValue);
}

TEST_F(AsyncLoadingViewTest, AFadeInDarkensTheBackgroundFirstThenTheRingsAppear) {
    AsyncLoadingView& view = Load(false, true);
    EXPECT_FALSE(view.Inner->sceneObject().activeSelf());
    EXPECT_LT(view.Background->Alpha(), 0.1f) << "from transparent";
    // The background takes 0.5 s. At 0.45 s the rings are still off; at 0.55 s the background has
    // its final colour and the rings have begun to appear, not yet opaque.
    RunSeconds(0.45f);
    EXPECT_FALSE(view.Outer->sceneObject().activeSelf());
    RunSeconds(0.1f);
    EXPECT_EQ(view.Background->Color(), theme.AsyncLoadingBackgroundValue.Color);
    EXPECT_TRUE(view.Inner->sceneObject().activeSelf());
    EXPECT_LT(view.Inner->Alpha(), 1.0f);
    RunSeconds(0.5f);
    EXPECT_EQ(view.Inner->Color(), theme.AsyncLoadingInnerColorValue);
    EXPECT_EQ(view.Outer->Color(), theme.AsyncLoadingOuterColorValue);
}

TEST_F(AsyncLoadingViewTest, AnOverlayClosedDuringItsFadeLeavesNoFadeToItsNextOpening) {
    Load(false, true);
    // Past the 0.5 s of the background, so it is the rings' fade that gets cut off. Left running
    // or half done, it would give the reused view rings that are too faint.
    RunSeconds(0.6f);  // the rings are fading in
    app().isAsyncLoading(false);
    host.runFrames(1);
    AsyncLoadingView& again = Load(false);
    EXPECT_EQ(again.Inner->Color(), theme.AsyncLoadingInnerColorValue);
    EXPECT_EQ(again.Outer->Color(), theme.AsyncLoadingOuterColorValue);
}

TEST_F(AsyncLoadingViewTest, TheOuterRingTurnsByItsRotationPerSecond) {
    AsyncLoadingView& view = Load(false);
    view.RotationVector = {0.0f, 0.0f, 90.0f};
    // Read after the overlay's first frame, so any turn made before RotationVector was set does
    // not count. At 90 degrees per second, half a second adds 45.
    const float before = view.Outer->transform().localRotation().eulerAngles().z;
    RunSeconds(0.5f);
    EXPECT_NEAR(view.Outer->transform().localRotation().eulerAngles().z - before, 45.0f, 0.01f);
}

}  // namespace
}  // namespace tessera::testing

/*
 * Opens the rating popup through the game's own modal path and checks what each answer leaves
 * behind. A tap on a button travels through the popup to the app context, the saved preferences,
 * the rating report and the URL opener, and the tests read those four places rather than the
 * popup. Preferences, opened URLs, the report callback and the assets are static state, so the
 * fixture sets them up before the systems start and puts them back at the end.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/services/prefs/PlayerPrefs.h"
#include "app/services/rating/AppRating.h"
#include "app/services/rating/AppRatingUserDataSystem.h"
#include "app/views/AddViewFromResourcesSystem.h"
#include "app/views/AssetCache.h"
#include "app/views/EntityView.h"
#include "app/views/ViewGameContextExtension.h"
#include "ecs/Feature.h"
#include "ecs/events/app/AppCleanupSystems.h"
#include "ecs/events/game/GameCleanupSystems.h"
#include "ecs/events/game/GameEventSystems.h"
#include "platform/engine/UrlOpener.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/ui/RectTransform.h"
#include "tests/ui/UiTest.h"
#include "ui/buttons/UiButton.h"
#include "ui/modals/GoBackSystem.h"
#include "ui/modals/ModalSystems.h"
#include "ui/screens/AppRatingPopup.h"

namespace tessera::testing {
namespace {

using ::testing::ElementsAreArray;

class CanvasView final : public EntityView {};

// The rating popup opened as the game opens it, on a canvas that is the game canvas, with the root
// list's saved rating, back key, modal stacks, view creation, events and clean-ups.
class AppRatingPopupTest : public UiTest {
  protected:
    AppRatingPopupTest() {
        Assets::Reset();
        // Keeps the preferences in memory and starts them empty, so a key that is missing later
        // was not written by the test. It is installed before the systems are created and
        // initialised, since one of them deals with the saved rating.
        PlayerPrefs::Install(std::make_unique<prefs::MemoryPreferenceStore>());
        engine::UrlOpener::ClearOpened();
        // The callback captures the fixture, so the destructor has to replace it before the
        // fixture is gone.
        AppRating::ReportRatingsTo([this] { ++ratingsReported; });
        theme.PopupAnimationDurationValue = 0.25f;
        UseTheme(theme);

        canvas.AddComponent<ui::RectTransform>();
        auto& canvasView = canvas.AddComponent<CanvasView>();
        GameEntity* canvasEntity = game().CreateEntity();
        // The game canvas, because CreateGamePopup is used to open the popup.
        canvasEntity->isGameCanvas(true);
        canvasEntity->AddView(engine::WeakRef<IView>(canvasView));
        AppRatingPopup::Register(host.resources());

        Contexts& contexts = Contexts::sharedInstance();
        systems.Add(std::make_unique<AppRatingUserDataSystem>(contexts));
        systems.Add(std::make_unique<GoBackSystem>(contexts, host.input()));
        systems.Add(std::make_unique<ModalSystems>(
            contexts,
            std::initializer_list{ModalCategory::Screen, ModalCategory::Popup, ModalCategory::ModalPopup}));
        systems.Add(std::make_unique<AddViewFromResourcesSystem>(contexts));
        systems.Add(std::make_unique<AppEventSystems>(contexts));
        systems.Add(std::make_unique<GameEventSystems>(contexts));
        systems.Add(std::make_unique<AppCleanupSystems>(contexts));
        systems.Add(std::make_unique<GameCleanupSystems>(contexts));
        systems.Initialize();
        host.CreateObject("Systems").AddComponent<SystemsRunner>().systems = &systems;
    }

    ~AppRatingPopupTest() override {
        AppRating::ReportRatingsTo({});
        engine::UrlOpener::ClearOpened();
        PlayerPrefs::Install(nullptr);
        Assets::Reset();
    }

    static GameContext& game() { return Contexts::sharedInstance().game(); }

    // Opens the popup and waits until it listens.
    AppRatingPopup& Open() {
        entity = ViewGameContextExtension::CreateGamePopup(game(), std::string(AppRatingPopup::ResourceName),
                                                           false);
        Settle();
        // The cast relies on Settle having run: before the first frame the entity has no view to
        // cast.
        return *dynamic_cast<AppRatingPopup*>(entity->view().Value.get());
    }
    void Settle() { host.runFrames(30); }
    // Counts all modals in the game context, which is enough here because the tests open a single
    // popup.
    bool IsOpen() { return game().GetGroup(GameMatcher::Modal()).count() > 0; }

    // A tap on the centre of the button.
    void TapOn(const engine::WeakRef<UiButton>& button) {
        // Tap takes an offset from the middle of the screen, while ScreenCentre gives a screen
        // position, so the middle is subtracted.
        Tap(ui::ScreenCentre(button.get()->sceneObject()) - kCentre);
    }

    TestTheme theme;
    Feature systems;
    GameEntity* entity = nullptr;
    int ratingsReported = 0;
};

// The button is a pointer to member, so the table can name it before a popup exists.
struct AnswerCase {
    const char* name;
    engine::WeakRef<UiButton> AppRatingPopup::*button;
    bool rated;
    int ratingsReported;
    std::vector<std::string> opened;
};

class AppRatingAnswerTest : public AppRatingPopupTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(AppRatingAnswerTest, EachAnswerClosesThePopup) {
    const AnswerCase& c = GetParam();
    AppRatingPopup& popup = Open();
    // The dot in c.button binds first, so this picks the case's member pointer and then applies it
    // to the popup.
    TapOn(popup.*c.button);
    Settle();
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(app().isAppRated(), c.rated);
    // The -1 is the default for a missing key. A rated app has 1 stored, while Later must leave
    // the key unwritten, not store 0.
    EXPECT_EQ(PlayerPrefs::GetInt(AppRatingUserDataSystem::Key, -1), c.rated ? 1 : -1);
    EXPECT_EQ(ratingsReported, c.ratingsReported);
    EXPECT_THAT(engine::UrlOpener::Opened(), ElementsAreArray(c.opened));
}

// Declining also marks the app as rated, but reports nothing and opens no page. Later changes
// nothing, so only Rate touches all four places.
INSTANTIATE_TEST_SUITE_P(
    Buttons, AppRatingAnswerTest,
    ::testing::Values(
        AnswerCase{"Rate", &AppRatingPopup::RateButton, true, 1, {"market://details?id=com.tessera.game"}},
        AnswerCase{"Later", &AppRatingPopup::LaterButton, false, 0, {}},
        AnswerCase{"Decline", &AppRatingPopup::DeclineButton, true, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Without a back button the popup swallows the back key: only an answer closes it.
TEST_F(AppRatingPopupTest, TheBackKeyLeavesItOpen) {
    Open();
    host.input().QueueBackKey();
    host.runFrames(1);
    Settle();
    EXPECT_TRUE(IsOpen());
}

TEST_F(AppRatingPopupTest, ATapBeforeTheShowEndsAnswersNothing) {
    entity =
        ViewGameContextExtension::CreateGamePopup(game(), std::string(AppRatingPopup::ResourceName), false);
    // Open() would wait until the buttons listen. One frame creates the view and leaves the 0.25 s
    // show running.
    host.runFrames(1);
    auto* popup = dynamic_cast<AppRatingPopup*>(entity->view().Value.get());
    ASSERT_NE(popup, nullptr);
    // Decline would both close the popup and set the rated flag, so either check below would
    // notice an early answer.
    TapOn(popup->DeclineButton);
    Settle();
    EXPECT_TRUE(IsOpen());
    EXPECT_FALSE(app().isAppRated());
}

}  // namespace
}  // namespace tessera::testing

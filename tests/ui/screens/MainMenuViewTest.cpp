/*
 * Drives the pooled main menu through simulated frames and checks its entrance, its play button,
 * its opt-out reminder and the links and modals its buttons open. Each test sets the app or game
 * state it needs, calls Start() so that the systems run in every frame, opens the menu with
 * OpenMenu() and advances frames before it looks at the view, the contexts or the recorded links.
 * State set before the menu opens is what it sees on opening; a later change needs a frame to
 * reach it. The parameterized suites run one body over paused and unpaused play and over
 * combinations of consent answers.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/services/localization/Localization.h"
#include "platform/engine/UrlOpener.h"
#include "tests/ui/screens/ScreensTest.h"
#include "ui/buttons/UiButton.h"
#include "ui/buttons/UiImageButton.h"
#include "ui/screens/MainMenuView.h"

namespace tessera::testing {
namespace {

// Counts the round starts and the GameReady events.
class RoundAndReadyCounter final : public IAnyStartRoundListener, public IAnyGameReadyListener {
  public:
    // Each listener sits on a new entity of the context that raises its event. `this` is handed
    // over and not withdrawn, so no events may be dispatched once the counter is gone.
    RoundAndReadyCounter() {
        Contexts::sharedInstance().gameState().CreateEntity()->AddAnyStartRoundListener(this);
        Contexts::sharedInstance().app().CreateEntity()->AddAnyGameReadyListener(this);
    }
    void OnAnyStartRound(GameStateEntity* /*entity*/) override { ++roundStarts; }
    void OnAnyGameReady(AppEntity* /*entity*/) override { ++gameReadyEvents; }

    int roundStarts = 0;
    int gameReadyEvents = 0;
};

class MainMenuViewTest : public ScreensTest {
  protected:
    MainMenuViewTest() {
        // The opener's list of links and its desktop are static, so links left by an earlier test
        // would otherwise show up in Opened().
        engine::UrlOpener::ClearOpened();
        engine::UrlOpener::UseDesktop(&desktop);
    }
    ~MainMenuViewTest() override {
        // `desktop` is a member and dies right after this body, so the static pointer to it has to
        // be dropped first.
        engine::UrlOpener::UseDesktop(nullptr);
        engine::UrlOpener::ClearOpened();
    }

    // Opens the pooled main menu and lets it show.
    MainMenuView& OpenMenu() {
        menu =
            ViewGameContextExtension::CreateGameScreen(game(), std::string(ScreenResources::MainMenu), true);
        // The call above makes the entity; its view is attached when the systems run in this
        // frame. Start() must therefore have been called, or ViewOf would give null.
        host.runFrames(1);
        return *ViewOf<MainMenuView>(menu);
    }
    // Valid only after OpenMenu(), and it follows the menu opened last.
    ui::RectTransform& MenuRect() { return RectOf(*ViewOf<MainMenuView>(menu)); }

    NoDisplay desktop;
    RoundAndReadyCounter counter;
    GameEntity* menu = nullptr;
};

// ScreensTest sets the static IsFirstShow in its constructor, so the first menu opened here takes
// the path without a slide and the second one takes the animated path.
TEST_F(MainMenuViewTest, TheFirstMenuStandsInPlaceAndSetsGameReadyALaterOneSlidesIn) {
    Start();
    MainMenuView& first = OpenMenu();
    EXPECT_EQ(MenuRect().anchorMin(), (math::Vector2{0, 0}));
    EXPECT_EQ(MenuRect().anchorMax(), (math::Vector2{1, 1}));
    EXPECT_TRUE(app().isGameReady());
    EXPECT_TRUE(first.PlayButton->RespondsToInteraction()) << "interactive at once";

    TapOn(first.PlayButton);
    // The theme's screen animation lasts 0.5 s, so a second leaves room for the close to finish.
    RunSeconds(1.0f);
    EXPECT_FALSE(first.sceneObject().activeSelf()) << "closed by the round start";

    gameState().isPause(true);  // the in-game pause button
    MainMenuView& second = OpenMenu();
    EXPECT_EQ(&second, &first) << "pooled";
    // A linear slide of 0.5 s moves by 1/30 of its way in one frame, so after OpenMenu's single
    // frame x is still about 0.97, above the bound of 0.9.
    EXPECT_GT(MenuRect().anchorMin().x, 0.9f) << "it slides in from the right";
    EXPECT_FALSE(second.PlayButton->RespondsToInteraction());
    // These 30 frames end the slide, and the buttons respond only from then on.
    RunSeconds(0.5f);
    EXPECT_EQ(MenuRect().anchorMin(), (math::Vector2{0, 0}));
    EXPECT_TRUE(second.PlayButton->RespondsToInteraction());
    EXPECT_EQ(counter.gameReadyEvents, 1) << "GameReady stays set without a new event";
}

TEST_F(MainMenuViewTest, ThePlayButtonPulses) {
    Start();
    MainMenuView& view = OpenMenu();
    engine::Transform& play = view.PlayButton->transform();
    RunSeconds(0.6f);
    // RunSeconds(0.6f) is 36 frames, so with OpenMenu's frame the scale is read after 37 and after
    // 73 frames: near 1.0 at the end of one leg and near 0.95 at the end of the next. The
    // tolerance absorbs the odd frame.
    EXPECT_NEAR(play.localScale().x, 1.0f, 0.01f);
    RunSeconds(0.6f);
    EXPECT_NEAR(play.localScale().x, 0.95f, 0.01f) << "and back";
}

struct PlayCase {
    const char* name;
    bool paused;
    // The number of round-start events expected from a single tap on play.
    int roundStarts;
};

class PlayTest : public MainMenuViewTest, public ::testing::WithParamInterface<PlayCase> {};

// Play while paused only ends the pause; either way the menu closes.
TEST_P(PlayTest, PlayStartsARoundOrEndsThePauseAndTheMenuCloses) {
    Start();
    gameState().isPause(GetParam().paused);
    MainMenuView& view = OpenMenu();
    RunSeconds(0.5f);
    TapOn(view.PlayButton);
    RunSeconds(1.0f);
    EXPECT_FALSE(gameState().isPause());
    EXPECT_EQ(counter.roundStarts, GetParam().roundStarts);
    EXPECT_FALSE(view.sceneObject().activeSelf());
    // A pooled view outlives its modal, so being inactive is not enough. The modal entity and the
    // menu's listeners have to be gone too, or a hidden menu would go on reacting to events.
    EXPECT_EQ(game().GetGroup(GameMatcher::Modal()).count(), 0);
    EXPECT_EQ(app().GetGroup(AppMatcher::AnyGdprConsentUpdatedListener()).count(), 0) << "its listeners went";
    EXPECT_EQ(gameState().GetGroup(GameStateMatcher::AnyPauseRemovedListener()).count(), 0);
}

INSTANTIATE_TEST_SUITE_P(States, PlayTest,
                         ::testing::Values(PlayCase{"Paused", true, 0}, PlayCase{"Playing", false, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ReminderCase {
    const char* name;
    bool adsDisabled;
    // An empty optional means that the answer is never set on the app context, which is a
    // different state from every GdprStatus value used below.
    std::optional<GdprStatus> advertising;
    std::optional<GdprStatus> analytics;
    bool visible;
};

class ReminderTest : public MainMenuViewTest, public ::testing::WithParamInterface<ReminderCase> {};

TEST_P(ReminderTest, TheOptOutReminderShowsWhileAdvertsAreOnAndAConsentIsRefused) {
    const ReminderCase& c = GetParam();
    // The whole consent state is in place before the menu opens, so this covers the choice made on
    // opening; the test of consent updates covers changes made while the menu is up.
    app().areAdsDisabled(c.adsDisabled);
    if (c.advertising) {
        app().SetGdprAdvertising(*c.advertising);
    }
    if (c.analytics) {
        app().SetGdprAnalytics(*c.analytics);
    }
    Start();
    EXPECT_EQ(OpenMenu().GdprReminderButton->sceneObject().activeSelf(), c.visible);
}

// In OnlyAnalyticsAnswered the advertising answer is skipped, yet the single OptOut is enough to
// show the reminder. BothOptOutAdsDisabled has two refusals and still expects it hidden, because
// disabled adverts outweigh them.
INSTANTIATE_TEST_SUITE_P(
    Consents, ReminderTest,
    ::testing::Values(
        ReminderCase{"NoAnswers", false, std::nullopt, std::nullopt, false},
        ReminderCase{"BothOptIn", false, GdprStatus::OptIn, GdprStatus::OptIn, false},
        ReminderCase{"AdvertisingOptOut", false, GdprStatus::OptOut, GdprStatus::OptIn, true},
        ReminderCase{"AnalyticsOptOut", false, GdprStatus::OptIn, GdprStatus::OptOut, true},
        ReminderCase{"OnlyAnalyticsAnswered", false, std::nullopt, GdprStatus::OptOut, true},
        ReminderCase{"BothOptOutAdsDisabled", true, GdprStatus::OptOut, GdprStatus::OptOut, false},
        ReminderCase{"NotAffected", false, GdprStatus::NotAffected, GdprStatus::NotAffected, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainMenuViewTest, TheReminderSlidesInFromTheSafeAreasTopAfterThreeSeconds) {
    // The first inset is the top one: its 24 comes back below as the y of the reminder's hidden
    // position.
    app().SetSafeArea(24, 0, 0, 0);
    app().SetGdprAdvertising(GdprStatus::OptOut);
    Start();
    auto& reminder = RectOf(OpenMenu().GdprReminderButton);
    const math::Vector2 rest{0.0f, -60.0f};
    EXPECT_EQ(reminder.anchoredPosition(), (math::Vector2{0.0f, 24.0f}));
    // With OpenMenu's frame this makes 175 frames, short of the 180 that three seconds take. The
    // 132 frames that follow reach 307, about 5.1 s, by which time the slide has ended exactly on
    // its resting place.
    RunSeconds(2.9f);
    EXPECT_EQ(reminder.anchoredPosition(), (math::Vector2{0.0f, 24.0f}));
    RunSeconds(2.2f);
    EXPECT_EQ(reminder.anchoredPosition(), rest);
}

TEST_F(MainMenuViewTest, TheReminderFollowsConsentUpdatesAndHidesWhenAdvertsAreDisabled) {
    Start();
    MainMenuView& view = OpenMenu();
    engine::SceneObject& reminder = view.GdprReminderButton->sceneObject();
    EXPECT_FALSE(reminder.activeSelf());

    app().SetGdprAnalytics(GdprStatus::OptOut);
    // The flag on a new entity is the update event. It follows the answer, so a listener that
    // hears it reads the new value.
    app().CreateEntity()->isGdprConsentUpdated(true);
    host.runFrames(1);
    EXPECT_TRUE(reminder.activeSelf());

    // No new consent update is raised this time; the flag itself has to reach the menu.
    app().areAdsDisabled(true);
    host.runFrames(1);
    EXPECT_FALSE(reminder.activeSelf());
}

TEST_F(MainMenuViewTest, TheButtonsOpenTheSettingsTheOptOutPopupAndTheInstagramLink) {
    // The Instagram button takes its target from the localized text under Links.Instagram, so a
    // text with that key must be set before the tap.
    const auto localization =
        std::make_shared<Localization>("Links.Instagram=https://instagram.com/tessera\n", std::nullopt);
    app().SetLocalization(localization);
    app().SetGdprAdvertising(GdprStatus::OptOut);
    Start();
    MainMenuView& view = OpenMenu();
    RunSeconds(5.5f);  // the reminder in place

    TapOn(view.InstagramButton);
    EXPECT_THAT(engine::UrlOpener::Opened(), ::testing::ElementsAre("https://instagram.com/tessera"));

    TapOn(view.GdprReminderButton);
    GameEntity* popup = ModalNamed(ScreenResources::GdprOptOutPopup);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->modalCategory().Value, ModalCategory::Popup);
    EXPECT_FALSE(popup->isPooled());

    // The opt-out popup has not been closed; the two modals belong to different categories and are
    // open together.
    TapOn(view.SettingsButton);
    GameEntity* settings = ModalNamed(ScreenResources::SettingsScreen);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->modalCategory().Value, ModalCategory::Screen);
    EXPECT_FALSE(settings->isPooled());
}

TEST_F(MainMenuViewTest, TheRateButtonSendsThePlayerToTheStorePage) {
    Start();
    MainMenuView& view = OpenMenu();
    // One frame after opening is early enough for a tap, because a first menu does not slide in
    // and responds at once.
    TapOn(view.RateButton);
    EXPECT_TRUE(app().isAppRated());
    EXPECT_THAT(engine::UrlOpener::Opened(), ::testing::ElementsAre("market://details?id=com.tessera.game"));
}

}  // namespace
}  // namespace tessera::testing

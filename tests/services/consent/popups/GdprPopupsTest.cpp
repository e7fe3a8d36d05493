/*
 * Plays the consent screens of a headless game the way a player would, each test body in a process
 * of its own. A ConsentFlow starts the game for a country, AwaitTop hands over the view on top,
 * Tap and Settle move the flow on, and the checks then read the switches, the saved decisions and
 * the flag that lets the game continue. The first-run popup leads either straight into the game
 * or, after a refusal, through the opt-out popup and its confirmation. Further tests open the
 * opt-out popup later with given decisions, and the fail popup over the first-run one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/views/ViewGameContextExtension.h"
#include "platform/ui/CanvasGroup.h"
#include "services/consent/popups/GdprInfoPopups.h"
#include "services/consent/popups/GdprOptOutConfirmationScreenView.h"
#include "services/consent/popups/GdprOptOutPopup.h"
#include "services/consent/popups/GdprPopup.h"
#include "tests/app/startup/FreshProcess.h"
#include "tests/services/consent/popups/ConsentFlow.h"
#include "ui/presentation/UiPopup.h"

namespace tessera::testing {
namespace {

using ::testing::ElementsAre;

// ConsentFlow::Saved() is compared as a list of plain ints, so the enum values are cast once here.
// In these tests the list runs advertising, analytics, and a third entry that is OptIn after Start
// was tapped with the age switch on.
constexpr int kOptIn = static_cast<int>(GdprStatus::OptIn);
constexpr int kOptOut = static_cast<int>(GdprStatus::OptOut);

// Dereferences without a check, so the popup that owns the switch must still exist when this is
// called.
bool IsOn(const engine::WeakRef<UiSwitch>& toggle) { return toggle->IsToggled(); }

TEST(GdprPopupTest, AGermanPlayerOnFirstLaunchSeesThePopupFadeInWithEverySwitchOff) {
    RunInFreshProcess([] {
        ConsentFlow flow("DE");
        // An ASSERT rather than an EXPECT, because the next line dereferences the pointer.
        ASSERT_TRUE(flow.host.runUntil([] { return HeadlessGame::Top<GdprPopup>() != nullptr; }, 600));
        GdprPopup& popup = *HeadlessGame::Top<GdprPopup>();
        ui::CanvasGroup& group = *popup.Popup()->CanvasGroup.get();
        // Two frames have to land inside the fade: late enough for alpha to have left 0, early
        // enough for it to be below 1. A much shorter fade or a longer frame step would break one
        // of the two bounds below.
        flow.host.runFrames(2);
        EXPECT_GT(group.alpha(), 0.0f) << "the host steps the UI kit's tweens";
        EXPECT_LT(group.alpha(), 1.0f);
        flow.Settle();
        EXPECT_EQ(group.alpha(), 1.0f);
        EXPECT_EQ(popup.Title->Text(), "Welcome to Tessera");
        EXPECT_FALSE(IsOn(popup.AdvertisingSwitch));
        EXPECT_FALSE(IsOn(popup.AnalyticsSwitch));
        EXPECT_FALSE(IsOn(popup.AgeSwitch));
        EXPECT_FALSE(HeadlessGame::app().isContinueWithGdprConsent());
    });
}

// Follows the link between the age switch and Start through three routes: a tap on the row, a tap
// on the switch, and a change made from code while another popup lies on top.
TEST(GdprPopupTest, StartIsEnabledOnlyWithTheAgeSwitchOn) {
    RunInFreshProcess([] {
        ConsentFlow flow("DE");
        GdprPopup& popup = flow.AwaitTop<GdprPopup>();
        EXPECT_FALSE(popup.StartButton->IsInteractable);
        flow.Tap(popup.StartButton);
        flow.Settle();
        // Compares addresses, not just the type, so a popup that closed and opened anew would not
        // pass unless it took the same address.
        EXPECT_EQ(HeadlessGame::Top<GdprPopup>(), &popup) << "a disabled Start does nothing";

        flow.Tap(popup.AgeButton);  // the row
        EXPECT_TRUE(IsOn(popup.AgeSwitch));
        EXPECT_TRUE(popup.StartButton->IsInteractable);
        flow.Tap(popup.AgeSwitch);  // the switch itself
        EXPECT_FALSE(IsOn(popup.AgeSwitch));
        EXPECT_FALSE(popup.StartButton->IsInteractable);

        flow.Tap(popup.AgeButton);
        flow.Tap(popup.DetailsButton);
        auto& details = flow.AwaitTop<GdprDetailsPoppup>();
        EXPECT_EQ(details.Title->Text(), "Tessera and your data");
        popup.AgeSwitch->SetIsToggled(false, false);  // while covered: nothing listens
        // Start still shows the state from before the details popup covered it. Pinning that here
        // means the disabled state seen after Back must come from the return to the popup and not
        // from the change of the switch.
        EXPECT_TRUE(popup.StartButton->IsInteractable);
        flow.Tap(details.BackButton);
        EXPECT_EQ(&flow.AwaitTop<GdprPopup>(), &popup);
        EXPECT_FALSE(popup.StartButton->IsInteractable) << "the resume checks again";
        // Start was never tapped while enabled, so the age switch having been on left no trace:
        // all three entries are still OptOut.
        EXPECT_THAT(ConsentFlow::Saved(), ElementsAre(kOptOut, kOptOut, kOptOut))
            << "the refusals of the fallback";
    });
}

TEST(GdprPopupTest, BothConsentsLetTheGameGoOnWithEveryDecisionSaved) {
    RunInFreshProcess([] {
        ConsentFlow flow("DE");
        GdprPopup& popup = flow.AwaitTop<GdprPopup>();
        flow.Tap(popup.AdvertisingButton);
        flow.Tap(popup.AnalyticsButton);
        flow.Tap(popup.AgeButton);
        flow.Tap(popup.StartButton);
        flow.Settle();
        EXPECT_TRUE(HeadlessGame::app().isContinueWithGdprConsent());
        EXPECT_EQ(HeadlessGame::Top<GdprOptOutPopup>(), nullptr);
        EXPECT_THAT(ConsentFlow::Saved(), ElementsAre(kOptIn, kOptIn, kOptIn));
        // No update is counted on this path. Saving in the opt-out popup counts one, even when
        // both consents end up on, as the refusal tests below check.
        EXPECT_EQ(ConsentFlow::ConsentUpdates(), 0);
        EXPECT_TRUE(flow.host.runUntil([] { return HeadlessGame::app().isAppInitialized(); }, 600));
    });
}

// A refusal in the first-run popup leads through the opt-out popup.
struct RefusalCase {
    // Becomes the suffix of the test's name, so gtest needs it to be unique within the suite and
    // free of spaces and punctuation.
    const char* name;
    bool advertising;  // the first-run popup's switches, the age switch on
    bool analytics;
};

// Runs each refusal test with the same way into the opt-out popup. The helpers are static, as is
// GetParam(), because the bodies given to RunInFreshProcess are lambdas without captures and have
// no `this` to call through.
class GdprRefusalTest : public ::testing::TestWithParam<RefusalCase> {
  protected:
    // The opt-out popup that the first-run popup opened.
    static GdprOptOutPopup& Refuse(ConsentFlow& flow) {
        GdprPopup& popup = flow.AwaitTop<GdprPopup>();
        // The switches start off, so a tap is needed just for a consent that is given: the case
        // {false, true} taps analytics alone. At least one of the two must stay off, since with
        // both on Start goes into the game and no opt-out popup opens.
        if (GetParam().advertising) {
            flow.Tap(popup.AdvertisingButton);
        }
        if (GetParam().analytics) {
            flow.Tap(popup.AnalyticsButton);
        }
        // Without the age switch Start is disabled and the tap on it would do nothing.
        flow.Tap(popup.AgeButton);
        flow.Tap(popup.StartButton);
        return flow.AwaitTop<GdprOptOutPopup>();
    }
    // What Start saves for the case at hand, in the order of Saved(): {false, true} gives OptOut,
    // OptIn, OptIn. The last is fixed because Refuse turns the age switch on in each case.
    static std::vector<int> FirstRunDecisions() {
        return {GetParam().advertising ? kOptIn : kOptOut, GetParam().analytics ? kOptIn : kOptOut, kOptIn};
    }
};

TEST_P(GdprRefusalTest, TheOptOutPopupShowsTheChoiceAndConfirmingItLetsTheGameGoOn) {
    RunInFreshProcess([] {
        ConsentFlow flow("DE");
        GdprOptOutPopup& optOut = Refuse(flow);
        EXPECT_EQ(IsOn(optOut.AdvertisingSwitch), GetParam().advertising);
        EXPECT_EQ(IsOn(optOut.AnalyticsSwitch), GetParam().analytics);
        EXPECT_EQ(optOut.AppPrivacyPolicyPart1->Text(),
                  "We only keep the data that the game needs, and we never sell it.");
        // Start has already saved the refusal by the time the opt-out popup shows, yet the gate
        // stays closed. It opens after the confirmation, not after Save, which is why the flag is
        // checked at both steps.
        EXPECT_THAT(ConsentFlow::Saved(), ::testing::ElementsAreArray(FirstRunDecisions()));
        EXPECT_FALSE(HeadlessGame::app().isContinueWithGdprConsent());

        flow.Tap(optOut.SaveButton);
        auto& confirmation = flow.AwaitTop<GdprOptOutConfirmationScreenView>();
        EXPECT_FALSE(HeadlessGame::app().isContinueWithGdprConsent());
        flow.Tap(confirmation.ConfirmButton);
        flow.Settle();
        EXPECT_TRUE(HeadlessGame::app().isContinueWithGdprConsent());
        EXPECT_EQ(ConsentFlow::ConsentUpdates(), 1);
        EXPECT_THAT(ConsentFlow::Saved(), ::testing::ElementsAreArray(FirstRunDecisions()));
        EXPECT_TRUE(flow.host.runUntil([] { return HeadlessGame::app().isAppInitialized(); }, 600));
        flow.host.runFrames(2);  // the analytics decision
        // The refusal is in place before the report, so a refused analytics consent holds it back.
        std::vector<std::string> reports;
        // Collects each matching message instead of stopping at the first, so a report sent twice
        // fails the comparison too.
        for (const std::string& message : flow.MessagesOf("tessera.DebugTracker")) {
            if (message.starts_with("TrackGdprOptOut")) {
                reports.push_back(message);
            }
        }
        // A case with analytics on must have advertising off, or it would not be a refusal, so one
        // fixed text covers it. The two cases with analytics off expect an empty list.
        const std::vector<std::string> expected =
            GetParam().analytics
                ? std::vector<std::string>{"TrackGdprOptOut advertising False, analytics True"}
                : std::vector<std::string>{};
        EXPECT_EQ(reports, expected);
    });
}

TEST_P(GdprRefusalTest, SavingBothConsentsInTheOptOutPopupGoesOnWithoutConfirmation) {
    RunInFreshProcess([] {
        ConsentFlow flow("DE");
        GdprOptOutPopup& optOut = Refuse(flow);
        // Taps just what was refused, as a second tap would turn a consent off again. For {true,
        // false} that is analytics alone, after which both switches are on and the saved OptIn,
        // OptOut, OptIn becomes OptIn three times.
        if (!GetParam().advertising) {
            flow.Tap(optOut.AdvertisingButton);
        }
        if (!GetParam().analytics) {
            flow.Tap(optOut.AnalyticsButton);
        }
        flow.Tap(optOut.SaveButton);
        flow.Settle();
        EXPECT_EQ(HeadlessGame::Top<GdprOptOutConfirmationScreenView>(), nullptr);
        EXPECT_TRUE(HeadlessGame::app().isContinueWithGdprConsent());
        EXPECT_EQ(ConsentFlow::ConsentUpdates(), 1);
        EXPECT_THAT(ConsentFlow::Saved(), ElementsAre(kOptIn, kOptIn, kOptIn));
    });
}

// A refusal changed in the opt-out popup is saved only when confirmed; going back shows it again.
TEST_P(GdprRefusalTest, ARefusalWaitsForItsConfirmationAndGoingBackKeepsItUnsaved) {
    RunInFreshProcess([] {
        ConsentFlow flow("DE");
        GdprOptOutPopup& optOut = Refuse(flow);
        // Inverting advertising makes the new choice differ from the first-run decisions in each
        // case, so the checks of Saved() can tell an unsaved choice from a saved one.
        const bool advertising = !GetParam().advertising;  // changed in the opt-out popup
        flow.Tap(optOut.AdvertisingButton);
        const bool analytics = IsOn(optOut.AnalyticsSwitch);
        // With both switches on, Save would skip the confirmation that this test is about. Case
        // {false, true} becomes on/on after the first tap and is brought to on/off here; {true,
        // false} is already off/off and {false, false} on/off, so neither needs the tap.
        if (advertising && analytics) {
            flow.Tap(optOut.AnalyticsButton);  // a refusal all the same
        }
        const bool chosenAnalytics = IsOn(optOut.AnalyticsSwitch);
        flow.Tap(optOut.SaveButton);
        auto& confirmation = flow.AwaitTop<GdprOptOutConfirmationScreenView>();
        EXPECT_THAT(ConsentFlow::Saved(), ::testing::ElementsAreArray(FirstRunDecisions()));

        flow.Tap(confirmation.GoBackButton);
        // Looked up afresh instead of reusing optOut, so the test does not depend on the popup
        // being the same object after going back.
        GdprOptOutPopup& again = flow.AwaitTop<GdprOptOutPopup>();
        EXPECT_EQ(IsOn(again.AdvertisingSwitch), advertising);
        EXPECT_EQ(IsOn(again.AnalyticsSwitch), chosenAnalytics);
        EXPECT_THAT(ConsentFlow::Saved(), ::testing::ElementsAreArray(FirstRunDecisions()));

        flow.Tap(again.SaveButton);
        flow.Tap(flow.AwaitTop<GdprOptOutConfirmationScreenView>().ConfirmButton);
        flow.Settle();
        EXPECT_THAT(ConsentFlow::Saved(),
                    ElementsAre(advertising ? kOptIn : kOptOut, chosenAnalytics ? kOptIn : kOptOut, kOptIn));
        EXPECT_TRUE(HeadlessGame::app().isContinueWithGdprConsent());
    });
}

// The three combinations with at least one refusal; with the three tests above they make nine
// runs. Both consents on does not belong here, since Refuse would wait for an opt-out popup that
// never opens.
INSTANTIATE_TEST_SUITE_P(Refusals, GdprRefusalTest,
                         ::testing::Values(RefusalCase{"AdvertisingOff", false, true},
                                           RefusalCase{"AnalyticsOff", true, false},
                                           RefusalCase{"BothOff", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Before the consent gate is passed no first-run view can be closed other than through its own
// buttons, so the player cannot end up with no way on.
TEST(GdprFirstRunTest, TheBackKeyAndTheBackSwipeCloseNoFirstRunView) {
    RunInFreshProcess([] {
        ConsentFlow flow("DE");
        GdprPopup& popup = flow.AwaitTop<GdprPopup>();
        flow.BackKey();
        EXPECT_EQ(HeadlessGame::Top<GdprPopup>(), &popup);

        // Leaves both consents off, so that one run passes through all three views: first-run
        // popup, opt-out popup and confirmation.
        flow.Tap(popup.AgeButton);
        flow.Tap(popup.StartButton);
        GdprOptOutPopup& optOut = flow.AwaitTop<GdprOptOutPopup>();
        EXPECT_FALSE(optOut.Popup()->BackButton->sceneObject().activeSelf());
        flow.BackKey();
        EXPECT_EQ(HeadlessGame::Top<GdprOptOutPopup>(), &optOut);

        flow.Tap(optOut.SaveButton);
        auto& confirmation = flow.AwaitTop<GdprOptOutConfirmationScreenView>();
        EXPECT_FALSE(confirmation.Screen()->BackButton->sceneObject().activeSelf());
        flow.BackKey();
        EXPECT_EQ(HeadlessGame::Top<GdprOptOutConfirmationScreenView>(), &confirmation);
        // A swipe from the left edge.
        flow.host.input().QueuePointerDown({20.0f, 900.0f});
        // A frame runs between the queued events, so the finger is seen travelling from x = 20 to
        // x = 900 at a constant height instead of all the input arriving in one frame.
        for (const float x : {200.0f, 600.0f, 900.0f}) {
            flow.host.runFrames(1);
            flow.host.input().QueuePointerMove({x, 900.0f});
        }
        flow.host.runFrames(1);
        flow.host.input().QueuePointerUp({900.0f, 900.0f});
        flow.host.runFrames(1);
        // Gives a close that the swipe might have started the time to finish. Checking the top
        // view at once could pass while it was still on its way out.
        flow.Settle();
        EXPECT_EQ(HeadlessGame::Top<GdprOptOutConfirmationScreenView>(), &confirmation);
        EXPECT_FALSE(HeadlessGame::app().isContinueWithGdprConsent());

        flow.Tap(confirmation.ConfirmButton);
        flow.Settle();
        EXPECT_TRUE(HeadlessGame::app().isContinueWithGdprConsent());
    });
}

// The opt-out popup opened later, from the menu: its switches from the saved decisions.
struct LaterVisitCase {
    const char* name;
    const char* country;
    GdprStatus saved;  // advertising and analytics
    // Expected of both switches, as the test gives advertising and analytics the same saved
    // status.
    bool shownOn;
};

class GdprLaterVisitTest : public ::testing::TestWithParam<LaterVisitCase> {};

TEST_P(GdprLaterVisitTest, TheOptOutPopupShowsTheSavedDecisions) {
    RunInFreshProcess([] {
        ConsentFlow flow(GetParam().country);
        flow.host.runFrames(3);                               // the saved decisions are read
        HeadlessGame::app().isContinueWithGdprConsent(true);  // the gate is behind the player
        // Must follow the frames above: set earlier, these values could be overwritten when the
        // saved decisions are read.
        HeadlessGame::app().ReplaceGdprAdvertising(GetParam().saved);
        HeadlessGame::app().ReplaceGdprAnalytics(GetParam().saved);
        ViewGameContextExtension::CreateAppPopup(HeadlessGame::game(), GdprOptOutPopup::Resource, false);
        GdprOptOutPopup& optOut = flow.AwaitTop<GdprOptOutPopup>();
        EXPECT_EQ(IsOn(optOut.AdvertisingSwitch), GetParam().shownOn);
        EXPECT_EQ(IsOn(optOut.AnalyticsSwitch), GetParam().shownOn);
        // The counterpart of GdprFirstRunTest: with the gate passed, the same popup shows its back
        // button and gives way to the back key.
        EXPECT_TRUE(optOut.Popup()->BackButton->sceneObject().activeSelf());
        flow.BackKey();
        EXPECT_EQ(HeadlessGame::Top<GdprOptOutPopup>(), nullptr) << "later, the back key closes it";
    });
}

// NotAffected is the status whose display depends on the country: on for US, off for DE. The other
// two cases pin a decided status, which shows as decided.
INSTANTIATE_TEST_SUITE_P(
    Players, GdprLaterVisitTest,
    ::testing::Values(LaterVisitCase{"CcpaNotAffected", "US", GdprStatus::NotAffected, true},
                      LaterVisitCase{"CcpaOptOut", "US", GdprStatus::OptOut, false},
                      LaterVisitCase{"GdprNotAffected", "DE", GdprStatus::NotAffected, false},
                      LaterVisitCase{"GdprOptIn", "DE", GdprStatus::OptIn, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GdprFailPopupTest, OpensOnTheAppCanvasBeforeThereIsAGameCanvasAndOkClosesIt) {
    RunInFreshProcess([] {
        ConsentFlow flow("DE");
        flow.AwaitTop<GdprPopup>();
        // The premise of the test: with a game canvas present, the opening would no longer show
        // that the popup can do without one.
        ASSERT_FALSE(HeadlessGame::game().isGameCanvas());
        GameEntity* entity = GdprFailPopup::Open(HeadlessGame::game());
        auto& fail = flow.AwaitTop<GdprFailPopup>();
        EXPECT_TRUE(entity->isModal());
        // Closing the fail popup has to uncover the first-run popup that was on top before it.
        flow.Tap(fail.OkButton);
        EXPECT_NE(&flow.AwaitTop<GdprPopup>(), nullptr);
    });
}

}  // namespace
}  // namespace tessera::testing

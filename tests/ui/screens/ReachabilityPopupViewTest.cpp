/*
 * Checks the retry of the no-connection popup, which raises the app's loading flag for one second
 * of real time and must leave alone a flag that something else raised. The fixture's constructor
 * already starts the systems, opens the popup and lets it show, so test bodies do not call
 * Start(). They tap, set the flag or destroy the popup's entity, then compare the flag and the
 * open modals some frames later.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/ui/screens/ScreensTest.h"
#include "ui/buttons/UiButton.h"
#include "ui/screens/ReachabilityPopupView.h"

namespace tessera::testing {
namespace {

// The no-connection popup as the reachability service opens it, shown and listening.
class ReachabilityPopupViewTest : public ScreensTest {
  protected:
    ReachabilityPopupViewTest() {
        Start();
        popup = ViewGameContextExtension::CreateModalPopup(
            game(), std::string(ScreenResources::ReachabilityPopup), false);
        RunSeconds(0.5f);
        view = ViewOf<ReachabilityPopupView>(popup);
    }

    GameEntity* popup = nullptr;
    ReachabilityPopupView* view = nullptr;
};

class RetryTimeScaleTest : public ReachabilityPopupViewTest, public ::testing::WithParamInterface<float> {};

TEST_P(RetryTimeScaleTest, RetryShowsTheLoadingOverlayForOneSecondOfRealTime) {
    // At scale 0 a delay in scaled time would never end, and at 4 it would end after 15 frames.
    // The same frame counts for every scale prove that real time is used.
    host.time().setTimeScale(GetParam());
    TapOn(view->RetryButton);
    EXPECT_TRUE(app().isAsyncLoading());
    host.runFrames(1);
    EXPECT_NE(ModalNamed(ScreenResources::ReachabilityPopup), nullptr) << "the popup stays";
    host.runFrames(56);  // 58 frames since the click
    EXPECT_TRUE(app().isAsyncLoading());
    // 58 frames are about 0.97 s; four more make 62, about 1.03 s, just past the end.
    host.runFrames(4);
    EXPECT_FALSE(app().isAsyncLoading());
}

INSTANTIATE_TEST_SUITE_P(TimeScales, RetryTimeScaleTest, ::testing::Values(1.0f, 0.25f, 4.0f, 0.0f),
                         [](const auto& info) {
                             // Test names may not hold a decimal point, so the scale becomes whole
                             // percents: 0.25 gives Scale25.
                             return "Scale" + std::to_string(static_cast<int>(info.param * 100));
                         });

TEST_F(ReachabilityPopupViewTest, ARetryUnderSomeoneElsesOverlayLeavesItUp) {
    // Press and release are split so that the flag can be raised between them and the retry finds
    // it already set.
    Press(OffsetOf(*view->RetryButton.get()));
    app().isAsyncLoading(true);  // an advert starts loading before the release
    Release(OffsetOf(*view->RetryButton.get()));
    RunSeconds(2.0f);
    EXPECT_TRUE(app().isAsyncLoading());
}

TEST_F(ReachabilityPopupViewTest, APopupClosedDuringItsRetryEndsTheRetry) {
    TapOn(view->RetryButton);
    RunSeconds(0.1f);
    popup->isDestroyed(true);  // back online
    // About 0.6 s after the tap the retry's own second is not over, so the flag can be down only
    // because the closing ended the retry.
    RunSeconds(0.5f);
    EXPECT_FALSE(app().isAsyncLoading());
    EXPECT_EQ(ModalNamed(ScreenResources::ReachabilityPopup), nullptr);
}

TEST_F(ReachabilityPopupViewTest, APopupClosedWithoutARetryLeavesAnotherOverlayUp) {
    app().isAsyncLoading(true);
    popup->isDestroyed(true);
    RunSeconds(0.5f);
    EXPECT_TRUE(app().isAsyncLoading());
}

TEST_F(ReachabilityPopupViewTest, TheBackKeyDoesNotCloseIt) {
    BackKey();
    RunSeconds(0.5f);
    EXPECT_NE(ModalNamed(ScreenResources::ReachabilityPopup), nullptr);
}

}  // namespace
}  // namespace tessera::testing

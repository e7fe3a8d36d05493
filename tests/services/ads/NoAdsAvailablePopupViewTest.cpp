/*
 * Launches a headless game for a US player, opens the no-ads popup through the app popup factory
 * and dismisses it with its OK button. The steps run inside RunInFreshProcess, and the country is
 * set before the launch.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/views/ViewGameContextExtension.h"
#include "services/ads/AdService.h"
#include "services/ads/NoAdsAvailablePopupView.h"
#include "tests/app/startup/FreshProcess.h"
#include "tests/services/HeadlessGame.h"
#include "ui/labels/UiLabel.h"

namespace tessera::testing {
namespace {

TEST(NoAdsAvailablePopupViewTest, ShowsItsTextsAndOkClosesIt) {
    RunInFreshProcess([] {
        ::setenv("TESSERA_COUNTRY", "US", 1);
        HeadlessGame game;
        game.Launch();
        ASSERT_TRUE(game.host.runUntil([] { return HeadlessGame::app().isAppInitialized(); }, 600));
        GameEntity* entity = ViewGameContextExtension::CreateAppPopup(
            HeadlessGame::game(), std::string(AdService::NoAdsPopup), false);
        auto& popup = game.AwaitTop<NoAdsAvailablePopupView>();
        EXPECT_FALSE(popup.OkButton->Text().empty());
        game.Tap(popup.OkButton);
        // Either state counts as closed at this point; the popup has to be gone from the top after
        // settling.
        EXPECT_TRUE(entity->isDestroyed() || !entity->isEnabled());
        game.Settle();
        EXPECT_EQ(HeadlessGame::Top<NoAdsAvailablePopupView>(), nullptr);
    });
}

}  // namespace
}  // namespace tessera::testing

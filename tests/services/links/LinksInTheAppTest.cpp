/*
 * Checks the link and messaging services as wired into the launched app, not in a hand-built set
 * of systems. The test launches a headless game, adds a processor of its own to the app's link
 * group, and sends links from a worker thread before and after the game is ready. What comes out
 * is read from the app context, the SDK's log and the game's log.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/MessagingSdk.h"
#include "services/links/LinkProcessors.h"
#include "services/links/LinkSystems.h"
#include "tests/app/startup/FreshProcess.h"
#include "tests/services/HeadlessGame.h"

namespace tessera::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

// Records the offer of every link with "offer" that it consumes.
struct OfferProcessor final : AbstractDynamicLinkProcessor {
    // Static because the test hands over the processor's type and has no instance to ask.
    static inline std::vector<std::string> seen;
    std::vector<std::string> RequiredKeys() const override { return {"offer"}; }
    void Execute(Contexts& /*contexts*/) override { seen.push_back(Data["offer"]); }
};

TEST(LinksInTheAppTest, OnceTheGameIsReadyALinkFromAWorkerIsTrackedAndProcessedInOnePass) {
    RunInFreshProcess([] {
        ::setenv("TESSERA_COUNTRY", "US", 1);
        HeadlessGame game;
        game.Launch();
        AppContext& app = HeadlessGame::app();
        ASSERT_TRUE(game.host.runUntil([&] { return app.isAppInitialized(); }, 600));
        game.host.runFrames(2);  // the analytics decision
        ASSERT_TRUE(app.hasDynamicLinkSystems());
        ASSERT_TRUE(app.hasNotificationSystems());
        // Joins the group the app has already built, which is why the test first waits for
        // initialization.
        app.dynamicLinkSystems().value->Add(
            std::make_unique<DynamicLinkProcessorSystem<OfferProcessor>>(Contexts::sharedInstance()));

        sdk::MessagingSdk& sdk = sdk::MessagingSdk::Shared();
        sdk.ReceiveDynamicLink("https://tessera.page.link/open?offer=early", sdk::Thread::Worker);
        // One frame would be enough for a queued link to land, as the second link shows, so its
        // absence means it was never taken up.
        game.host.runFrames(1);
        EXPECT_FALSE(app.hasDynamicLink()) << "nothing listens before the game is ready";

        app.isGameReady(true);
        game.host.runFrames(1);
        EXPECT_EQ(sdk.log().Named("SetTokenRegistrationOnInitEnabled").size(), 1u);
        // Drops the start-up messages, so those checked below come from the second link.
        game.log->Clear();
        sdk.ReceiveDynamicLink("https://tessera.page.link/open?offer=spring&id=l-1", sdk::Thread::Worker);
        game.host.runFrames(1);

        EXPECT_THAT(OfferProcessor::seen, ElementsAre("spring"));
        EXPECT_FALSE(app.hasDynamicLink());
        EXPECT_THAT(game.MessagesOf("tessera.DebugTracker"), Contains("TrackDeeplinkOpen - linkId: l-1"));
        EXPECT_THAT(game.MessagesOf("tessera.InitFirebaseDynamicLinksSystem"),
                    Contains("Dynamic link received: https://tessera.page.link/open?offer=spring&id=l-1"));

        // The token arrives in its own time, hence a bounded wait instead of a single frame.
        ASSERT_TRUE(game.host.runUntil([&] { return app.hasFirebaseMessagingToken(); }, 120));
        EXPECT_EQ(app.firebaseMessagingToken().Value, sdk::MessagingSdk::kHeadlessToken);
    });
}

}  // namespace
}  // namespace tessera::testing

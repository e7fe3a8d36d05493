#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/services/mainthread/QueueOnMainThreadSystem.h"
#include "ecs/Contexts.h"
#include "ecs/Feature.h"
#include "platform/sdk/MessagingSdk.h"
#include "platform/sdk/Uri.h"
#include "services/links/InitFirebaseDynamicLinksSystem.h"
#include "services/links/InitFirebaseMessagingSystem.h"
#include "services/links/LinkProcessors.h"
#include "services/links/LinkSystems.h"
#include "tests/services/tracking/MockTracker.h"

namespace tessera::testing {
namespace {

using ::testing::InSequence;
using ::testing::Invoke;
using ::testing::StrictMock;

// Consumes links and messages with "campaign" and records what it saw.
struct Seen {
    // Shared by both processors, whose prefixes "link" and "message" tell the entries apart. Being
    // static, it outlives a test and is cleared in the fixture's constructor.
    static inline std::vector<std::string> campaigns;
};

class CampaignLinkProcessor final : public AbstractDynamicLinkProcessor {
  public:
    std::vector<std::string> RequiredKeys() const override { return {"campaign"}; }
    void Execute(Contexts& /*contexts*/) override { Seen::campaigns.push_back("link " + Data["campaign"]); }
};

class CampaignMessageProcessor final : public AbstractNotificationDataProcessor {
  public:
    std::vector<std::string> RequiredKeys() const override { return {"campaign"}; }
    void Execute(Contexts& /*contexts*/) override {
        Seen::campaigns.push_back("message " + Data["campaign"]);
    }
};

// The two start-up systems, the main-thread queue and the two groups with a processor each, in
// their order in the app, over a stand-in of their own; the game is ready from the first pass on.
class LinksTest : public ::testing::Test {
  protected:
    LinksTest() {
        Seen::campaigns.clear();
        std::vector<std::unique_ptr<ITracker>> trackers;
        trackers.push_back(std::make_unique<StrictMock<MockTracker>>());
        // Taken before the vector is moved into the service. The move hands over ownership but
        // leaves the mock where it is, so the pointer stays good for as long as tracking_ lives.
        tracker_ = static_cast<StrictMock<MockTracker>*>(trackers.front().get());
        tracking_ =
            std::make_unique<TrackingService>(contexts_, std::move(trackers), [] { return std::string(); });
        tracking_->SetGdprConsent(true);
    }

    // The order of adding is the order of running: the queue comes before the two groups, so that
    // what a worker thread queued is tracked and processed in the same pass. The analytics
    // decision is set first, because the messaging system acts on it.
    void Start(GdprStatus analytics = GdprStatus::OptIn) {
        contexts_.app().ReplaceGdprAnalytics(analytics);
        auto links = std::make_unique<DynamicLinkSystems>(contexts_, *tracking_);
        links->Add(std::make_unique<DynamicLinkProcessorSystem<CampaignLinkProcessor>>(contexts_));
        auto messages = std::make_unique<NotificationSystems>(contexts_, *tracking_);
        messages->Add(std::make_unique<NotificationDataProcessorSystem<CampaignMessageProcessor>>(contexts_));
        systems_->Add(std::make_unique<InitFirebaseDynamicLinksSystem>(contexts_, sdk_));
        systems_->Add(std::make_unique<InitFirebaseMessagingSystem>(contexts_, sdk_));
        systems_->Add(std::make_unique<QueueOnMainThreadSystem>(contexts_, std::this_thread::get_id()));
        systems_->Add(std::move(links));
        systems_->Add(std::move(messages));
        systems_->Initialize();
        contexts_.app().isGameReady(true);
        // The listeners are attached in this pass, so a link sent right after Start is received.
        Pass();
    }

    // One frame of the app: all systems execute, then all clean up.
    void Pass() {
        systems_->Execute();
        systems_->Cleanup();
    }

    AppContext& app() { return contexts_.app(); }

    Contexts contexts_;
    sdk::MessagingSdk sdk_;
    std::unique_ptr<TrackingService> tracking_;
    StrictMock<MockTracker>* tracker_ = nullptr;
    // Declared last and so destroyed first, while the contexts, the SDK and the tracking service
    // that the systems refer to still exist.
    std::unique_ptr<Feature> systems_ = std::make_unique<Feature>();
};

// Adds the two systems by hand instead of calling Start, which would declare the game ready.
TEST_F(LinksTest, NothingListensBeforeTheGameIsReady) {
    systems_->Add(std::make_unique<InitFirebaseDynamicLinksSystem>(contexts_, sdk_));
    systems_->Add(std::make_unique<InitFirebaseMessagingSystem>(contexts_, sdk_));
    Pass();
    EXPECT_EQ(sdk_.DynamicLinkReceived.count(), 0u);
    EXPECT_EQ(sdk_.MessageReceived.count(), 0u);
    EXPECT_TRUE(sdk_.log().Named("SetTokenRegistrationOnInitEnabled").empty());
}

TEST_F(LinksTest, ALinkIsTrackedBeforeItsProcessorConsumesIt) {
    Start();
    // The checks run inside the mocked call and so see the state at the moment of tracking: the
    // link still there, the processor not yet run. Looking after the pass could not tell the
    // order.
    EXPECT_CALL(*tracker_, TrackDeeplinkOpen("abc")).WillOnce(Invoke([this](const std::string&) {
        EXPECT_TRUE(app().hasDynamicLink()) << "the processor ran first";
        EXPECT_TRUE(Seen::campaigns.empty());
    }));
    sdk_.ReceiveDynamicLink("https://tessera.page.link/open?campaign=spring%20sale&id=abc");
    EXPECT_TRUE(app().hasDynamicLink());  // on the main thread it lands at once
    Pass();

    EXPECT_FALSE(app().hasDynamicLink());
    EXPECT_THAT(Seen::campaigns, ::testing::ElementsAre("link spring sale"));
}

struct UnconsumedLink {
    const char* name;
    const char* url;
    const char* trackedId;
};

// Lets gtest print the case's name instead of its raw bytes.
void PrintTo(const UnconsumedLink& c, std::ostream* out) { *out << c.name; }

class UnconsumedLinkTest : public LinksTest, public ::testing::WithParamInterface<UnconsumedLink> {};

TEST_P(UnconsumedLinkTest, IsTrackedOnceAndStaysInPlace) {
    Start();
    // Expects exactly one call, so a second report in the second pass would fail the test.
    EXPECT_CALL(*tracker_, TrackDeeplinkOpen(GetParam().trackedId));
    sdk_.ReceiveDynamicLink(GetParam().url);
    Pass();
    Pass();  // nothing reports it twice

    ASSERT_TRUE(app().hasDynamicLink());
    EXPECT_EQ(app().dynamicLink().Value->OriginalString(), GetParam().url);
    EXPECT_TRUE(Seen::campaigns.empty());
}

// Each link lacks a usable campaign and therefore stays. In TwoEqualSigns "campaign=a=b" is
// dropped while "id=7" next to it still counts; a link without an id is tracked all the same, with
// an empty one.
INSTANTIATE_TEST_SUITE_P(
    Links, UnconsumedLinkTest,
    ::testing::Values(
        UnconsumedLink{"NoQuery", "https://tessera.page.link/open", ""},
        UnconsumedLink{"OtherKeys", "https://tessera.page.link/open?id=7&level=3", "7"},
        UnconsumedLink{"TwoEqualSigns", "https://tessera.page.link/open?campaign=a=b&id=7", "7"},
        // A repeated key gives no keys at all, so neither the id nor the campaign.
        UnconsumedLink{"RepeatedKey", "https://tessera.page.link/open?campaign=a&id=7&id=8", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// No tracker call is expected, so the strict mock also checks that nothing is reported.
TEST_F(LinksTest, ATextThatIsNoLinkIsDropped) {
    Start();
    sdk_.ReceiveDynamicLink("no link at all");
    Pass();
    EXPECT_FALSE(app().hasDynamicLink());
}

TEST_F(LinksTest, ALinkFromAWorkerThreadLandsAtTheQueuesTurn) {
    Start();
    EXPECT_CALL(*tracker_, TrackDeeplinkOpen("w"));
    sdk_.ReceiveDynamicLink("https://tessera.page.link/open?campaign=c&id=w", sdk::Thread::Worker);
    EXPECT_FALSE(app().hasDynamicLink());  // queued, not yet run
    Pass();  // the queue runs before the groups: tracked and consumed in the same pass

    EXPECT_THAT(Seen::campaigns, ::testing::ElementsAre("link c"));
}

TEST_F(LinksTest, MessagesAreTrackedByTheirIdThenProcessed) {
    Start();
    {
        // Ties the two reports to the order of the messages. The id comes from the message's data,
        // "m-1" and not "sdk-id"; data without an id is reported as an empty text.
        InSequence order;
        EXPECT_CALL(*tracker_, TrackNotificationOpen("m-1"));
        EXPECT_CALL(*tracker_, TrackNotificationOpen(""));
    }
    sdk_.ReceiveMessage({"sdk-id", {{"id", "m-1"}, {"campaign", "x"}}}, sdk::Thread::Worker);
    Pass();
    EXPECT_FALSE(app().hasFirebaseMessagingMessage());
    sdk_.ReceiveMessage({"sdk-id-2", {{"other", "y"}}});
    Pass();

    EXPECT_TRUE(app().hasFirebaseMessagingMessage());  // no processor wanted it
    EXPECT_THAT(Seen::campaigns, ::testing::ElementsAre("message x"));
}

TEST_F(LinksTest, TokensReplaceTheStoredTokenAndReportNothing) {
    // Set before Start, whose first pass already asks for the token; the answer is then there when
    // Start returns.
    sdk_.answers().SetDefaultPolicy(sdk::AnswerPolicy::AtOnce());
    Start();
    ASSERT_EQ(sdk_.log().Named("SetTokenRegistrationOnInitEnabled").size(), 1u);
    EXPECT_EQ(app().firebaseMessagingToken().Value, sdk::MessagingSdk::kHeadlessToken);

    sdk_.ReceiveToken("refreshed", sdk::Thread::Worker);
    Pass();
    EXPECT_EQ(app().firebaseMessagingToken().Value, "refreshed");
}

TEST_F(LinksTest, WithAnalyticsRefusedNoTokenIsRegisteredButLinksStillArrive) {
    sdk_.answers().SetDefaultPolicy(sdk::AnswerPolicy::AtOnce());
    // The refusal stops the token registration but not the listening, so a link sent afterwards
    // still reaches its processor.
    Start(GdprStatus::OptOut);
    EXPECT_TRUE(sdk_.log().Named("SetTokenRegistrationOnInitEnabled").empty());
    EXPECT_FALSE(app().hasFirebaseMessagingToken());

    EXPECT_CALL(*tracker_, TrackDeeplinkOpen("")).Times(0);  // the tracking service drops it
    sdk_.ReceiveDynamicLink("https://tessera.page.link/open?campaign=c");
    Pass();
    EXPECT_THAT(Seen::campaigns, ::testing::ElementsAre("link c"));
}

TEST_F(LinksTest, AnswersAfterTheSystemsAreGoneAreDropped) {
    Start();
    // Destroys the systems while the SDK lives on, so the link below finds no one to take it. No
    // pass can follow, since systems_ is now null.
    systems_.reset();
    sdk_.ReceiveDynamicLink("https://tessera.page.link/open?campaign=late");
    EXPECT_FALSE(app().hasDynamicLink());
}

}  // namespace
}  // namespace tessera::testing

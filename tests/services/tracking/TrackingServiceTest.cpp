/*
 * Tests the service that passes each event on to several trackers, the system that hands it the
 * consent decision, and the building and sending of cross-promotion clicks. Events that arrive
 * before SetGdprConsent are held; consent releases them in order and a refusal drops them. Even
 * after consent, the analytics status in the contexts can still stop an event. The base fixture
 * puts two strict mocks behind one service, and the request fixture swaps that service for one
 * without trackers, aimed at a local server, and runs host frames until the completion callback
 * fires.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "ecs/Contexts.h"
#include "platform/engine/Host.h"
#include "platform/engine/SystemInfo.h"
#include "platform/log/Logging.h"
#include "platform/log/MemoryAppender.h"
#include "services/tracking/TrackingService.h"
#include "services/tracking/TrackingSystem.h"
#include "services/tracking/XpromoClickUrl.h"
#include "tests/platform/http/LoopbackServer.h"
#include "tests/services/tracking/MockTracker.h"

namespace tessera::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::InSequence;
using ::testing::StrictMock;
using ::testing::Throw;

// Two strict trackers behind the service, on a host of its own.
class TrackingServiceTest : public ::testing::Test {
  protected:
    TrackingServiceTest() {
        logging::AddAppender(log_);
        // Collects console lines so the request tests can compare them with an exact list.
        host_.console().setCapturing(true);
        auto first = std::make_unique<StrictMock<MockTracker>>();
        auto second = std::make_unique<StrictMock<MockTracker>>();
        // Raw pointers are taken before the owners move into the service. They stay usable only as
        // long as that service exists.
        first_ = first.get();
        second_ = second.get();
        std::vector<std::unique_ptr<ITracker>> trackers;
        trackers.push_back(std::move(first));
        trackers.push_back(std::move(second));
        // Neither status blocks anything by default; a test that needs a refusal replaces the one
        // it is about.
        contexts_.app().ReplaceGdprAnalytics(GdprStatus::NotAffected);
        contexts_.app().ReplaceGdprAdvertising(GdprStatus::NotAffected);
        // The advertising id is given as a callback that reads the member, not as a fixed string.
        service_ = std::make_unique<TrackingService>(
            contexts_, std::move(trackers), [this] { return advertisingId_; }, "https://click.example");
    }
    ~TrackingServiceTest() override { logging::RemoveAppender(log_); }

    // Looks for the text anywhere in a line, so callers may leave out parts that do not matter.
    bool Logged(const std::string& text) const {
        for (const std::string& line : log_->Lines()) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    Contexts contexts_;
    // Must stay above host_, which takes a reference to it; members are initialised in the order
    // they are declared.
    engine::ManualClock clock_;
    engine::Host host_{clock_};
    std::shared_ptr<logging::MemoryAppender> log_ = std::make_shared<logging::MemoryAppender>();
    std::string advertisingId_ = "ad-1";
    // Not owned here. Once service_ is replaced, this pointer and the next one dangle.
    StrictMock<MockTracker>* first_ = nullptr;
    StrictMock<MockTracker>* second_ = nullptr;
    // Declared last and so destroyed first, while the contexts, host and log it was set up with
    // still exist.
    std::unique_ptr<TrackingService> service_;
};

TEST_F(TrackingServiceTest, LevelNumbersReachTheTrackersOneBased) {
    // Without a decision the calls below would be held, and the expectations would stay unmet.
    service_->SetGdprConsent(true);
    constexpr int Max = std::numeric_limits<int>::max();
    for (MockTracker* tracker : {first_, second_}) {
        // The sequence is scoped to one tracker. Each must see the calls in this order, but how
        // calls to the two trackers interleave is left open.
        InSequence order;
        EXPECT_CALL(*tracker, TrackLevelComplete(1, 1, false));
        EXPECT_CALL(*tracker, TrackLevelFail(5));
        EXPECT_CALL(*tracker, TrackLevelRetry(3));
        EXPECT_CALL(*tracker, TrackLevelSkip(8));
        EXPECT_CALL(*tracker, TrackCompleteAllLevels(40, true));
        // Max plus one would overflow int, so the highest index is expected to arrive unchanged.
        EXPECT_CALL(*tracker, TrackLevelFail(Max));
    }
    service_->TrackLevelComplete(0, 0, false);
    service_->TrackLevelFail(4);
    service_->TrackLevelRetry(2);
    service_->TrackLevelSkip(7);
    // This number is passed on as it is, 40 in and 40 out, unlike the calls above where 4 becomes
    // 5.
    service_->TrackAllLevelsCompleted(40, true);
    service_->TrackLevelFail(Max);  // saturates
}

struct MilestoneCase {
    // The count before the show. The milestone belongs to the show that follows, so 9 stands for
    // the tenth.
    int seenBefore;
    bool consent;
    std::function<void(MockTracker&)> milestone;  // none when the show has no milestone
};

TEST_F(TrackingServiceTest, TheCounterCountsEveryShowAndMilestonesNeedConsent) {
    // With {9, true} the show raises the counter to 10, and each tracker expects the milestone and
    // then the show with total 10. With {9, false} the counter still goes to 10 but no tracker may
    // be called. The cases 10 and 0 lead to the eleventh and first show, which have no milestone.
    const MilestoneCase cases[] = {
        {9, true, [](MockTracker& t) { EXPECT_CALL(t, TrackInterstitials10()); }},
        {24, true, [](MockTracker& t) { EXPECT_CALL(t, TrackInterstitial25()); }},
        {99, true, [](MockTracker& t) { EXPECT_CALL(t, TrackInterstitials100()); }},
        {10, true, nullptr},
        {0, true, nullptr},
        {9, false, nullptr},
        {24, false, nullptr},
        {99, false, nullptr},
    };
    // All cases share the mocks, so each pass ends by verifying and clearing its expectations;
    // otherwise a later case could satisfy an earlier one.
    for (const MilestoneCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.seenBefore + 1) + (c.consent ? " with consent" : " without consent"));
        // Refusal comes only from this status. SetGdprConsent(true) is called in every case, which
        // shows that the status is looked at for the event itself.
        contexts_.app().ReplaceGdprAnalytics(c.consent ? GdprStatus::OptIn : GdprStatus::OptOut);
        service_->SetGdprConsent(true);
        contexts_.app().ReplaceInterstitialsSeen(c.seenBefore);
        if (c.consent) {
            for (MockTracker* tracker : {first_, second_}) {
                InSequence order;
                // An empty std::function tests false here, and calling it would throw.
                if (c.milestone) {
                    c.milestone(*tracker);
                }
                // Added to the sequence after the milestone, so the milestone has to be sent
                // first.
                EXPECT_CALL(*tracker, TrackInterstitialShow("level_complete", c.seenBefore + 1));
            }
        }
        service_->TrackInterstitialShow("level_complete");
        // Checked in the cases without consent too: the show is counted although nobody is told.
        EXPECT_EQ(contexts_.app().interstitialsSeen().Value, c.seenBefore + 1);
        ::testing::Mock::VerifyAndClearExpectations(first_);
        ::testing::Mock::VerifyAndClearExpectations(second_);
    }
}

TEST_F(TrackingServiceTest, AThrowingTrackerIsLoggedAndTheNextStillCalled) {
    service_->SetGdprConsent(true);
    // The failing tracker comes first in the list, so the second one is reached only if the
    // exception is caught in between. Twice, because a tracker that has thrown must still be
    // called the next time.
    EXPECT_CALL(*first_, TrackRate()).Times(2).WillRepeatedly(Throw(std::runtime_error("tracker down")));
    EXPECT_CALL(*second_, TrackRate()).Times(2);
    service_->TrackRate();
    service_->TrackRate();
    // The warning carries the text of the exception.
    EXPECT_TRUE(Logged("[WARN]  tessera.TrackingService: tracker down"));
}

TEST_F(TrackingServiceTest, EventsBeforeTheDecisionAreHeldThenSentInOrder) {
    // No expectation exists yet, so a strict mock would fail the test if either event were
    // delivered now.
    service_->TrackSessionStart();
    service_->TrackSafeArea("2400,2300,100,100");
    {
        // The braces end this sequence before the next begins, which gives each tracker its own
        // order.
        InSequence order;
        EXPECT_CALL(*first_, TrackSessionStart());
        EXPECT_CALL(*first_, TrackSafeArea("2400,2300,100,100"));
    }
    {
        InSequence order;
        EXPECT_CALL(*second_, TrackSessionStart());
        EXPECT_CALL(*second_, TrackSafeArea("2400,2300,100,100"));
    }
    // The held events must go out during this call: the mocks are verified right after it, with no
    // frame run in between.
    service_->SetGdprConsent(true);
    ::testing::Mock::VerifyAndClearExpectations(first_);
    ::testing::Mock::VerifyAndClearExpectations(second_);

    // Once the decision is made, an event goes straight through.
    EXPECT_CALL(*first_, TrackSessionEnd(12));
    EXPECT_CALL(*second_, TrackSessionEnd(12));
    service_->TrackSessionEnd(12);
}

TEST_F(TrackingServiceTest, ARefusalDropsTheHeldEventsAndEveryLaterOne) {
    service_->TrackSessionStart();
    // The event held above must be discarded, not kept for a later consent.
    service_->SetGdprConsent(false);
    service_->TrackRate();  // the strict trackers fail on any call
}

TEST_F(TrackingServiceTest, AnOptOutDuringTheRunStopsTrackingAtOnce) {
    service_->SetGdprConsent(true);
    // Consent was already accepted, so only this status can stop the next event; with no
    // expectation set, any delivery fails.
    contexts_.app().ReplaceGdprAnalytics(GdprStatus::OptOut);
    service_->TrackRate();
}

TEST_F(TrackingServiceTest, HeldEventsAreBounded) {
    // Goes five past the limit to show what happens to the surplus.
    for (std::size_t i = 0; i < TrackingService::MaxHeldEvents + 5; ++i) {
        service_->TrackSessionStart();
    }
    const std::vector<std::string> lines = log_->Lines();
    // One notice for the whole overflow, not one for each of the five events beyond the limit.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) {
                                return line.find("256 events wait for the analytics consent") !=
                                       std::string::npos;
                            }),
              1);
    // Exactly the limit is delivered and the surplus is gone. As all held events are alike, this
    // does not show which ones were dropped.
    EXPECT_CALL(*first_, TrackSessionStart()).Times(TrackingService::MaxHeldEvents);
    EXPECT_CALL(*second_, TrackSessionStart()).Times(TrackingService::MaxHeldEvents);
    service_->SetGdprConsent(true);
}

// Adds nothing; it exists to be a type of its own that the lookup can be asked for.
class OtherTracker final : public MockTracker {};

TEST_F(TrackingServiceTest, GetTrackerFindsTheOneTrackerOfItsType) {
    // Ambiguity is an error just as absence is: with two matching trackers the lookup throws
    // instead of picking the first.
    EXPECT_THROW(service_->GetTracker<MockTracker>(), std::logic_error) << "two of them";
    EXPECT_THROW(service_->GetTracker<OtherTracker>(), std::logic_error) << "none";
    std::vector<std::unique_ptr<ITracker>> trackers;
    trackers.push_back(std::make_unique<StrictMock<MockTracker>>());
    trackers.push_back(std::make_unique<OtherTracker>());
    // Taken before the vector is moved away, to compare identity and not just type.
    ITracker* other = trackers.back().get();
    TrackingService service(contexts_, std::move(trackers), nullptr);
    EXPECT_EQ(&service.GetTracker<OtherTracker>(), other);
}

// An empty optional means the contexts hold no analytics status at all, which is expected to count
// as a refusal.
struct ConsentCase {
    std::optional<GdprStatus> analytics;
    bool tracked;
};

TEST_F(TrackingServiceTest, TheTrackingSystemTakesTheAnalyticsDecisionOnceAllServicesAreInitialized) {
    const ConsentCase cases[] = {{GdprStatus::NotAffected, true},
                                 {GdprStatus::OptIn, true},
                                 {GdprStatus::OptOut, false},
                                 {std::nullopt, false}};
    for (const ConsentCase& c : cases) {
        SCOPED_TRACE(c.analytics ? std::to_string(static_cast<int>(*c.analytics)) : "no decision");
        // New contexts for each case, so neither a status nor the initialised flag carries over
        // from the one before.
        Contexts contexts;
        if (c.analytics) {
            contexts.app().ReplaceGdprAnalytics(*c.analytics);
        }
        StrictMock<MockTracker>* tracker = nullptr;
        std::vector<std::unique_ptr<ITracker>> trackers;
        trackers.push_back(std::make_unique<StrictMock<MockTracker>>());
        tracker = static_cast<StrictMock<MockTracker>*>(trackers.back().get());
        TrackingService service(contexts, std::move(trackers), nullptr);
        TrackingSystem system(contexts, service);
        // A held event serves as the probe: whether it comes out later shows which decision was
        // taken.
        service.TrackSessionStart();
        // The services are not initialised yet, so this run must decide nothing. The strict mock
        // has no expectation at this point and would fail on an early delivery.
        system.Execute();
        // Set after the first run on purpose. Zero times states the refusal openly; the mock is
        // verified when the service is destroyed at the end of the pass.
        EXPECT_CALL(*tracker, TrackSessionStart()).Times(c.tracked ? 1 : 0);
        contexts.app().areAllServicesInitialized(true);
        // With the flag set, this run takes the decision and releases or drops the held event.
        system.Execute();
    }
}

TEST(XpromoClickUrlTest, ValuesArePercentEncodedAndTheAdvertisingIdReplacesTheDevice) {
    XpromoClick click{.trackerToken = "ab c/d",
                      .packageIdentifier = "com.tessera.game",
                      .version = "1.0&x=1",
                      .completedLevels = 12,
                      .advertisingId = "",
                      .deviceType = "Desktop",
                      .operatingSystem = "Linux 6.1.0-18-amd64"};
    // The space and slash in "ab c/d" become %20 and %2F. In the version, & and = become %26 and
    // %3D, so "1.0&x=1" stays one value and cannot add a parameter. Dots and hyphens are left as
    // they are. An underscore joins package and version.
    EXPECT_EQ(BuildAttributedXpromoUrl("https://app.adjust.com", click),
              "https://app.adjust.com/ab%20c%2Fd?campaign=xpromo&adgroup=com.tessera.game_1.0%26x%3D1"
              "&creative=12&device_type=Desktop&os_name=Linux%206.1.0-18-amd64");
    click.advertisingId = "38400000-8cf0-11bd-b23e-10b96e40000d";
    // With an id present, gps_adid takes the place of both device parameters. EndsWith also shows
    // that nothing follows it.
    EXPECT_THAT(BuildAttributedXpromoUrl("https://app.adjust.com", click),
                ::testing::EndsWith("&creative=12&gps_adid=38400000-8cf0-11bd-b23e-10b96e40000d"));
}

TEST(XpromoClickUrlTest, RequestsGoOnlyToHttpsOrThisDevice) {
    // The scheme is compared without regard to case. Plain http passes only for a loopback host,
    // by name or by number, with or without a port.
    for (const char* url : {"https://app.adjust.com/x", "HTTPS://app.adjust.com", "http://127.0.0.1:8080/x",
                            "http://localhost/x", "http://[::1]:99/x"}) {
        EXPECT_TRUE(IsSecureOrLoopbackUrl(url)) << url;
    }
    // The host itself must match, not the beginning of the text. In the second URL the loopback
    // number is user information in front of the @, and in the last one localhost is just the
    // first label of a longer name. Schemes other than http and https are refused even for a
    // loopback host.
    for (const char* url : {"http://app.adjust.com/x", "http://127.0.0.1@evil.example/x", "ftp://127.0.0.1/x",
                            "file:///etc/passwd", "http://localhost.evil.example/"}) {
        EXPECT_FALSE(IsSecureOrLoopbackUrl(url)) << url;
    }
}

// The click request against a server on this device.
class XpromoRequestTest : public TrackingServiceTest {
  protected:
    XpromoRequestTest() {
        entry_.Name = "Stacker";
        // Becomes the path of the request.
        entry_.AndroidTracker = "tr4ck";
        // Appears in the request as creative=3.
        contexts_.game().ReplaceCompletedLevels(3);
    }

    void UseEndpoint(const std::string& endpoint) {
        // Destroys the fixture's first service, so first_ and second_ must not be used after this.
        // The tracker list is empty because these tests watch only the request and the callback.
        service_ = std::make_unique<TrackingService>(
            contexts_, std::vector<std::unique_ptr<ITracker>>{}, [this] { return advertisingId_; }, endpoint);
        // Consent belongs to a service object, so the new one has to be told again.
        service_->SetGdprConsent(true);
    }

    // Runs a frame about every 2 ms and gives up after 5 s of real time. The deadline uses the
    // steady clock because the host's own clock is a manual one. A timeout returns false, so the
    // test fails and does not hang.
    bool RunUntilCompleted() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!completed_ && std::chrono::steady_clock::now() < deadline) {
            host_.runFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return completed_;
    }

    std::function<void()> OnComplete() {
        return [this] { completed_ = true; };
    }

    XpromoEntry entry_;
    bool completed_ = false;
};

// Cuts at the first line break; without one, find returns npos and the whole text comes back.
std::string RequestLine(const std::string& request) { return request.substr(0, request.find("\r\n")); }

TEST_F(XpromoRequestTest, WithConsentTheClickIsSentWithTheAdvertisingId) {
    http::LoopbackServer server(http::httpReply(200, "OK", ""));
    UseEndpoint(server.url(""));
    service_->TrackXpromo(entry_, OnComplete());
    ASSERT_TRUE(RunUntilCompleted());
    // ASSERT, because the next statement reads element 0.
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(RequestLine(server.requests()[0]),
              "GET /tr4ck?campaign=xpromo&adgroup=com.tessera.game_1.0.0&creative=3&gps_adid=ad-1 HTTP/1.1");
    // A click that went through must leave no console output.
    EXPECT_TRUE(host_.console().captured().empty());
}

TEST_F(XpromoRequestTest, WithoutAnAdvertisingIdOrAdvertisingConsentTheDeviceIsSent) {
    // Two separate reasons must lead to the same request. First the id is empty although
    // advertising is allowed; then the id is "ad-1" but advertising is opted out, so it must not
    // be sent.
    for (const bool emptyId : {true, false}) {
        SCOPED_TRACE(emptyId ? "empty advertising id" : "advertising opt-out");
        advertisingId_ = emptyId ? "" : "ad-1";
        contexts_.app().ReplaceGdprAdvertising(emptyId ? GdprStatus::OptIn : GdprStatus::OptOut);
        // Still true from the first pass, which would end the wait below at once.
        completed_ = false;
        // A new server for each pass, so its request count starts at zero.
        http::LoopbackServer server(http::httpReply(204, "No Content", ""));
        UseEndpoint(server.url(""));
        service_->TrackXpromo(entry_, OnComplete());
        ASSERT_TRUE(RunUntilCompleted());
        ASSERT_EQ(server.requests().size(), 1u);
        // creative, device_type and os_name must follow one another directly, and the closing "
        // HTTP/1.1" makes os_name the last parameter. That leaves no room for gps_adid.
        EXPECT_THAT(
            RequestLine(server.requests()[0]),
            HasSubstr("&creative=3&device_type=" + PercentEncode(engine::SystemInfo::deviceType()) +
                      "&os_name=" + PercentEncode(engine::SystemInfo::operatingSystem()) + " HTTP/1.1"));
    }
}

TEST_F(XpromoRequestTest, WithoutConsentNothingIsSentAndTheCallerGoesOnAtOnce) {
    http::LoopbackServer server(http::httpReply(200, "OK", ""));
    UseEndpoint(server.url(""));
    // Set after UseEndpoint, so the refusal comes from the status although the service itself was
    // given consent.
    contexts_.app().ReplaceGdprAnalytics(GdprStatus::OptOut);
    service_->TrackXpromo(entry_, OnComplete());
    // No frame has run yet, so the callback must have fired inside TrackXpromo.
    EXPECT_TRUE(completed_);
    // Gives a request sent by mistake some frames to go out before the server is checked.
    host_.runFrames(3);
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(XpromoRequestTest, AFailedClickIsLoggedAndTheCallerStillGoesOn) {
    // No server is started for this port, so the request is bound to fail.
    const std::string endpoint = "http://127.0.0.1:" + std::to_string(http::closedPort());
    UseEndpoint(endpoint);
    service_->TrackXpromo(entry_, OnComplete());
    ASSERT_TRUE(RunUntilCompleted());
    const std::string url =
        endpoint + "/tr4ck?campaign=xpromo&adgroup=com.tessera.game_1.0.0&creative=3&gps_adid=ad-1";
    // The full list is compared: one error line that names the complete URL and nothing else.
    const std::vector<engine::ConsoleLine> expected = {
        {engine::LogLevel::Error, "Track and Run failed: " + url}};
    EXPECT_EQ(host_.console().captured(), expected);
}

TEST_F(XpromoRequestTest, APlainHttpEndpointIsRefused) {
    // Consent is in place, so only the scheme and host can be the reason for the refusal.
    UseEndpoint("http://click.example");
    service_->TrackXpromo(entry_, OnComplete());
    // A refused URL ends like a missing consent does: the callback fires at once, without a frame.
    EXPECT_TRUE(completed_);
    EXPECT_TRUE(Logged("A click request goes only to https: not sent: http://click.example/tr4ck"));
}

}  // namespace
}  // namespace tessera::testing

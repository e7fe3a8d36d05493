/*
 * Tests how poll results become a connection state, a popup and a pause. Many tests call
 * TestedOnline() and TestedOffline() directly and so need no network; the others start the polling
 * loop and let it talk to a loopback server or a closed port. Three failures in a row mean
 * offline, which opens one popup and may pause the round; one success means online and undoes
 * both. The system tests at the end check when the loop is started. Polling tests need frames and
 * real time to pass together, which RunUntil() provides.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/config/IAppConfig.h"
#include "app/services/reachability/ReachabilityService.h"
#include "app/services/reachability/ReachabilitySystem.h"
#include "tests/app/views/ViewsTestSupport.h"
#include "tests/platform/http/LoopbackServer.h"

namespace tessera::testing {
namespace {

class TestAppConfig final : public IAppConfig {
  public:
    // Plain fields, so a test can change the settings while the service is already polling.
    bool useReachability = true;
    std::string reachabilityHost;

    std::int32_t TargetFrameRate() const override { return 60; }
    // The interface returns a reference, so the empty text has to be a member that outlives the
    // call.
    const std::string& LoggingHost() const override { return _noText; }
    std::int32_t LoggingPort() const override { return 0; }
    bool UseReachability() const override { return useReachability; }
    const std::string& ReachabilityHost() const override { return reachabilityHost; }
    // Three and six frames of the manual clock.
    float ReachabilityOnlineInterval() const override { return 0.05f; }
    float ReachabilityOfflineInterval() const override { return 0.1f; }

  private:
    const std::string _noText;
};

// Nothing listens on this port, so the connection is refused quickly and the test need not wait
// for a timeout.
std::string RefusedUrl() {
    return "http://127.0.0.1:" + std::to_string(http::closedPort()) + "/generate_204";
}

class ReachabilityTest : public ViewsTest {
  protected:
    // A round in play.
    ReachabilityTest() {
        // The context is given the address of config_, so later changes to its fields reach the
        // service.
        contexts_.config().SetAppConfig(&config_);
        // Going offline pauses only a started round, so tests that expect a pause depend on this
        // flag.
        contexts_.gameState().isRoundStarted(true);
        service_ = std::make_unique<ReachabilityService>(contexts_);
    }

    Reachability State() { return contexts_.app().reachability().Value; }
    bool Paused() { return contexts_.gameState().isPause(); }

    // Entities already flagged as destroyed are left out, since a closed popup can still be
    // present in the context until it is cleaned up.
    std::vector<GameEntity*> OpenPopups() {
        std::vector<GameEntity*> entities;
        std::vector<GameEntity*> popups;
        for (GameEntity* entity : contexts_.game().GetEntities(entities)) {
            if (entity->hasAsset() && entity->asset().Value == "ReachabilityPopup" &&
                !entity->isDestroyed()) {
                popups.push_back(entity);
            }
        }
        return popups;
    }

    // Matches the level and the whole end of the line, so other messages that merely contain the
    // word are not counted. Each match adds 1.
    int LoggedCount(const std::string& message) const {
        int count = 0;
        for (const std::string& line : log_->Lines()) {
            count += line.starts_with("[INFO]") && line.ends_with("tessera.ReachabilityService: " + message);
        }
        return count;
    }

    // Runs frames, giving the network time between them, until `condition` holds or time runs out.
    bool RunUntil(const std::function<bool()>& condition) {
        // The limit is in real time because the answers come over real sockets, however many
        // frames have run.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!condition() && std::chrono::steady_clock::now() < deadline) {
            host_.runFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Evaluated once more, so a condition met by the very last frame still counts.
        return condition();
    }

    // Reports failed polls directly. Each call returns the wait until the next poll, which has to
    // be the offline interval before and after the state changes.
    void FailTimes(int count) {
        for (int i = 0; i < count; ++i) {
            EXPECT_FLOAT_EQ(service_->TestedOffline(), config_.ReachabilityOfflineInterval());
        }
    }

    TestAppConfig config_;
    // Held by pointer so a test can destroy the service while its loop is still running.
    std::unique_ptr<ReachabilityService> service_;
};

TEST_F(ReachabilityTest, IsUnknownUntilThePollsTell) { EXPECT_EQ(State(), Reachability::None); }

TEST_F(ReachabilityTest, TwoFailuresThenASuccessStayOnlineAndRestartTheCount) {
    FailTimes(2);
    // Two failures do not settle the state; it is still unknown, not offline.
    EXPECT_EQ(State(), Reachability::None);
    EXPECT_FLOAT_EQ(service_->TestedOnline(), config_.ReachabilityOnlineInterval());
    EXPECT_EQ(State(), Reachability::Online);
    EXPECT_EQ(LoggedCount("Online"), 1);
    EXPECT_FALSE(Paused());
    EXPECT_TRUE(OpenPopups().empty());

    FailTimes(2);  // counted from 0 again
    EXPECT_EQ(State(), Reachability::Online);
    // The third failure since the last success. Without the restart of the count, the state would
    // have changed one call after that success.
    FailTimes(1);
    EXPECT_EQ(State(), Reachability::Offline);
}

TEST_F(ReachabilityTest, ThreeFailuresGoOfflineWithOnePausingPopup) {
    FailTimes(3);
    EXPECT_EQ(State(), Reachability::Offline);
    EXPECT_TRUE(Paused());
    EXPECT_EQ(LoggedCount("Offline"), 1);
    const std::vector<GameEntity*> popups = OpenPopups();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_FALSE(popups[0]->isPooled());
    ASSERT_TRUE(popups[0]->hasModalCategory());
    EXPECT_EQ(popups[0]->modalCategory().Value, ModalCategory::ModalPopup);
    EXPECT_EQ(popups[0]->parent().Value.get(), appCanvas_);

    // The fourth and fifth failures find the state already offline, so they neither open a second
    // popup nor log again.
    FailTimes(2);
    EXPECT_EQ(OpenPopups().size(), 1u);
    EXPECT_EQ(LoggedCount("Offline"), 1);
}

TEST_F(ReachabilityTest, ASuccessAfterOfflineClosesThePopupOnceAndEndsThePause) {
    FailTimes(3);
    // The pointer stays usable after closing, because the service only flags the entity and does
    // not remove it.
    GameEntity* popup = OpenPopups().at(0);
    service_->TestedOnline();
    EXPECT_EQ(State(), Reachability::Online);
    EXPECT_TRUE(popup->isDestroyed());
    EXPECT_FALSE(Paused());

    // A closed popup is not flagged again by the next change of state.
    popup->isDestroyed(false);
    // Going offline again opens a new popup. The next success must flag that one and not the old
    // entity, whose flag was cleared by hand to make a second closing visible.
    FailTimes(3);
    service_->TestedOnline();
    EXPECT_FALSE(popup->isDestroyed());
    EXPECT_EQ(LoggedCount("Online"), 2);
}

// Only the pause that going offline began ends with it: the player's own pause (the main menu's
// play button ends it), and the main menu before the first round, which has nothing to pause, stay.
TEST_F(ReachabilityTest, APauseItDidNotBeginOutlastsTheReturnOfTheConnection) {
    struct Case {
        const char* name;
        bool roundStarted;
        bool pausedBefore;
    };
    // Both cases use the same service. The first ends online, which restarts the failure count, so
    // three failures suffice again in the second.
    for (const Case& c :
         {Case{"paused by the player", true, true}, Case{"before the first round", false, false}}) {
        SCOPED_TRACE(c.name);
        contexts_.gameState().isRoundStarted(c.roundStarted);
        contexts_.gameState().isPause(c.pausedBefore);
        FailTimes(3);
        EXPECT_EQ(OpenPopups().size(), 1u);
        // The popup opens in both cases, but the pause stays as it was: already on in the first,
        // and not begun in the second because no round has started.
        EXPECT_EQ(Paused(), c.pausedBefore);
        service_->TestedOnline();
        EXPECT_TRUE(OpenPopups().empty());
        EXPECT_EQ(Paused(), c.pausedBefore);
    }
}

TEST_F(ReachabilityTest, APopupDestroyedElsewhereIsNeverTouched) {
    FailTimes(3);
    // Destroy() removes the entity at once, unlike the flag, so the service is left with a popup
    // that no longer exists.
    OpenPopups().at(0)->Destroy();
    GameEntity* other = contexts_.game().CreateEntity();  // may reuse the popup's entity
    service_->TestedOnline();
    // If the new entity took over the popup's storage, closing by a bare pointer would flag it by
    // mistake.
    EXPECT_FALSE(other->isDestroyed());
    EXPECT_EQ(State(), Reachability::Online);
}

TEST_F(ReachabilityTest, WithoutAnAppCanvasGoingOfflineIsLoggedAndStillPauses) {
    // The popup is placed under this canvas, so without it there is no parent to open under.
    contexts_.game().appCanvasEntity()->Destroy();
    FailTimes(3);
    EXPECT_EQ(State(), Reachability::Offline);
    EXPECT_TRUE(Paused());
    EXPECT_TRUE(Logged("The no-connection popup cannot open"));
}

struct PollCase {
    const char* name;
    int status;  // -1: nothing listens
    Reachability expected;
};

class ReachabilityPollTest : public ReachabilityTest, public ::testing::WithParamInterface<PollCase> {};

TEST_P(ReachabilityPollTest, ClassifiesTheAnswer) {
    const PollCase& c = GetParam();
    // Created only when a server should answer; otherwise the address of a closed port is used.
    std::optional<http::LoopbackServer> server;
    if (c.status < 0) {
        config_.reachabilityHost = RefusedUrl();
    } else {
        server.emplace(http::httpReply(c.status, "Status", ""));
        config_.reachabilityHost = server->url("/generate_204");
    }
    service_->StartCheckingReachability();
    // Leaving the unknown state takes one poll when the answer counts as online and three when it
    // does not.
    ASSERT_TRUE(RunUntil([&] { return State() != Reachability::None; }));

    EXPECT_EQ(State(), c.expected);
    EXPECT_EQ(Paused(), c.expected == Reachability::Offline);
    if (server) {
        const std::vector<std::string> requests = server->requests();
        // The request count confirms this: one for online, three for offline.
        ASSERT_EQ(requests.size(), c.expected == Reachability::Online ? 1u : 3u);
        EXPECT_TRUE(requests[0].starts_with("GET /generate_204 HTTP/1.1\r\n"));
    }
}

// A 429 counts as online although it is an error status. A 404 or 500 counts as offline, just like
// a refused connection.
INSTANTIATE_TEST_SUITE_P(Answers, ReachabilityPollTest,
                         ::testing::Values(PollCase{"Ok", 200, Reachability::Online},
                                           PollCase{"NoContent", 204, Reachability::Online},
                                           PollCase{"TooManyRequests", 429, Reachability::Online},
                                           PollCase{"NotFound", 404, Reachability::Offline},
                                           PollCase{"ServerError", 500, Reachability::Offline},
                                           PollCase{"Refused", -1, Reachability::Offline}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReachabilityTest, PollingGoesOnAfterTwoFailuresWithTheConfiguredHost) {
    http::LoopbackServer failing(http::httpReply(500, "Internal Server Error", ""));
    http::LoopbackServer ok(http::httpReply(200, "OK", ""));
    config_.reachabilityHost = failing.url("/");
    service_->StartCheckingReachability();
    // Stops after the second failure. No frame runs before the host is changed below, so the third
    // poll cannot yet have gone to the failing server.
    ASSERT_TRUE(RunUntil([&] { return failing.requests().size() == 2; }));
    config_.reachabilityHost = ok.url("/");
    ASSERT_TRUE(RunUntil([&] { return State() == Reachability::Online; }));

    // The count staying at 2 shows that the host is read anew for a poll and not kept from the
    // start of the loop.
    EXPECT_EQ(failing.requests().size(), 2u);
    EXPECT_FALSE(Paused());
    EXPECT_TRUE(OpenPopups().empty());
    EXPECT_EQ(LoggedCount("Online"), 1);
    // The loop keeps polling at the online interval.
    ASSERT_TRUE(RunUntil([&] { return ok.requests().size() >= 2; }));
}

TEST_F(ReachabilityTest, ALoopEndsWithItsService) {
    config_.reachabilityHost = RefusedUrl();
    service_->StartCheckingReachability();
    EXPECT_EQ(host_.tasks().count(), 1u);
    service_.reset();
    // The loop's task is not removed together with the service; it needs one more frame to notice
    // and end.
    host_.runFrames(1);
    EXPECT_EQ(host_.tasks().count(), 0u);
}

class ReachabilitySystemTest : public ReachabilityTest {
  protected:
    void AllServicesInitialized() {
        contexts_.app().areAllServicesInitialized(true);
        system_.Execute();
        // A second turn with the flag still set must not start another loop.
        system_.Execute();
    }

    // The base fixture has already created the service when this reference is taken, and the
    // system is destroyed before it.
    ReachabilitySystem system_{contexts_, *service_};
    http::LoopbackServer server_{http::httpReply(200, "OK", "")};
};

TEST_F(ReachabilitySystemTest, StartsOneLoopOnceAllServicesAreInitialized) {
    config_.reachabilityHost = server_.url("/");
    // Before the flag is set, a turn of the system starts nothing.
    system_.Execute();
    EXPECT_EQ(host_.tasks().count(), 0u);
    AllServicesInitialized();
    EXPECT_EQ(host_.tasks().count(), 1u);
    EXPECT_TRUE(RunUntil([&] { return State() == Reachability::Online; }));
}

TEST_F(ReachabilitySystemTest, DisabledPollingStaysUnknown) {
    config_.useReachability = false;
    config_.reachabilityHost = server_.url("/");
    AllServicesInitialized();
    EXPECT_EQ(host_.tasks().count(), 0u);
    // Thirty frames span ten online intervals of three frames, ample time for a poll if a loop
    // were running.
    host_.runFrames(30);
    EXPECT_EQ(State(), Reachability::None);
    EXPECT_TRUE(server_.requests().empty());
}

}  // namespace
}  // namespace tessera::testing

/*
 * Posts forms through WebRequestHelper::SendPostRequest to a loopback server and checks how often,
 * with what result and in which frame the callback comes. The network runs in real time, while the
 * callback is delivered when the host runs a frame. The tests therefore combine short real sleeps
 * with host.runFrames, and the callbacks write into locals or fixture members that are checked
 * once the frames have run.
 */
#include <chrono>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include "app/services/web/WebRequestHelper.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Host.h"
#include "tests/platform/http/LoopbackServer.h"

namespace tessera {
namespace {

struct PostCase {
    const char* name;
    int status;  // 0: the server never answers; -1: nothing listens
    bool expected;
};

class WebRequestHelperTest : public ::testing::TestWithParam<PostCase> {
protected:
    engine::ManualClock clock;
    engine::Host host{clock};
    int calls = 0;
    std::optional<bool> result;
    int frameOfCall = -1;

    // Runs frames, giving the network time between them, until the callback came or time ran out.
    void RunUntilCalled() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (calls == 0 && std::chrono::steady_clock::now() < deadline) {
            host.runFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // A repeated callback would come in a later frame, so these three extra frames give it the
        // chance to push calls to 2.
        host.runFrames(3);
    }
};

TEST_P(WebRequestHelperTest, CallsBackExactlyOnceWithTheResult) {
    const PostCase& c = GetParam();
    std::optional<http::LoopbackServer> server;
    std::string url;
    if (c.status < 0) {
        url = "http://127.0.0.1:" + std::to_string(http::closedPort()) + "/gdpr";
    } else {
        // With no reply the 300 ms totalTimeout has to end the request, well inside the five
        // seconds that RunUntilCalled waits.
        server.emplace(c.status == 0 ? std::string() : http::httpReply(c.status, "Status", "body"));
        url = server->url("/gdpr");
    }
    http::Options options;
    options.totalTimeout = std::chrono::milliseconds(300);

    WebRequestHelper::SendPostRequest(
        url, {{"appId", "com.tessera.game"}, {"email", "a+b@example.com"}},
        [&](bool succeeded) {
            ++calls;
            result = succeeded;
            frameOfCall = host.time().frameCount();
        },
        options);
    RunUntilCalled();

    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, c.expected);
    if (server && c.status > 0) {
        ASSERT_EQ(server->requests().size(), 1u);
        // A plain plus sign stands for a space in form encoding, so it must travel as %2B, and the
        // at sign as %40.
        EXPECT_NE(server->requests()[0].find("appId=com.tessera.game&email=a%2Bb%40example.com"), std::string::npos);
    }
}

// A 302 counts as success; a refused connection and a timeout must still call back, with false.
INSTANTIATE_TEST_SUITE_P(Answers, WebRequestHelperTest,
                         ::testing::Values(PostCase{"Ok", 200, true}, PostCase{"Redirect", 302, true},
                                           PostCase{"NotFound", 404, false}, PostCase{"ServerError", 500, false},
                                           PostCase{"Refused", -1, false}, PostCase{"NeverAnswers", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WebRequestHelperTiming, CallsBackOneFrameAfterTheFrameThatSawTheEnd) {
    engine::ManualClock clock;
    engine::Host host{clock};
    http::LoopbackServer server(http::httpReply(200, "OK", ""));
    int doneFrame = -1;
    int callFrame = -1;
    WebRequestHelper::SendPostRequest(server.url("/"), {}, [&](bool) { callFrame = host.time().frameCount(); });
    // Let the request end before any frame runs, so the first frame's task step sees it done.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // This frame notices the finished request but must not call back yet, so callFrame stays -1
    // until the next one.
    host.runFrames(1);
    doneFrame = host.time().frameCount();
    EXPECT_EQ(callFrame, -1);
    host.runFrames(1);
    EXPECT_EQ(callFrame, doneFrame + 1);
}

}  // namespace
}  // namespace tessera

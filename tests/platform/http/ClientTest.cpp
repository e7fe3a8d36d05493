/*
 * Drives a real Client over TCP on the loopback address and checks the error, status, body and
 * error text of the finished Request. Most tests give a LoopbackServer its raw reply, start a
 * request, poll it with waitUntilDone and only then read response(). What the client sent is
 * checked on the server's side, in the raw text from requests(). A server with an empty reply
 * stays silent, which is how the time-out and cancelling tests get a request that cannot end by
 * itself.
 */
#include "platform/http/Client.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "tests/platform/http/LoopbackServer.h"

namespace http {
namespace {

using namespace std::chrono_literals;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Polls from the test's thread as the frame loop would; bounded so that a lost request fails the test.
bool waitUntilDone(const Request& request) {
    const auto giveUp = std::chrono::steady_clock::now() + 10s;
    while (!request.isDone()) {
        if (std::chrono::steady_clock::now() > giveUp) {
            return false;
        }
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

Options withTotalTimeout(std::chrono::milliseconds timeout) {
    Options options;
    options.totalTimeout = timeout;
    return options;
}

class ClientTest : public ::testing::Test {
  protected:
    // GoogleTest builds a fresh fixture for each test, so no test inherits another's client. As a
    // member it also outlives the servers declared in the test bodies.
    Client client;
};

TEST_F(ClientTest, GetCompletesWithTheServersAnswer) {
    struct Case {
        const char* name;
        std::string reply;
        Error error;
        long status;
        std::string body;
    };
    // A 302 counts as success here, while 404 and 500 are Error::Protocol but still hand over
    // their status and body.
    const Case cases[] = {
        {"ok", httpReply(200, "OK", "hello"), Error::None, 200, "hello"},
        {"redirect, not followed", httpReply(302, "Found", "moved", "Location: /elsewhere\r\n"), Error::None,
         302, "moved"},
        {"not found", httpReply(404, "Not Found", "missing"), Error::Protocol, 404, "missing"},
        {"server error", httpReply(500, "Internal Server Error", "broken"), Error::Protocol, 500, "broken"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A server's reply is fixed when it is built, so each case gets its own, and its list of
        // requests starts empty.
        LoopbackServer server(c.reply);

        const auto request = client.get(server.url("/page?x=1"));
        ASSERT_TRUE(waitUntilDone(*request));

        const Response& response = request->response();
        EXPECT_EQ(response.error, c.error);
        EXPECT_EQ(response.status, c.status);
        EXPECT_EQ(response.body, c.body);
        if (c.error == Error::None) {
            EXPECT_TRUE(response.errorText.empty());
        } else {
            EXPECT_THAT(response.errorText, HasSubstr(std::to_string(c.status)));
        }
        // Exactly one exchange: no retry, and the redirect's target is never asked for.
        const auto received = server.requests();
        // Fatal, because received[0] below needs an element.
        ASSERT_EQ(received.size(), 1u);
        EXPECT_THAT(received[0], StartsWith("GET /page?x=1 HTTP/1.1\r\n"));
    }
}

TEST_F(ClientTest, PostSendsTheFormUrlEncoded) {
    LoopbackServer server(httpReply(200, "OK", "thanks"));

    // The key holds a blank and an ampersand, which would split the pair if sent raw. A blank must
    // become %20 and a plus %2B, and the two UTF-8 bytes of the accented letter are escaped one by
    // one as %C3%A9.
    const auto request = client.postForm(server.url("/forget"),
                                         {{"email", "a+b@example.com"}, {"note & more", "x y=1/\xC3\xA9%?"}});
    ASSERT_TRUE(waitUntilDone(*request));

    EXPECT_EQ(request->response().error, Error::None);
    EXPECT_EQ(request->response().body, "thanks");
    const auto received = server.requests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_THAT(received[0], StartsWith("POST /forget HTTP/1.1\r\n"));
    EXPECT_THAT(received[0], HasSubstr("\r\nContent-Type: application/x-www-form-urlencoded\r\n"));
    // Starting the match at the blank line after the headers pins the whole body, not just its
    // tail.
    EXPECT_THAT(received[0],
                EndsWith("\r\n\r\nemail=a%2Bb%40example.com&note%20%26%20more=x%20y%3D1%2F%C3%A9%25%3F"));
}

TEST_F(ClientTest, NeverAnsweringServerFailsByTimeOut) {
    LoopbackServer server("");

    // 300 ms is far below the 10 s after which the server and waitUntilDone give up, so the
    // time-out seen is the client's own.
    const auto request = client.get(server.url("/silent"), withTotalTimeout(300ms));
    EXPECT_FALSE(request->isDone());
    ASSERT_TRUE(waitUntilDone(*request));

    EXPECT_EQ(request->response().error, Error::Timeout);
    // No status line ever arrived, so the status stays 0.
    EXPECT_EQ(request->response().status, 0);
    EXPECT_FALSE(request->response().errorText.empty());
}

TEST_F(ClientTest, ZeroTimeOutStillEnds) {
    LoopbackServer server("");

    // Zero has to act as a limit already used up, not as "no limit": the silent server would
    // otherwise keep the request open for seconds.
    const auto request = client.get(server.url("/silent"), withTotalTimeout(0ms));
    ASSERT_TRUE(waitUntilDone(*request));

    EXPECT_EQ(request->response().error, Error::Timeout);
}

TEST_F(ClientTest, RefusedConnectionFails) {
    const auto request = client.get("http://127.0.0.1:" + std::to_string(closedPort()) + "/");
    ASSERT_TRUE(waitUntilDone(*request));

    EXPECT_EQ(request->response().error, Error::Connection);
    EXPECT_EQ(request->response().status, 0);
    EXPECT_FALSE(request->response().errorText.empty());
}

TEST_F(ClientTest, BodyOverTheLimitFails) {
    LoopbackServer server(httpReply(200, "OK", "hello world"));
    Options options;
    // The body "hello world" has 11 bytes, over the limit of 4. The request must then fail as a
    // whole, with no partial body, and name the limit in its text.
    options.maxBodyBytes = 4;

    const auto request = client.get(server.url("/big"), options);
    ASSERT_TRUE(waitUntilDone(*request));

    EXPECT_EQ(request->response().error, Error::Connection);
    EXPECT_TRUE(request->response().body.empty());
    EXPECT_THAT(request->response().errorText, HasSubstr("4 bytes"));
}

TEST_F(ClientTest, OnlyAbsoluteHttpUrlsAreSent) {
    for (const std::string url : {"ftp://127.0.0.1/file", "file:///etc/hosts", "gopher://127.0.0.1/",
                                  "127.0.0.1/no-scheme", "not a url"}) {
        SCOPED_TRACE(url);
        // Both requests are made before the first check. They must be done on return, so nothing
        // polls here.
        for (const auto& request : {client.get(url), client.postForm(url, {{"a", "b"}})}) {
            ASSERT_TRUE(request->isDone());
            EXPECT_EQ(request->response().error, Error::InvalidRequest);
            EXPECT_THAT(request->response().errorText, HasSubstr(url));
        }
    }
}

// The loopback server itself, as tests of a peer that goes away use it: every request answered,
// refused while stopped, answered again on the same address once restarted.
TEST_F(ClientTest, ALoopbackServerStopsAndStartsAgainOnItsPort) {
    LoopbackServer server(httpReply(204, "No Content", ""));
    // Cancelled stands for "not done in time"; no check below expects it, so a hanging request
    // shows up as a failure.
    const auto status = [&] {
        const auto request = client.get(server.url("/ping"));
        return waitUntilDone(*request) ? request->response().error : Error::Cancelled;
    };
    EXPECT_EQ(status(), Error::None);
    EXPECT_EQ(status(), Error::None);
    server.Stop();
    EXPECT_EQ(status(), Error::Connection);
    server.Start();
    EXPECT_EQ(status(), Error::None);
    // Two requests before the stop and one after the restart; the refused one never reached the
    // server, and stopping does not clear the list.
    EXPECT_EQ(server.requests().size(), 3u);
}

TEST(ClientShutDownTest, CancelsUnfinishedRequests) {
    LoopbackServer server("");
    // Declared outside the block so that the request outlives its client; it must already be done,
    // without polling, once the client's destructor has returned.
    std::shared_ptr<Request> request;
    {
        Client client;
        request = client.get(server.url("/silent"));
    }
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->response().error, Error::Cancelled);
}

}  // namespace
}  // namespace http

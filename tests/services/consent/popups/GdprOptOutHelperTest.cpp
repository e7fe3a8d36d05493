/*
 * Tests the request helper without any popup: it posts the player's data to loopback servers and
 * checks the result, the bytes received and the log. The fixture builds a game configuration from
 * the shipped asset plus remote values, puts it into the contexts and runs host frames until the
 * callback arrives. Configure() has to come before Send(), and Trust() as well wherever a TLS
 * server is meant to be accepted. The last tests cover the e-mail rule and need no fixture.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/config/AssetValue.h"
#include "app/config/RemoteConfigValue.h"
#include "app/config/ScriptableGameConfig.h"
#include "app/config/TextResources.h"
#include "ecs/Contexts.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Host.h"
#include "platform/log/Logging.h"
#include "platform/log/MemoryAppender.h"
#include "services/consent/popups/GdprOptOutHelper.h"
#include "tests/platform/http/LoopbackServer.h"
#include "tests/services/consent/popups/TlsLoopbackServer.h"

namespace tessera::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// The shipped game configuration with both endpoints at `assetUrl`, then the remote values.
class GdprOptOutHelperTest : public ::testing::Test {
  protected:
    // The request options are static and changed by Trust(), so they are copied here and put back
    // in the destructor; otherwise a trusted certificate or the short timeout would leak into the
    // next test.
    GdprOptOutHelperTest() {
        logging::AddAppender(log_);
        saved_ = GdprOptOutHelper::RequestOptions;
    }
    ~GdprOptOutHelperTest() override {
        GdprOptOutHelper::RequestOptions = saved_;
        logging::RemoveAppender(log_);
    }

    // Asset and remote values first name the same endpoints, so a test without remote values sees
    // no disagreement. The entries of `remote` are merged last and win over these defaults.
    void Configure(const std::string& assetUrl, const nlohmann::json& remote = nlohmann::json::object()) {
        nlohmann::json asset;
        std::ifstream(ResourceDirectory() / "config" / "GameConfig.json") >> asset;
        asset["GdprAccessDataUrl"] = assetUrl + "/access";
        asset["GdprDeleteDataUrl"] = assetUrl + "/delete";
        nlohmann::json values =
            nlohmann::json::parse(TextResources(ResourceDirectory()).Load("RemoteConfig").value());
        values["Game.GdprAccessDataUrl"] = asset["GdprAccessDataUrl"];
        values["Game.GdprDeleteDataUrl"] = asset["GdprDeleteDataUrl"];
        values.update(remote);
        remote_.Activate(values.dump());
        config_ = std::make_unique<ScriptableGameConfig>(AssetValue(asset), remote_, host_.console());
        // Makes the remote values activated above take effect in the new configuration object.
        config_->ActivateFetched();
        // The contexts receive a plain pointer, so config_ has to stay alive for as long as
        // requests are sent.
        contexts_.config().SetGameConfig(config_.get());
    }

    // Sends the access or deletion request and runs frames until it completes; its result.
    std::optional<bool> Send(bool access) {
        // Stays empty if the callback has not come within five seconds. An expected `false`
        // therefore means a reported failure, not a request that never completed.
        std::optional<bool> result;
        auto done = [&result](bool success) { result = success; };
        if (access) {
            GdprOptOutHelper::SendAccessDataRequest(contexts_, "a@b.cz", "ad-1", done);
        } else {
            GdprOptOutHelper::SendDeleteDataRequest(contexts_, "a@b.cz", "ad-1", done);
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // Frames have to run for the callback to be delivered, and the sleep gives the network
        // real time between them.
        while (!result && std::chrono::steady_clock::now() < deadline) {
            host_.runFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return result;
    }

    // Trusts this one server's certificate. The total timeout of 500 ms makes a silent server fail
    // long before Send() gives up at five seconds.
    void Trust(const TlsLoopbackServer& server) {
        GdprOptOutHelper::RequestOptions.trustedCertificatesPem = server.certificatePem();
        GdprOptOutHelper::RequestOptions.totalTimeout = std::chrono::milliseconds(500);
    }

    std::string Log() const {
        std::string text;
        for (const std::string& line : log_->Lines()) {
            text += line + "\n";
        }
        return text;
    }

    std::shared_ptr<logging::MemoryAppender> log_ = std::make_shared<logging::MemoryAppender>();
    http::Options saved_;
    engine::ManualClock clock_;
    // Built on clock_, which therefore has to be declared first.
    engine::Host host_{clock_};
    Contexts contexts_;
    RemoteConfigValue remote_{"{}"};
    // Declared last and so destroyed first, since it is built from remote_ and the console of
    // host_.
    std::unique_ptr<ScriptableGameConfig> config_;
};

struct AnswerCase {
    const char* name;
    int status;  // 0: the server never answers
    bool success;
};

void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.name; }

class GdprOptOutHelperAnswerTest : public GdprOptOutHelperTest,
                                   public ::testing::WithParamInterface<AnswerCase> {};

// Each status is checked end to end: 200 is a success, while 404, 500 and a server that stays
// silent are failures. The request that arrives is the same in all four cases.
TEST_P(GdprOptOutHelperAnswerTest, PostsTheFormOverHttpsAndReportsTheOutcome) {
    const AnswerCase& c = GetParam();
    TlsLoopbackServer server(c.status == 0 ? std::string() : http::httpReply(c.status, "Status", "{}"));
    Trust(server);
    Configure(server.url(""));

    EXPECT_EQ(Send(true), c.success);
    ASSERT_EQ(server.requests().size(), 1u);
    const std::string request = server.requests()[0];
    EXPECT_THAT(request, HasSubstr("POST /access HTTP/1.1"));
    // The leading blank line ends the headers, so the match pins the start of the body and the
    // order of its fields. The @ of the address arrives encoded as %40.
    EXPECT_THAT(
        request,
        HasSubstr("\r\n\r\nappId=com.tessera.game&platform=Android&email=a%40b.cz&advertisingId=ad-1"));
    EXPECT_THAT(Log(), HasSubstr(c.success ? "Data access request succeeded" : "Data access request failed"));
    // The address and the identifier are personal data and must stay out of the log, on failure as
    // well as on success.
    EXPECT_THAT(Log(), Not(HasSubstr("a@b.cz")));
    EXPECT_THAT(Log(), Not(HasSubstr("ad-1")));
}

INSTANTIATE_TEST_SUITE_P(Answers, GdprOptOutHelperAnswerTest,
                         ::testing::Values(AnswerCase{"Ok", 200, true}, AnswerCase{"NotFound", 404, false},
                                           AnswerCase{"ServerError", 500, false},
                                           AnswerCase{"NeverAnswers", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Uses the deletion request, so the failure message of that branch is covered as well.
TEST_F(GdprOptOutHelperTest, ARefusedConnectionIsAFailure) {
    Configure("https://127.0.0.1:" + std::to_string(http::closedPort()));
    EXPECT_EQ(Send(false), false);
    EXPECT_THAT(Log(), HasSubstr("Data deletion request failed"));
}

// Trust() is left out on purpose: the server would answer 200, so the failure can come only from
// its certificate.
TEST_F(GdprOptOutHelperTest, AnUntrustedCertificateIsAFailure) {
    TlsLoopbackServer server(http::httpReply(200, "OK", "{}"));
    Configure(server.url(""));
    EXPECT_EQ(Send(true), false);
}

struct EndpointCase {
    const char* name;
    const char* remoteUrl;  // %s: the server's origin without scheme
};

void PrintTo(const EndpointCase& c, std::ostream* out) { *out << c.name; }

class GdprOptOutHelperEndpointTest : public GdprOptOutHelperTest,
                                     public ::testing::WithParamInterface<EndpointCase> {};

// The asset names the running, trusted server while the remote values point elsewhere. Both
// requests have to be refused before anything is sent, and there is no fallback to the asset's
// address, as the empty request list shows.
TEST_P(GdprOptOutHelperEndpointTest, PersonalDataGoesOnlyToTheConfiguredHttpsHost) {
    TlsLoopbackServer server(http::httpReply(200, "OK", "{}"));
    Trust(server);
    std::string remote = GetParam().remoteUrl;
    // Drops the scheme and keeps host and port, so the PlainHttp case becomes an http address of
    // the very same server and differs from the configured origin in its scheme alone.
    const std::string origin = server.url("").substr(std::string("https://").size());
    if (const auto at = remote.find("%s"); at != std::string::npos) {
        remote.replace(at, 2, origin);
    }
    Configure(server.url(""), {{"Game.GdprAccessDataUrl", remote}, {"Game.GdprDeleteDataUrl", remote}});

    EXPECT_EQ(Send(true), false);
    EXPECT_EQ(Send(false), false);
    EXPECT_THAT(server.requests(), IsEmpty());
    EXPECT_THAT(Log(), HasSubstr("Data access request refused"));
    EXPECT_THAT(Log(), HasSubstr("Data deletion request refused"));
}

INSTANTIATE_TEST_SUITE_P(Endpoints, GdprOptOutHelperEndpointTest,
                         ::testing::Values(EndpointCase{"PlainHttp", "http://%s/access"},
                                           EndpointCase{"ForeignHost", "https://collector.example/access"},
                                           EndpointCase{"OtherPort", "https://127.0.0.1:1/access"},
                                           EndpointCase{"NoUrl", "not a url"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The counterpart to the refusals above: scheme, host and port match the asset, so the remote
// value may choose another path, here /v2/access instead of /access.
TEST_F(GdprOptOutHelperTest, ARemotePathOnTheConfiguredHostIsUsed) {
    TlsLoopbackServer server(http::httpReply(200, "OK", "{}"));
    Trust(server);
    Configure(server.url(""), {{"Game.GdprAccessDataUrl", server.url("/v2/access")}});
    EXPECT_EQ(Send(true), true);
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_THAT(server.requests()[0], HasSubstr("POST /v2/access "));
}

// Asset and remote value agree here, so the refusal is due to the plain http scheme and not to a
// mismatch between them.
TEST_F(GdprOptOutHelperTest, AnHttpAssetEndpointIsRefusedToo) {
    http::LoopbackServer server(http::httpReply(200, "OK", "{}"));
    Configure(server.url(""));
    EXPECT_EQ(Send(true), false);
    EXPECT_THAT(server.requests(), IsEmpty());
}

struct EmailCase {
    const char* email;
    bool valid;
};

class GdprEmailTest : public ::testing::TestWithParam<EmailCase> {};

// Runs the rule on its own; the form tests check through the send button that both forms follow
// it.
TEST_P(GdprEmailTest, FollowsOneAnchoredRule) {
    EXPECT_EQ(GdprOptOutHelper::IsValidEmail(GetParam().email), GetParam().valid);
}

INSTANTIATE_TEST_SUITE_P(
    Emails, GdprEmailTest,
    ::testing::Values(EmailCase{"a", false}, EmailCase{"@x.y", false}, EmailCase{"a@b", false},
                      EmailCase{"a@b.1", false}, EmailCase{"a@b.cz", true}, EmailCase{"", false},
                      EmailCase{"a@.cz", false}, EmailCase{"first.last@mail.example.org", true},
                      EmailCase{"write to a@b.cz", true}, EmailCase{"a@b.cz please", false},
                      EmailCase{"a@b.cz\nx@y.de", false}));

// The suffix adds 5 characters, so the lengths tried are 245, still valid, and 255, too long. Both
// have a correct shape, which leaves the length as the only reason for the refusal.
TEST(GdprEmailLengthTest, AnOverlongAddressIsInvalid) {
    EXPECT_TRUE(GdprOptOutHelper::IsValidEmail(std::string(240, 'a') + "@b.cz"));
    EXPECT_FALSE(GdprOptOutHelper::IsValidEmail(std::string(250, 'a') + "@b.cz"));
}

}  // namespace
}  // namespace tessera::testing

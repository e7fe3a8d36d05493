/*
 * Plays the data access and deletion forms through the real popups, from the first consent screen
 * to the answer of a loopback TLS server. DataRequestFlow brings the game to the opt-out popup,
 * and the tests open a form from there, type an address and watch the send button, the loading
 * overlay and the popup on top. The request options and the advertising identifier are static
 * state, so each test body runs inside RunInFreshProcess and sets them up before the form that
 * uses them is opened.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/config/AssetValue.h"
#include "app/config/ScriptableGameConfig.h"
#include "platform/engine/AdvertisingIdentifier.h"
#include "services/consent/popups/GdprDataRequestPopups.h"
#include "services/consent/popups/GdprInfoPopups.h"
#include "services/consent/popups/GdprOptOutHelper.h"
#include "services/consent/popups/GdprOptOutPopup.h"
#include "services/consent/popups/GdprPopup.h"
#include "tests/app/startup/FreshProcess.h"
#include "tests/platform/http/LoopbackServer.h"
#include "tests/services/HeadlessGame.h"
#include "tests/services/consent/popups/TlsLoopbackServer.h"

namespace tessera::testing {
namespace {

// A first-run German player whose game configuration names `endpoint` for both requests, at the
// opt-out popup after refusing both consents.
struct DataRequestFlow : HeadlessGame {
    // The order matters: the edited configuration and the request timeout are in place before
    // Launch(), and optOut can be set only once the consent popup has been passed.
    explicit DataRequestFlow(const std::string& endpoint) {
        ::setenv("TESSERA_COUNTRY", "DE", 1);
        nlohmann::json asset;
        std::ifstream(ResourceDirectory() / "config" / "GameConfig.json") >> asset;
        asset["GdprAccessDataUrl"] = endpoint + "/access";
        asset["GdprDeleteDataUrl"] = endpoint + "/delete";
        configs.game =
            std::make_unique<ScriptableGameConfig>(AssetValue(asset), *configs.remoteConfig, host.console());
        // Only the timeout is assigned, so a certificate stored in the options before this
        // constructor is kept. Half a second lets a request that is never answered fail well
        // within the five seconds of AwaitRequest().
        GdprOptOutHelper::RequestOptions.totalTimeout = std::chrono::milliseconds(500);
        Launch();
        GdprPopup& consent = AwaitTop<GdprPopup>();
        // The age is confirmed but no consent is touched before the start button, which is what
        // leads to the opt-out popup.
        Tap(consent.AgeButton);
        Tap(consent.StartButton);
        optOut = &AwaitTop<GdprOptOutPopup>();
    }

    // The form type selects the button, and any type other than the access form means deletion.
    // The opt-out popup must be on top, so a form that is still open has to be closed first.
    template <class TForm>
    TForm& Open() {
        Tap(std::is_same_v<TForm, GdprAccessDataPopup> ? optOut->AccessDataButton : optOut->DeleteDataButton);
        return AwaitTop<TForm>();
    }

    // The tap puts the focus on the field, and the single frame lets the queued text reach it.
    void Type(const engine::WeakRef<ui::InputField>& field, std::string_view text) {
        Tap(field);
        host.input().QueueText(text);
        host.runFrames(1);
    }

    // Runs frames, giving the network time, until the loading overlay has gone.
    void AwaitRequest() {
        // The deadline is in real time because the network does not advance with the frames; the
        // short sleep keeps the loop from racing through them before an answer can arrive.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (app().isAsyncLoading() && std::chrono::steady_clock::now() < deadline) {
            host.runFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_FALSE(app().isAsyncLoading()) << "the loading overlay stayed up";
        Settle();
    }

    // Not owned; kept so that a test can check that the very same popup is back on top.
    GdprOptOutPopup* optOut = nullptr;
};

struct OutcomeCase {
    const char* name;
    int status;  // 0: never answers; -1: nothing listens
};

// GoogleTest finds this by its name and prints the case name instead of the raw bytes of the
// parameter.
void PrintTo(const OutcomeCase& c, std::ostream* out) { *out << c.name; }

class GdprDataRequestOutcomeTest : public ::testing::TestWithParam<OutcomeCase> {};

// A 200 closes the form and uncovers the original opt-out popup. Every other outcome, be it an
// error status, a refused connection or a timeout, puts the fail popup on top and keeps the form
// with what was typed, so the player need not enter it again.
TEST_P(GdprDataRequestOutcomeTest, SuccessClosesOnlyTheFormAndFailureOpensTheFailPopupOverIt) {
    const OutcomeCase c = GetParam();
    RunInFreshProcess([c] {
        std::unique_ptr<TlsLoopbackServer> server;
        // Stays in use for the refused case, where nothing listens on the port; the other cases
        // replace it with the address of the server.
        std::string endpoint = "https://127.0.0.1:" + std::to_string(http::closedPort());
        if (c.status >= 0) {
            // An empty reply makes the server accept the request and stay silent.
            server = std::make_unique<TlsLoopbackServer>(
                c.status == 0 ? std::string() : http::httpReply(c.status, "Status", "{}"));
            endpoint = server->url("");
            // The server's certificate has to be trusted explicitly; otherwise the connection
            // itself would fail and the 200 case could not succeed.
            GdprOptOutHelper::RequestOptions.trustedCertificatesPem = server->certificatePem();
        }
        engine::AdvertisingIdentifier::SetMode(engine::AdvertisingIdentifier::Mode::AnswerAtOnce);
        engine::AdvertisingIdentifier::SetAnswer("ad-1", true);
        DataRequestFlow flow(endpoint);
        auto& form = flow.Open<GdprAccessDataPopup>();
        EXPECT_EQ(form.AdvertisingIdLabel->text(), "ad-1");
        // The identifier alone is not enough: the button stays disabled until a valid address is
        // typed too.
        EXPECT_FALSE(form.SendRequestButton->IsInteractable);
        flow.Type(form.EmailInputLabel, "a@b.cz");
        EXPECT_EQ(form.EmailInputLabel->text(), "a@b.cz");
        ASSERT_TRUE(form.SendRequestButton->IsInteractable);

        flow.Tap(form.SendRequestButton);
        flow.AwaitRequest();
        if (c.status == 200) {
            EXPECT_EQ(HeadlessGame::Top<GdprOptOutPopup>(), flow.optOut);
            EXPECT_EQ(HeadlessGame::Top<GdprAccessDataPopup>(), nullptr);
        } else {
            EXPECT_NE(HeadlessGame::Top<GdprFailPopup>(), nullptr);
            // The label is a weak reference, so this also guards the two reads below against a
            // form that has been destroyed.
            ASSERT_TRUE(form.EmailInputLabel) << "the form stays open";
            EXPECT_EQ(form.EmailInputLabel->text(), "a@b.cz");
            EXPECT_EQ(form.AdvertisingIdLabel->text(), "ad-1");
        }
        if (server) {
            // One request even after an error or a timeout, so a failure is not retried behind the
            // player's back.
            EXPECT_EQ(server->requests().size(), 1u);
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Outcomes, GdprDataRequestOutcomeTest,
                         ::testing::Values(OutcomeCase{"Ok", 200}, OutcomeCase{"NotFound", 404},
                                           OutcomeCase{"ServerError", 500}, OutcomeCase{"Refused", -1},
                                           OutcomeCase{"NeverAnswers", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GdprDataRequestFormTest, BothFormsCheckTheEMailWithTheSameRule) {
    RunInFreshProcess([] {
        engine::AdvertisingIdentifier::SetMode(engine::AdvertisingIdentifier::Mode::AnswerAtOnce);
        engine::AdvertisingIdentifier::SetAnswer("ad-1", true);
        // Nothing is sent in this test, so the endpoint needs no listener.
        DataRequestFlow flow("https://127.0.0.1:1");
        const auto check = [&flow](auto& form) {
            for (const auto& [text, valid] :
                 {std::pair{"a", false}, std::pair{"@x.y", false}, std::pair{"a@b", false},
                  std::pair{"a@b.1", false}, std::pair{"a@b.cz", true}}) {
                // Emptied so that each address is judged alone and not as a continuation of the
                // one before.
                form.EmailInputLabel->setText("");
                flow.Type(form.EmailInputLabel, text);
                EXPECT_EQ(form.SendRequestButton->IsInteractable, valid) << text;
            }
        };
        auto& access = flow.Open<GdprAccessDataPopup>();
        check(access);
        // Returns to the opt-out popup, whose buttons Open() needs for the second form.
        flow.BackKey();
        check(flow.Open<GdprDeleteDataPopup>());
    });
}

// The address is valid here, so the missing identifier is what keeps the button disabled.
TEST(GdprDataRequestFormTest, WithoutAnAdvertisingIdentifierTheFormCannotBeSent) {
    RunInFreshProcess([] {
        engine::AdvertisingIdentifier::Reset();  // unsupported
        DataRequestFlow flow("https://127.0.0.1:1");
        auto& form = flow.Open<GdprDeleteDataPopup>();
        EXPECT_EQ(form.AdvertisingIdLabel->text(), "");
        flow.Type(form.EmailInputLabel, "a@b.cz");
        EXPECT_FALSE(form.SendRequestButton->IsInteractable);
    });
}

TEST(GdprDataRequestFormTest, AnIdentifierAnsweredAfterTheFormIsGoneIsDropped) {
    RunInFreshProcess([] {
        // In this mode the identifier is held back until Answer() is called, which lets the test
        // close the form in between.
        engine::AdvertisingIdentifier::SetMode(engine::AdvertisingIdentifier::Mode::Hold);
        engine::AdvertisingIdentifier::SetAnswer("late", true);
        DataRequestFlow flow("https://127.0.0.1:1");
        flow.Open<GdprAccessDataPopup>();
        flow.BackKey();
        EXPECT_EQ(HeadlessGame::Top<GdprAccessDataPopup>(), nullptr);
        // Answers from another thread and joins it, so the answer has been given before the frames
        // run. Those frames would deliver it to the closed form, and no exception may be reported.
        std::thread([] { engine::AdvertisingIdentifier::Answer(); }).join();
        flow.host.runFrames(3);
        EXPECT_EQ(flow.host.console().reportedExceptions(), 0);

        // A form opened afterwards makes its own request and still gets its answer, so dropping
        // the first one leaves nothing stuck.
        auto& again = flow.Open<GdprAccessDataPopup>();
        std::thread([] { engine::AdvertisingIdentifier::Answer(); }).join();
        EXPECT_EQ(again.AdvertisingIdLabel->text(), "") << "a worker's answer waits for the main thread";
        flow.host.runFrames(1);
        EXPECT_EQ(again.AdvertisingIdLabel->text(), "late");
    });
}

}  // namespace
}  // namespace tessera::testing

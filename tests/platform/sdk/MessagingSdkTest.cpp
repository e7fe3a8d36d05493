/*
 * Drives the messaging SDK by hand and watches its events. A token registration is answered when
 * the test releases the answer, while refreshed tokens, messages and links are delivered by the
 * Receive calls. The handlers write into locals of each test, which the checks read afterwards.
 */
#include "platform/sdk/MessagingSdk.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace sdk {
namespace {

using ::testing::ElementsAre;

TEST(MessagingSdkTest, RegistrationBringsATokenWhenAnswered) {
    MessagingSdk sdk;
    std::vector<std::string> tokens;
    const Subscription subscription =
        sdk.TokenReceived.Subscribe([&](const std::string& token) { tokens.push_back(token); });

    sdk.SetTokenRegistrationOnInitEnabled(true);
    EXPECT_TRUE(tokens.empty());
    // Releasing the answer delivers the token held back since registration was enabled, so it
    // comes before the refreshed one.
    sdk.answers().Release(MessagingSdk::kToken);
    sdk.ReceiveToken("refreshed");

    EXPECT_THAT(tokens, ElementsAre("headless-push-token", "refreshed"));
}

TEST(MessagingSdkTest, MessagesAndLinksArriveOnTheThreadChosen) {
    MessagingSdk sdk;
    std::thread::id messageThread;
    std::string messageId;
    std::thread::id linkThread;
    std::string link;
    const Subscription messages = sdk.MessageReceived.Subscribe([&](const PushMessage& message) {
        messageThread = std::this_thread::get_id();
        messageId = message.data.at("id");
    });
    const Subscription links = sdk.DynamicLinkReceived.Subscribe([&](const std::string& url) {
        linkThread = std::this_thread::get_id();
        link = url;
    });

    // The handler writes plain locals on another thread and they are read without a lock below, so
    // this call must not return before the handler is done.
    sdk.ReceiveMessage({"m1", {{"id", "abc"}}}, Thread::Worker);
    sdk.ReceiveDynamicLink("https://example.test/?level=3");

    EXPECT_EQ(messageId, "abc");
    EXPECT_NE(messageThread, std::this_thread::get_id());
    EXPECT_EQ(link, "https://example.test/?level=3");
    EXPECT_EQ(linkThread, std::this_thread::get_id());
}

}  // namespace
}  // namespace sdk

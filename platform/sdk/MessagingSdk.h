#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/sdk/Event.h"
#include "platform/sdk/StandIn.h"

namespace sdk {

// A class, as the state model declares it ahead.
class PushMessage {
  public:
    std::string messageId;
    std::map<std::string, std::string> data;
};

// Stand-in of the cloud-messaging and dynamic-link services of the app-analytics suite. Tokens,
// messages and links come from outside: a test or the game hands them in with Receive..., on the
// caller's thread or on a worker thread. Switching token registration on requests a token
// (answer kToken: the token "headless-push-token"; a failure brings none).
class MessagingSdk final : public StandIn {
  public:
    static constexpr std::string_view kToken = "Token";
    static constexpr std::string_view kHeadlessToken = "headless-push-token";

    // Every answer held.
    MessagingSdk();

    // The process-wide instance the headless game uses: a token 0.5 s after registration is on.
    static MessagingSdk& Shared();

    void SetTokenRegistrationOnInitEnabled(bool enabled);

    Event<std::string> TokenReceived;
    Event<PushMessage> MessageReceived;
    Event<std::string> DynamicLinkReceived;  // the link's URL

    void ReceiveToken(const std::string& token, Thread thread = Thread::Caller);
    void ReceiveMessage(const PushMessage& message, Thread thread = Thread::Caller);
    void ReceiveDynamicLink(const std::string& url, Thread thread = Thread::Caller);
};

}  // namespace sdk

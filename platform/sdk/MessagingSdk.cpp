/*
 * Turns registration and hand-fed deliveries into events. A requested token waits on the answer
 * kToken, while the Receive... calls raise their event through RunOn; both token paths end in
 * TokenReceived.
 */
#include "platform/sdk/MessagingSdk.h"

namespace sdk {
namespace {

constexpr std::string_view kLogger = "sdk.Messaging";

}  // namespace

MessagingSdk::MessagingSdk() : StandIn(kLogger) {}

MessagingSdk& MessagingSdk::Shared() {
    return SharedStandIn<MessagingSdk>({{kToken, AnswerPolicy::After(0.5f)}});
}

void MessagingSdk::SetTokenRegistrationOnInitEnabled(bool enabled) {
    log_.Record("SetTokenRegistrationOnInitEnabled", {enabled});
    // Switching off is only logged; it does not withdraw a token request already pending.
    if (enabled) {
        answers_.Answer(std::string(kToken), [this](Outcome outcome) {
            if (!outcome.failed()) {
                TokenReceived.Raise(std::string(kHeadlessToken));
            }
        });
    }
}

void MessagingSdk::ReceiveToken(const std::string& token, Thread thread) {
    // The lambda borrows token by reference, so it must run before this call returns.
    RunOn(thread, [&] { TokenReceived.Raise(token); });
}

void MessagingSdk::ReceiveMessage(const PushMessage& message, Thread thread) {
    RunOn(thread, [&] { MessageReceived.Raise(message); });
}

void MessagingSdk::ReceiveDynamicLink(const std::string& url, Thread thread) {
    RunOn(thread, [&] { DynamicLinkReceived.Raise(url); });
}

}  // namespace sdk

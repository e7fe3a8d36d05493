#include "platform/sdk/MessagingSdk.h"

#include <thread>

namespace sdk {
namespace {

constexpr std::string_view kLogger = "sdk.Messaging";

template <class Raise>
void RaiseOn(Thread thread, const Raise& raise) {
    if (thread == Thread::Caller) {
        raise();
        return;
    }
    std::thread worker(raise);
    worker.join();
}

}  // namespace

MessagingSdk::MessagingSdk() : log_(kLogger), answers_(kLogger) {}

MessagingSdk& MessagingSdk::Shared() {
    static MessagingSdk* const shared = [] {
        auto* sdk = new MessagingSdk();
        sdk->answers().SetPolicy(std::string(kToken), AnswerPolicy::After(0.5f));
        return sdk;
    }();
    return *shared;
}

void MessagingSdk::SetTokenRegistrationOnInitEnabled(bool enabled) {
    log_.Record("SetTokenRegistrationOnInitEnabled", {enabled});
    if (enabled) {
        answers_.Answer(std::string(kToken), [this](Outcome outcome) {
            if (!outcome.failed()) {
                TokenReceived.Raise(std::string(kHeadlessToken));
            }
        });
    }
}

void MessagingSdk::ReceiveToken(const std::string& token, Thread thread) {
    RaiseOn(thread, [&] { TokenReceived.Raise(token); });
}

void MessagingSdk::ReceiveMessage(const PushMessage& message, Thread thread) {
    RaiseOn(thread, [&] { MessageReceived.Raise(message); });
}

void MessagingSdk::ReceiveDynamicLink(const std::string& url, Thread thread) {
    RaiseOn(thread, [&] { DynamicLinkReceived.Raise(url); });
}

}  // namespace sdk

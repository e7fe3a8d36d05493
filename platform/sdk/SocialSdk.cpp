/*
 * Records each call and keeps one piece of state, whether Init has been answered. Init leaves a
 * callback with the answer kInit; the other calls do not check for initialization and are logged
 * either way.
 */
#include "platform/sdk/SocialSdk.h"

#include <utility>

namespace sdk {
namespace {

constexpr std::string_view kLogger = "sdk.Social";

}  // namespace

SocialSdk::SocialSdk() : StandIn(kLogger) {}

SocialSdk& SocialSdk::Shared() { return SharedStandIn<SocialSdk>({{kInit, AnswerPolicy::After(0.2f)}}); }

void SocialSdk::Init(std::function<void()> onInitComplete) {
    log_.Record("Init");
    answers_.Answer(std::string(kInit), [this, onInitComplete = std::move(onInitComplete)](Outcome) {
        {
            // The lock ends before the callback runs: the mutex is not recursive, so a callback
            // asking IsInitialized would otherwise deadlock.
            const std::lock_guard guard(lock_);
            initialized_ = true;
        }
        // Calling an empty std::function would throw.
        if (onInitComplete) {
            onInitComplete();
        }
    });
}

bool SocialSdk::IsInitialized() const {
    const std::lock_guard guard(lock_);
    return initialized_;
}

void SocialSdk::SetAutoLogAppEventsEnabled(bool enabled) {
    log_.Record("SetAutoLogAppEventsEnabled", {enabled});
}

void SocialSdk::SetAdvertiserIdCollectionEnabled(bool enabled) {
    log_.Record("SetAdvertiserIdCollectionEnabled", {enabled});
}

void SocialSdk::ActivateApp() { log_.Record("ActivateApp"); }

void SocialSdk::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                            std::optional<Parameters> parameters) {
    // A left-out argument is recorded as None, so parameters stay third even without a valueToSum.
    log_.Record("LogAppEvent", {name, valueToSum ? Value(*valueToSum) : Value(None{}),
                                parameters ? Value(std::move(*parameters)) : Value(None{})});
}

}  // namespace sdk

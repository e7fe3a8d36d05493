/*
 * Answers identifier requests from one mutex-guarded state, according to the current mode.
 * Callbacks run on copies taken under the lock and only after it is released, so they may call
 * this class again without deadlock.
 */
#include "platform/engine/AdvertisingIdentifier.h"

#include <mutex>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct Answer {
    std::string advertisingId;
    bool trackingEnabled = false;
    std::string errorMsg;
};

struct State {
    std::mutex lock;
    AdvertisingIdentifier::Mode mode = AdvertisingIdentifier::Mode::Unsupported;
    Answer answer;
    std::vector<AdvertisingIdentifier::Callback> held;
};

State& state() {
    static State instance;
    return instance;
}

}  // namespace

bool AdvertisingIdentifier::RequestAsync(Callback callback) {
    State& s = state();
    std::unique_lock lock(s.lock);
    switch (s.mode) {
        case Mode::Unsupported:
            return false;
        case Mode::Hold:
            // An empty callback is held and counted too; Answer skips the call.
            s.held.push_back(std::move(callback));
            return true;
        case Mode::AnswerAtOnce:
            break;
    }
    const auto answer = s.answer;
    lock.unlock();
    if (callback) {
        callback(answer.advertisingId, answer.trackingEnabled, answer.errorMsg);
    }
    return true;
}

void AdvertisingIdentifier::SetMode(Mode mode) {
    // Affects later requests only: callbacks already held stay until Answer or Reset.
    const std::lock_guard lock(state().lock);
    state().mode = mode;
}

void AdvertisingIdentifier::SetAnswer(std::string advertisingId, bool trackingEnabled, std::string errorMsg) {
    const std::lock_guard lock(state().lock);
    state().answer = {std::move(advertisingId), trackingEnabled, std::move(errorMsg)};
}

std::size_t AdvertisingIdentifier::Answer() {
    State& s = state();
    std::unique_lock lock(s.lock);
    // Taking the whole list first means that a request made by one of these callbacks in Hold mode
    // waits for the next Answer.
    const auto callbacks = std::exchange(s.held, {});
    const auto answer = s.answer;
    lock.unlock();
    for (const Callback& callback : callbacks) {
        if (callback) {
            callback(answer.advertisingId, answer.trackingEnabled, answer.errorMsg);
        }
    }
    return callbacks.size();
}

std::size_t AdvertisingIdentifier::Held() {
    const std::lock_guard lock(state().lock);
    return state().held.size();
}

void AdvertisingIdentifier::Reset() {
    State& s = state();
    std::unique_lock lock(s.lock);
    s.mode = Mode::Unsupported;
    s.answer = {};
    // Moved out so that the callbacks are destroyed after the unlock; destroying what they
    // captured may run code that calls back into this class.
    const auto dropped = std::exchange(s.held, {});
    lock.unlock();
}

}  // namespace engine

#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "platform/sdk/Answers.h"
#include "platform/sdk/CallLog.h"

namespace sdk {

// What every SDK stand-in has: the log of the calls made into it and its asynchronous answers,
// every one held unless a policy says otherwise. Both write to the stand-in's logger.
class StandIn {
  public:
    StandIn(const StandIn&) = delete;
    StandIn& operator=(const StandIn&) = delete;

    CallLog& log() { return log_; }
    Answers& answers() { return answers_; }

  protected:
    explicit StandIn(std::string_view loggerName) : log_(loggerName), answers_(loggerName) {}
    ~StandIn() = default;

    CallLog log_;
    Answers answers_;
};

// The process-wide instance of a stand-in, made on first use with the answer policies the
// headless game runs on; it lives for the whole run.
template <class T>
T& SharedStandIn(std::initializer_list<std::pair<std::string_view, AnswerPolicy>> policies) {
    static T* const shared = [&] {
        auto* standIn = new T();
        for (const auto& [request, policy] : policies) {
            standIn->answers().SetPolicy(std::string(request), policy);
        }
        return standIn;
    }();
    return *shared;
}

}  // namespace sdk

#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace sdk {

// How the answer to an asynchronous request comes, and whether it is a failure.
struct AnswerPolicy {
    enum class Timing {
        Held,            // kept until a test or the game releases it
        AtOnce,          // during the request, on the caller's thread
        After,           // after `seconds` of unscaled time of the running engine host
        OnWorkerThread,  // during the request, on a worker thread (the request waits for it)
        Never,           // dropped
    };

    Timing timing = Timing::Held;
    float seconds = 0.0f;
    std::int32_t errorCode = 0;  // not 0: the answer is a failure with this code

    static AnswerPolicy Held() { return {}; }
    static AnswerPolicy AtOnce(std::int32_t errorCode = 0) { return {Timing::AtOnce, 0.0f, errorCode}; }
    static AnswerPolicy After(float seconds, std::int32_t errorCode = 0) {
        return {Timing::After, seconds, errorCode};
    }
    static AnswerPolicy OnWorkerThread(std::int32_t errorCode = 0) {
        return {Timing::OnWorkerThread, 0.0f, errorCode};
    }
    static AnswerPolicy Never() { return {Timing::Never, 0.0f, 0}; }
};

struct Outcome {
    std::int32_t errorCode = 0;  // 0: success
    bool failed() const { return errorCode != 0; }
    static Outcome Failure(std::int32_t errorCode) { return {errorCode}; }
};

enum class Thread { Caller, Worker };

// Runs the action on the caller's thread, or on a worker thread and waits for it.
void RunOn(Thread thread, const std::function<void()>& action);

// The asynchronous answers of one stand-in, by request name. Each request is answered by its own
// policy, or by the default policy (Held unless set). An After answer that finds no engine host
// running, or is asked for off the thread that made this object (the host's tasks belong to the
// main thread), is held instead (logged); one whose host ends first is dropped, and so is one
// whose Answers ends first. Thread-safe; answers are delivered without any lock held, so they may make
// further requests.
class Answers {
  public:
    using Deliver = std::function<void(Outcome)>;

    explicit Answers(std::string_view loggerName);
    Answers(const Answers&) = delete;
    Answers& operator=(const Answers&) = delete;
    ~Answers();

    void SetDefaultPolicy(AnswerPolicy policy);
    void SetPolicy(std::string request, AnswerPolicy policy);
    AnswerPolicy policy(std::string_view request) const;

    // Answers the request according to its policy.
    void Answer(const std::string& request, Deliver deliver);

    // Answers held for the request.
    std::size_t held(std::string_view request) const;
    // Delivers the oldest held answer of the request with the outcome, on the caller's thread or on
    // a worker thread (waiting for it); false when none is held.
    bool Release(std::string_view request, Outcome outcome = {}, Thread thread = Thread::Caller);
    // Drops every held answer.
    void Clear();

  private:
    struct Held {
        std::string request;
        Deliver deliver;
    };

    void Hold(const std::string& request, Deliver deliver);
    void DeliverLater(const std::string& request, float seconds, Outcome outcome, Deliver deliver);

    const std::string loggerName_;
    const std::thread::id thread_ = std::this_thread::get_id();
    mutable std::mutex lock_;
    AnswerPolicy default_;
    std::map<std::string, AnswerPolicy, std::less<>> policies_;
    std::deque<Held> held_;
    std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);  // ends the After waits
};

}  // namespace sdk

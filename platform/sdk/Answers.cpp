/*
 * Turns each request into a delivery chosen by policy: at once, on a joined worker thread, after a
 * timed wait, on a later release, or not at all. Answer reads the policy under the lock and acts
 * after letting it go. Hold queues a callback, and Release takes it out under the lock but runs it
 * outside. One mutex guards the default policy, the policies by name and the queue.
 */
#include "platform/sdk/Answers.h"

#include <algorithm>
#include <thread>
#include <utility>

#include "platform/engine/Host.h"
#include "platform/log/Logging.h"

namespace sdk {
namespace {

// The parameters are taken by value so that the coroutine keeps its own callback and outcome
// across the wait; references could dangle by the time it resumes.
engine::Task WaitThenDeliver(float seconds, Answers::Deliver deliver, Outcome outcome) {
    co_await engine::WaitForSecondsRealtime{seconds};
    deliver(outcome);
}

}  // namespace

void RunOn(Thread thread, const std::function<void()>& action) {
    if (thread == Thread::Caller) {
        action();
        return;
    }
    // Joining before returning lets callers pass lambdas that capture their locals by reference.
    // The caller must not hold a lock the action needs, since both threads would then wait
    // forever.
    std::thread worker(action);
    worker.join();
}

Answers::Answers(std::string_view loggerName) : loggerName_(loggerName) {}

Answers::~Answers() = default;

void Answers::SetDefaultPolicy(AnswerPolicy policy) {
    const std::lock_guard guard(lock_);
    default_ = policy;
}

void Answers::SetPolicy(std::string request, AnswerPolicy policy) {
    const std::lock_guard guard(lock_);
    policies_.insert_or_assign(std::move(request), policy);
}

AnswerPolicy Answers::policy(std::string_view request) const {
    const std::lock_guard guard(lock_);
    const auto it = policies_.find(request);
    return it == policies_.end() ? default_ : it->second;
}

void Answers::Answer(const std::string& request, Deliver deliver) {
    const AnswerPolicy answer = policy(request);
    const Outcome outcome{answer.errorCode};
    switch (answer.timing) {
        case AnswerPolicy::Timing::Held:
            // The policy's error code plays no part here: Release supplies the outcome.
            Hold(request, std::move(deliver));
            break;
        case AnswerPolicy::Timing::AtOnce:
            deliver(outcome);
            break;
        case AnswerPolicy::Timing::After:
            DeliverLater(request, answer.seconds, outcome, std::move(deliver));
            break;
        case AnswerPolicy::Timing::OnWorkerThread:
            RunOn(Thread::Worker, [&] { deliver(outcome); });
            break;
        case AnswerPolicy::Timing::Never:
            break;
    }
}

std::size_t Answers::held(std::string_view request) const {
    const std::lock_guard guard(lock_);
    return static_cast<std::size_t>(std::count_if(
        held_.begin(), held_.end(), [&](const Held& entry) { return entry.request == request; }));
}

bool Answers::Release(std::string_view request, Outcome outcome, Thread thread) {
    // Moved out under the lock and called after it, because the callback may call Answer or
    // Release again and the mutex is not recursive.
    Deliver deliver;
    {
        const std::lock_guard guard(lock_);
        // Hold appends at the back, so the first match is the oldest. With A1, B1, A2 queued,
        // releasing A delivers A1 and leaves B1, A2.
        const auto it = std::find_if(held_.begin(), held_.end(),
                                     [&](const Held& entry) { return entry.request == request; });
        if (it == held_.end()) {
            return false;
        }
        deliver = std::move(it->deliver);
        held_.erase(it);
    }
    RunOn(thread, [&] { deliver(outcome); });
    return true;
}

void Answers::Clear() {
    // Declared before the guard, so it is destroyed after the unlock: whatever the dropped
    // callbacks captured is destroyed without the lock held.
    std::deque<Held> dropped;
    const std::lock_guard guard(lock_);
    dropped.swap(held_);
}

void Answers::Hold(const std::string& request, Deliver deliver) {
    const std::lock_guard guard(lock_);
    held_.push_back({request, std::move(deliver)});
}

void Answers::DeliverLater(const std::string& request, float seconds, Outcome outcome, Deliver deliver) {
    engine::Host* host = engine::Host::current();
    if (host == nullptr || std::this_thread::get_id() != thread_) {
        logging::GetLogger(loggerName_)
            .Warn("No engine host runs on this thread: the answer to {} is held", request);
        Hold(request, std::move(deliver));
        return;
    }
    host->tasks().Start(WaitThenDeliver(seconds, std::move(deliver), outcome), lifetime_);
}

}  // namespace sdk

/*
 * Runs coroutines frame by frame. Each co_await goes through an await_transform, which notes the
 * current frame, stores a wait condition in the promise and suspends; Step later asks ready() and
 * resumes the task. Ownership of the coroutine handle passes from Task to a scheduler entry
 * through release(), after which the scheduler must destroy it.
 */
#include "platform/engine/Task.h"

#include <cmath>
#include <limits>

#include "platform/engine/Console.h"
#include "platform/engine/Time.h"

namespace engine {
namespace {

// A quarter of the range, so that adding the current time to it does not overflow.
constexpr std::int64_t kFarFuture = std::numeric_limits<std::int64_t>::max() / 4;

// Deadline `seconds` after `now`; a negative or NaN wait counts as none, a huge one saturates.
std::int64_t Deadline(std::int64_t now, float seconds) {
    if (!(seconds > 0.0f)) {
        return now;
    }
    // Worked in double, then rounded to whole microseconds: 0.25 s from now = 1000000 gives
    // 1250000.
    const double micros = static_cast<double>(seconds) * 1e6;
    return micros >= static_cast<double>(kFarFuture) ? kFarFuture + now : now + std::llround(micros);
}

}  // namespace

std::suspend_always Task::promise_type::await_transform(NextFrame) {
    suspendedAtFrame = time->frameCount();
    resumeWhen = nullptr;
    return {};
}

std::suspend_always Task::promise_type::await_transform(WaitForSeconds wait) {
    suspendedAtFrame = time->frameCount();
    // The deadline is fixed when the wait begins, but the clock is read anew at each check. At a
    // time scale of 0 scaled time stands still, and so does this wait.
    resumeWhen = [clock = time, deadline = Deadline(time->timeMicros(), wait.seconds)] {
        return clock->timeMicros() >= deadline;
    };
    return {};
}

std::suspend_always Task::promise_type::await_transform(WaitForSecondsRealtime wait) {
    suspendedAtFrame = time->frameCount();
    resumeWhen = [clock = time, deadline = Deadline(time->unscaledTimeMicros(), wait.seconds)] {
        return clock->unscaledTimeMicros() >= deadline;
    };
    return {};
}

std::suspend_always Task::promise_type::await_transform(WaitUntil wait) {
    suspendedAtFrame = time->frameCount();
    resumeWhen = std::move(wait.condition);
    return {};
}

std::suspend_always Task::promise_type::await_transform(std::shared_ptr<AsyncOperation> operation) {
    suspendedAtFrame = time->frameCount();
    // The captured pointer keeps the operation alive until the next wait replaces the condition or
    // the coroutine is destroyed.
    resumeWhen = [operation = std::move(operation)] { return !operation || operation->isDone(); };
    return {};
}

bool Task::promise_type::ready() const {
    // The frame test comes first, so a condition is not called in the frame that set it, even if
    // it would already hold.
    return time->frameCount() > suspendedAtFrame && (!resumeWhen || resumeWhen());
}

Task::Task(Task&& other) noexcept : handle_(other.release()) {}

Task& Task::operator=(Task&& other) noexcept {
    if (this != &other) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = other.release();
    }
    return *this;
}

Task::~Task() {
    if (handle_) {
        handle_.destroy();
    }
}

TaskScheduler::TaskScheduler(const Time& time, Console& console) : time_(time), console_(console) {}

TaskScheduler::~TaskScheduler() {
    for (const Entry& entry : entries_) {
        entry.handle.destroy();
    }
}

void TaskScheduler::Start(Task task) { Run({task.release(), {}, false}); }

void TaskScheduler::Start(Task task, std::weak_ptr<void> owner) {
    Run({task.release(), std::move(owner), true});
}

void TaskScheduler::Run(Entry entry) {
    if (!entry.handle) {
        return;
    }
    if (entry.owned && entry.owner.expired()) {
        entry.handle.destroy();
        return;
    }
    // Must come before the first resume, because every await_transform reads the clock through
    // this pointer.
    entry.handle.promise().time = &time_;
    const Task::Handle handle = entry.handle;
    // Stored before it runs, so that tasks it starts during its first run line up behind it.
    entries_.push_back(std::move(entry));
    if (!Resume(handle)) {
        std::erase_if(entries_, [handle](const Entry& e) { return e.handle == handle; });
    }
}

bool TaskScheduler::Resume(Task::Handle handle) {
    // Runs to the next wait or to the end. The final suspend keeps a finished coroutine's frame
    // alive, so done() and the exception can still be read, and the frame must then be destroyed
    // by hand.
    handle.resume();
    if (!handle.done()) {
        return true;
    }
    if (handle.promise().exception) {
        LogException(console_, "task", handle.promise().exception);
    }
    handle.destroy();
    return false;
}

void TaskScheduler::Step() {
    // Tasks started during this step wait for the next one.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = entries_[i];
        const Task::Handle handle = entry.handle;
        if (entry.owned && entry.owner.expired()) {
            handle.destroy();
            // Emptied rather than erased, so that the indexes of the remaining entries hold until
            // the sweep after the loop.
            entries_[i].handle = {};
            continue;
        }
        bool ready = false;
        if (!RunLogged(console_, "task wait condition", [&] { ready = handle.promise().ready(); })) {
            handle.destroy();
            entries_[i].handle = {};
            continue;
        }
        if (ready && !Resume(handle)) {
            // Indexed again because the resumed task may have started others, and growing the
            // vector would leave `entry` dangling.
            entries_[i].handle = {};
        }
    }
    std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
}

}  // namespace engine

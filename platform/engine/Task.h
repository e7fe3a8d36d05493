#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/AsyncOperation.h"

namespace engine {

class Console;
class Time;

// What a task may wait for. Every wait lasts at least until the next frame; the task then resumes
// at step 3 of the first frame in which the wait is over.
struct NextFrame {};
struct WaitForSeconds {  // scaled time
    float seconds = 0.0f;
};
struct WaitForSecondsRealtime {  // unscaled time
    float seconds = 0.0f;
};
// g++ 12 miscompiles a lambda that captures a coroutine local when it is written inside the
// co_await operand (the capture is freed early): name the wait first, then co_await it, or loop
// over NextFrame.
struct WaitUntil {
    std::function<bool()> condition;
};
// An operation is awaited as std::shared_ptr<AsyncOperation>; a null one counts as done.

// A resumable task: a coroutine returning Task. It does nothing until handed to a TaskScheduler.
class Task {
  public:
    struct promise_type {
        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }

        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitForSeconds wait);
        std::suspend_always await_transform(WaitForSecondsRealtime wait);
        std::suspend_always await_transform(WaitUntil wait);
        std::suspend_always await_transform(std::shared_ptr<AsyncOperation> operation);

        // Whether the current wait is over.
        bool ready() const;

        const Time* time = nullptr;
        int suspendedAtFrame = 0;
        std::function<bool()> resumeWhen;  // none: the next frame is enough
        std::exception_ptr exception;
    };

    Task(Task&& other) noexcept;
    Task& operator=(Task&& other) noexcept;
    ~Task();

  private:
    friend class TaskScheduler;
    using Handle = std::coroutine_handle<promise_type>;

    explicit Task(Handle handle) : handle_(handle) {}
    Handle release() { return std::exchange(handle_, {}); }

    Handle handle_;
};

// Runs tasks: each starts at once and runs up to its first wait, then is resumed at most once per
// frame (Step, frame step 3) in the order the tasks were started. A task with an owner stops,
// without running further, once the owner's lifetime token expires. An exception escaping a task
// is logged to the console and ends that task. Tasks still waiting are destroyed with the scheduler.
class TaskScheduler {
  public:
    TaskScheduler(const Time& time, Console& console);
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;
    ~TaskScheduler();

    void Start(Task task);
    void Start(Task task, std::weak_ptr<void> owner);
    void Step();
    // Tasks started and not yet finished or stopped.
    std::size_t count() const { return entries_.size(); }

  private:
    struct Entry {
        Task::Handle handle;
        std::weak_ptr<void> owner;
        bool owned = false;
    };

    // Resumes the task; returns whether it is still waiting (otherwise it has been destroyed).
    bool Resume(Task::Handle handle);
    void Run(Entry entry);

    const Time& time_;
    Console& console_;
    std::vector<Entry> entries_;
};

}  // namespace engine

#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

namespace tessera {

// Hands actions from any thread over to the main thread.
class MainThreadDispatcher {
  public:
    using Action = std::function<void()>;
    // Told the text of every exception an action throws.
    using ErrorReporter = std::function<void(std::string_view message)>;

    MainThreadDispatcher(std::thread::id mainThread, ErrorReporter reportError);

    // On the main thread the action runs at once; from any other thread it waits for RunQueue.
    void Enqueue(Action action);
    // The same through a handle that a thread keeps; false, with the action dropped, once the
    // dispatcher is gone.
    static bool Enqueue(const std::weak_ptr<MainThreadDispatcher>& dispatcher, Action action);

    // Runs the actions queued so far, in order; actions queued meanwhile from other threads wait
    // for the next call. Does nothing off the main thread.
    void RunQueue();

  private:
    bool IsMainThread() const { return std::this_thread::get_id() == _mainThread; }
    void Run(const Action& action) const;

    const std::thread::id _mainThread;
    const ErrorReporter _reportError;
    std::mutex _lock;
    std::vector<Action> _queue;
};

}  // namespace tessera

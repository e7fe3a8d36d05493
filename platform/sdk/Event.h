#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace sdk {

// Ends a subscription when it is destroyed or reset; outliving the event is harmless. Move-only.
class Subscription {
  public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, {})) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            cancel_ = std::exchange(other.cancel_, {});
        }
        return *this;
    }
    ~Subscription() { Reset(); }

    void Reset() {
        if (auto cancel = std::exchange(cancel_, {})) {
            cancel();
        }
    }

  private:
    std::function<void()> cancel_;
};

// An SDK event. Handlers run in the order they subscribed, on the thread that raises the event. A
// handler subscribed during a raise first runs at the next one; one unsubscribed during a raise is
// not called after that. Thread-safe.
template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    [[nodiscard]] Subscription Subscribe(Handler handler) {
        const std::lock_guard guard(state_->lock);
        const std::uint64_t id = state_->nextId++;
        state_->handlers.emplace_back(id, std::make_shared<Handler>(std::move(handler)));
        return Subscription([weak = std::weak_ptr<State>(state_), id] {
            if (const auto state = weak.lock()) {
                const std::lock_guard guard(state->lock);
                std::erase_if(state->handlers, [id](const auto& entry) { return entry.first == id; });
            }
        });
    }

    void Raise(const Args&... args) const {
        std::vector<std::uint64_t> ids;
        {
            const std::lock_guard guard(state_->lock);
            for (const auto& entry : state_->handlers) {
                ids.push_back(entry.first);
            }
        }
        for (const std::uint64_t id : ids) {
            if (const auto handler = Find(id)) {
                (*handler)(args...);
            }
        }
    }

    std::size_t count() const {
        const std::lock_guard guard(state_->lock);
        return state_->handlers.size();
    }

  private:
    std::shared_ptr<Handler> Find(std::uint64_t id) const {
        const std::lock_guard guard(state_->lock);
        for (const auto& entry : state_->handlers) {
            if (entry.first == id) {
                return entry.second;
            }
        }
        return nullptr;
    }

    struct State {
        std::mutex lock;
        std::uint64_t nextId = 0;
        std::vector<std::pair<std::uint64_t, std::shared_ptr<Handler>>> handlers;
    };

    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace sdk

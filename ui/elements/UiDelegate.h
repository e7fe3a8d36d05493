#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace tessera {

// A listener of a widget: a method called on its owner. Two delegates are equal when they call the
// same method on the same object, so an owner removes its listener by handing over a delegate made
// anew from itself and the method. An owner that is a scene component is held by its lifetime: once
// its object is destroyed the delegate calls nothing.
template <class... Args>
class UiDelegate {
  public:
    // The delegate that calls (owner.*Method)(args...).
    template <auto Method, class TOwner>
    static UiDelegate Of(TOwner& owner) {
        using Class = typename MethodTraits<decltype(Method)>::Class;
        UiDelegate delegate(static_cast<Class*>(&owner), &Call<Method, Class>);
        if constexpr (requires { owner.lifetime(); }) {
            delegate.lifetime_ = owner.lifetime();
            delegate.tracksLifetime_ = true;
        }
        return delegate;
    }

    // Whether a call still reaches the owner.
    bool IsAlive() const { return !tracksLifetime_ || !lifetime_.expired(); }

    void operator()(Args... args) const {
        if (IsAlive()) {
            call_(owner_, args...);
        }
    }

    friend bool operator==(const UiDelegate& a, const UiDelegate& b) {
        return a.owner_ == b.owner_ && a.call_ == b.call_;
    }

  private:
    template <class>
    struct MethodTraits;
    template <class C, class R, class... Params>
    struct MethodTraits<R (C::*)(Params...)> {
        using Class = C;
    };

    // One function per method: its address tells the methods apart.
    template <auto Method, class Class>
    static void Call(void* owner, Args... args) {
        (static_cast<Class*>(owner)->*Method)(args...);
    }

    UiDelegate(void* owner, void (*call)(void*, Args...)) : owner_(owner), call_(call) {}

    void* owner_;
    void (*call_)(void*, Args...);
    std::weak_ptr<void> lifetime_;
    bool tracksLifetime_ = false;
};

// The listeners of one widget event, called in the order they were added; the same delegate may be
// added more than once. A listener may add or remove listeners while they are being called: one
// added then is first called by the next Invoke, one removed then is not called any more.
template <class... Args>
class UiDelegateList {
  public:
    using Delegate = UiDelegate<Args...>;

    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }

    void Add(const Delegate& delegate) { entries_.push_back({nextId_++, delegate}); }

    // Removes the last entry equal to `delegate`; nothing when there is none.
    void Remove(const Delegate& delegate) {
        const auto last = std::find_if(entries_.rbegin(), entries_.rend(),
                                       [&](const Entry& entry) { return entry.delegate == delegate; });
        if (last != entries_.rend()) {
            entries_.erase(std::next(last).base());
        }
    }

    void Clear() { entries_.clear(); }

    void Invoke(Args... args) {
        std::vector<std::uint64_t> ids;
        ids.reserve(entries_.size());
        for (const Entry& entry : entries_) {
            ids.push_back(entry.id);
        }
        for (const std::uint64_t id : ids) {
            const auto entry =
                std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
            if (entry != entries_.end()) {
                const Delegate delegate = entry->delegate;  // the list may change during the call
                delegate(args...);
            }
        }
    }

  private:
    struct Entry {
        std::uint64_t id;
        Delegate delegate;
    };

    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 0;
};

}  // namespace tessera

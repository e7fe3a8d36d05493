#pragma once

#include <cstddef>
#include <memory>
#include <utility>

namespace engine {

// Non-owning handle to an object that reads as empty once the object is destroyed: a scene object
// or a component, anything else with `lifetime()`, or any object given with the lifetime of its
// owner.
template <class T>
class WeakRef {
  public:
    WeakRef() = default;
    WeakRef(std::nullptr_t) {}  // NOLINT(google-explicit-constructor): the empty handle
    explicit WeakRef(T& target) : WeakRef(target, target.lifetime()) {}
    // Empty when `target` is null.
    explicit WeakRef(T* target) : WeakRef(target == nullptr ? WeakRef() : WeakRef(*target)) {}
    // `target` lives as long as `lifetime` does.
    WeakRef(T& target, std::weak_ptr<void> lifetime) : target_(&target), lifetime_(std::move(lifetime)) {}

    T* get() const { return lifetime_.expired() ? nullptr : target_; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }

    // True once the object it was made for is destroyed; an empty handle is never gone.
    bool gone() const { return target_ != nullptr && lifetime_.expired(); }

  private:
    T* target_ = nullptr;
    std::weak_ptr<void> lifetime_;
};

}  // namespace engine

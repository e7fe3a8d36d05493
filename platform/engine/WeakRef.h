#pragma once

#include <cstddef>
#include <memory>

namespace engine {

// Non-owning handle to a scene object, a component or anything else with `lifetime()`, that reads as
// empty once the object is destroyed.
template <class T>
class WeakRef {
  public:
    WeakRef() = default;
    WeakRef(std::nullptr_t) {}  // implicit, so that `= nullptr` reads as the empty handle
    explicit WeakRef(T& target) : target_(&target), lifetime_(target.lifetime()) {}
    // Empty when `target` is null.
    explicit WeakRef(T* target) : WeakRef(target == nullptr ? WeakRef() : WeakRef(*target)) {}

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

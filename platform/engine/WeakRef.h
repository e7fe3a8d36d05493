#pragma once

#include <memory>

namespace engine {

// Non-owning handle to a scene object or a component (anything with `lifetime()`) that reads as
// empty once the object is destroyed.
template <class T>
class WeakRef {
  public:
    WeakRef() = default;
    explicit WeakRef(T& target) : target_(&target), lifetime_(target.lifetime()) {}

    T* get() const { return lifetime_.expired() ? nullptr : target_; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }

  private:
    T* target_ = nullptr;
    std::weak_ptr<void> lifetime_;
};

}  // namespace engine

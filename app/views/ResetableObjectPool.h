#pragma once

#include <functional>
#include <utility>

#include "platform/ecs/ObjectPool.h"

namespace tessera {

// A pool of handles (pointers) whose objects are told when they leave it and when they come back:
// Get calls `resetMethod(object, true)` after taking the object from the pool, Push calls
// `resetMethod(object, false)` after putting it back. Without a reset method it is a plain pool.
template <class T>
class ResetableObjectPool {
  public:
    using ResetMethod = std::function<void(T object, bool taken)>;

    explicit ResetableObjectPool(std::function<T()> factory, ResetMethod resetMethod = {})
        : _pool(std::move(factory)), _resetMethod(std::move(resetMethod)) {}

    // The object pushed last, else a new one from the factory.
    T Get() {
        T object = _pool.Get();
        if (_resetMethod) {
            _resetMethod(object, true);
        }
        return object;
    }

    void Push(T object) {
        _pool.Push(object);
        if (_resetMethod) {
            _resetMethod(object, false);
        }
    }

    int count() const noexcept { return _pool.count(); }

  private:
    ecs::ObjectPool<T> _pool;
    ResetMethod _resetMethod;
};

}  // namespace tessera

#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace ecs {

// Objects made by a factory and handed back for reuse: Get returns the last pushed object, else a new
// one; Push runs the optional reset step and keeps the object.
template <class T>
class ObjectPool {
public:
    explicit ObjectPool(std::function<T()> factory, std::function<void(T&)> reset = {})
        : factory_(std::move(factory)), reset_(std::move(reset)) {}

    T Get() {
        if (objects_.empty()) {
            return factory_();
        }
        T object = std::move(objects_.back());
        objects_.pop_back();
        return object;
    }

    void Push(T object) {
        if (reset_) {
            reset_(object);
        }
        objects_.push_back(std::move(object));
    }

    int count() const noexcept { return static_cast<int>(objects_.size()); }

private:
    std::function<T()> factory_;
    std::function<void(T&)> reset_;
    std::vector<T> objects_;
};

}  // namespace ecs

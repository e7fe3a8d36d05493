#pragma once

#include <memory>

namespace engine {

class SceneObject;
class Transform;

// A part of a scene object, owned by it and destroyed with it. The object is known from the
// moment the component is added (not yet in its constructor).
class Component {
  public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    SceneObject& sceneObject() const { return *object_; }
    Transform& transform() const;
    // The object's lifetime token.
    std::weak_ptr<void> lifetime() const;

  private:
    friend class SceneObject;
    friend class Behaviour;
    SceneObject* object_ = nullptr;
};

}  // namespace engine

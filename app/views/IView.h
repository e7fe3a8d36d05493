#pragma once

#include <string>

namespace engine {
class SceneObject;
}

namespace tessera {

class Contexts;
class GameEntity;

// A scene object that shows one Game entity.
class IView {
  public:
    virtual ~IView() = default;

    // The name of its scene object.
    virtual const std::string& name() const = 0;
    virtual void name(std::string value) = 0;
    virtual engine::SceneObject& sceneObject() const = 0;
    // Starts showing the entity.
    virtual void Link(Contexts& contexts, GameEntity& entity) = 0;
};

}  // namespace tessera

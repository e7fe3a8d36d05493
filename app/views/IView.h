#pragma once

#include <memory>
#include <string>

#include "platform/engine/SceneObject.h"
#include "platform/engine/WeakRef.h"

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

    // Expires with its scene object.
    std::weak_ptr<void> lifetime() const { return sceneObject().lifetime(); }
};

// A view held across frames, as the View and Parent components hold it.
using ViewRef = engine::WeakRef<IView>;

}  // namespace tessera

#pragma once

#include <memory>
#include <string>

#include "app/views/IView.h"
#include "ecs/Contexts.h"
#include "ecs/events/game/GameListeners.h"
#include "platform/ecs/EntityLink.h"
#include "platform/ecs/ObjectPool.h"
#include "platform/engine/Behaviour.h"

namespace tessera {

// The base of every view that shows a Game entity. When the entity gets Destroyed the view unlinks
// and goes back, inactive, to the pool of its name (pooled entity) or is destroyed.
class EntityView : public engine::Behaviour, public IView, public IGameDestroyedListener {
  public:
    const std::string& name() const override;
    void name(std::string value) override;
    engine::SceneObject& sceneObject() const override;
    using engine::Behaviour::lifetime;  // the same as the view's

    // Keeps the entity and the contexts, activates the object, links it to the entity and listens
    // for the entity's Destroyed flag. Overrides call this first.
    void Link(Contexts& contexts, GameEntity& entity) override;
    // Retires the view, as Cleanup(entity->isPooled()); an entity it no longer shows is ignored.
    void OnDestroyed(GameEntity* entity) override;

    // The entity it shows, nullptr when not linked.
    GameEntity* LinkedEntity() const { return static_cast<GameEntity*>(_link.entity()); }

  protected:
    // Unlinks; then destroys the object, or deactivates it and pushes the view into the pool of its
    // name. A pooled view without a pool of its name is logged and destroyed.
    virtual void Cleanup(bool isPooled);
    // A view destroyed by the engine stops listening and leaves its pool. Overrides call this.
    void OnDestroy() override;

    Contexts* _contexts = nullptr;

  private:
    void Destroy();

    ecs::EntityLink _link;
    std::weak_ptr<ecs::ObjectPool<IView*>> _parkedIn;  // the pool that holds it, while it waits there
};

}  // namespace tessera

#pragma once

#include <string>
#include <vector>

#include "ecs/Contexts.h"
#include "platform/ecs/ReactiveSystem.h"

namespace tessera {

// Builds the view of every new view request (an entity with Asset and no View), fresh from the
// named resource or from the pool of that name, links it to the entity and stores it as View.
// A request whose resource is missing, or has no view, is logged and skipped; one whose parent view
// is gone is logged and gets its view at the scene root.
class AddViewFromResourcesSystem final : public ecs::ReactiveSystem<GameEntity> {
  public:
    explicit AddViewFromResourcesSystem(Contexts& contexts);
    using ReactiveSystem::Execute;

  protected:
    bool Filter(GameEntity* entity) override;
    void Execute(std::vector<GameEntity*>& entities) override;

  private:
    // From the pool of the name (made on first use, building under this first parent), moved
    // under the parent as its last child.
    IView* GetFromPool(const std::string& name, IView* parent);

    Contexts& _contexts;
};

}  // namespace tessera

#pragma once

#include <initializer_list>
#include <vector>

#include "ecs/Contexts.h"
#include "ecs/Feature.h"
#include "platform/ecs/ReactiveSystem.h"
#include "platform/ecs/Systems.h"

namespace tessera {

// A modal whose entity gets Destroyed leaves its stack: its Modal flag goes.
class RemoveModalWhenDestroyedSystem final : public ecs::ReactiveSystem<GameEntity> {
  public:
    explicit RemoveModalWhenDestroyedSystem(Contexts& contexts);
    using ReactiveSystem::Execute;

  protected:
    bool Filter(GameEntity* entity) override;
    void Execute(std::vector<GameEntity*>& entities) override;
};

// Takes the modals of one category that lost Modal out of its stack (Hide, no TopModal) and makes
// the new last entry the top (TopModal, Resume). An entity destroyed outright, without Destroyed,
// leaves whatever stack holds it as well.
class RemoveModalSystem final : public ecs::ReactiveSystem<GameEntity> {
  public:
    RemoveModalSystem(Contexts& contexts, ModalCategory category);
    using ReactiveSystem::Execute;

  protected:
    bool Filter(GameEntity* entity) override;
    void Execute(std::vector<GameEntity*>& entities) override;

  private:
    AppContext& _app;
    ModalCategory _category;
};

// Creates the stack of one category and pushes its new modals in creation order: the former top
// and every new one but the last are suspended, the last one is the top (TopModal, Show).
class AddModalSystem final : public ecs::IInitializeSystem, public ecs::ReactiveSystem<GameEntity> {
  public:
    AddModalSystem(Contexts& contexts, ModalCategory category);
    using ReactiveSystem::Execute;

    void Initialize() override;

  protected:
    bool Filter(GameEntity* entity) override;
    void Execute(std::vector<GameEntity*>& entities) override;

  private:
    AppContext& _app;
    ModalCategory _category;
};

// RemoveModalWhenDestroyedSystem, then for each category in order its RemoveModalSystem and its
// AddModalSystem.
class ModalSystems final : public Feature {
  public:
    ModalSystems(Contexts& contexts, std::initializer_list<ModalCategory> categories);
};

}  // namespace tessera

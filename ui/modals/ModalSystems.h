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

// The new tops of a pass, which ShowNewTopModalsSystem marks at the end of the modal systems.
using NewTopModals = std::vector<GameEntity*>;

// Creates the stack of one category and pushes its new modals in creation order: the former top
// and every new one but the last are suspended, the last one is the new top, to be shown.
class AddModalSystem final : public ecs::IInitializeSystem, public ecs::ReactiveSystem<GameEntity> {
  public:
    AddModalSystem(Contexts& contexts, ModalCategory category, NewTopModals& newTops);
    using ReactiveSystem::Execute;

    void Initialize() override;

  protected:
    bool Filter(GameEntity* entity) override;
    void Execute(std::vector<GameEntity*>& entities) override;

  private:
    AppContext& _app;
    ModalCategory _category;
    NewTopModals& _newTops;
};

// Marks the pass's new tops (TopModal, Show) in the order their entities were made, whatever their
// categories, so that they show, and append their go-back entries, in the order their views lie
// on top of each other.
class ShowNewTopModalsSystem final : public ecs::IExecuteSystem {
  public:
    explicit ShowNewTopModalsSystem(NewTopModals& newTops) : _newTops(newTops) {}
    void Execute() override;

  private:
    NewTopModals& _newTops;
};

// RemoveModalWhenDestroyedSystem, then for each category in order its RemoveModalSystem and its
// AddModalSystem, then ShowNewTopModalsSystem.
class ModalSystems final : public Feature {
  public:
    ModalSystems(Contexts& contexts, std::initializer_list<ModalCategory> categories);

  private:
    NewTopModals _newTops;
};

}  // namespace tessera

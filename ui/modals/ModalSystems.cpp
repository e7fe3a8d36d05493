/*
 * Keeps a stack of modal entities per category, whose last entry is the top. A pass first turns
 * Destroyed into a lost Modal flag, then removes and adds entries category by category, and at the
 * end marks the new tops. The steps pass work on through the Modal flag, the shared stacks and the
 * list of new tops, so their order matters.
 */
#include "ui/modals/ModalSystems.h"

#include <algorithm>
#include <memory>

#include "ecs/ContextsExtensions.h"
#include "platform/log/Logging.h"

namespace tessera {

namespace {

using Stack = std::vector<GameEntity*>;

// The stack of the category; null, with the error logged, before the systems have initialized.
AppEntity* StackEntity(AppContext& app, ModalCategory category) {
    AppEntity* entity = ContextsExtensions::GetEntityWithModalStack(app, category);
    if (entity == nullptr) {
        logging::GetLogger("ModalSystems")
            .Error("There is no modal stack of category {}", static_cast<int>(category));
    }
    return entity;
}

// The state tells the view how to appear: Show for a newcomer, Resume for one that was covered.
void MakeTop(GameEntity& entity, ModalState state) {
    entity.isTopModal(true);
    entity.ReplaceModalState(state);
}

}  // namespace

RemoveModalWhenDestroyedSystem::RemoveModalWhenDestroyedSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game().CreateCollector(GameMatcher::Destroyed(), ecs::GroupEvent::Added)) {}

bool RemoveModalWhenDestroyedSystem::Filter(GameEntity* entity) {
    return entity->isDestroyed() && entity->isModal();
}

void RemoveModalWhenDestroyedSystem::Execute(std::vector<GameEntity*>& entities) {
    for (GameEntity* entity : entities) {
        // Losing the flag is what RemoveModalSystem collects, so this system has to run before it
        // to take effect in the same pass.
        entity->isModal(false);
    }
}

RemoveModalSystem::RemoveModalSystem(Contexts& contexts, ModalCategory category)
    : ReactiveSystem(contexts.game().CreateCollector(GameMatcher::Modal(), ecs::GroupEvent::Removed)),
      _app(contexts.app()),
      _category(category) {}

bool RemoveModalSystem::Filter(GameEntity* entity) {
    if (!entity->isEnabled()) {
        return true;  // destroyed outright: it may still stand in a stack
    }
    return !entity->isModal() && entity->hasModalCategory() && entity->modalCategory().Value == _category;
}

void RemoveModalSystem::Execute(std::vector<GameEntity*>& entities) {
    AppEntity* stackEntity = StackEntity(_app, _category);
    if (stackEntity == nullptr) {
        return;
    }
    const std::shared_ptr<Stack> stack = stackEntity->modalStack().Value;
    bool changed = false;
    for (GameEntity* entity : entities) {
        // An entity that is no longer enabled passes the filter whatever the category, so it is
        // often not in this stack and is skipped.
        const auto found = std::find(stack->begin(), stack->end(), entity);
        if (found == stack->end()) {
            continue;
        }
        stack->erase(found);
        changed = true;
        // An entity destroyed outright is only taken out; flag and state are written to enabled
        // ones alone.
        if (entity->isEnabled()) {
            entity->isTopModal(false);
            entity->ReplaceModalState(ModalState::Hide);
        }
    }
    if (!changed) {
        return;
    }
    // The vector was edited in place, so the same pointer is put back to make the change known to
    // those who watch the component.
    stackEntity->ReplaceModalStack(_category, stack);
    // Done after the loop, so that an entry leaving in this pass is not resumed. From A, B, C with
    // B and C leaving, only A is made top.
    if (!stack->empty()) {
        MakeTop(*stack->back(), ModalState::Resume);
    }
}

AddModalSystem::AddModalSystem(Contexts& contexts, ModalCategory category, NewTopModals& newTops)
    : ReactiveSystem(contexts.game().CreateCollector(GameMatcher::Modal(), ecs::GroupEvent::Added)),
      _app(contexts.app()),
      _category(category),
      _newTops(newTops) {}

void AddModalSystem::Initialize() {
    _app.CreateEntity()->AddModalStack(_category, std::make_shared<Stack>());
}

bool AddModalSystem::Filter(GameEntity* entity) {
    return entity->isModal() && entity->hasModalCategory() && entity->modalCategory().Value == _category;
}

void AddModalSystem::Execute(std::vector<GameEntity*>& entities) {
    AppEntity* stackEntity = StackEntity(_app, _category);
    if (stackEntity == nullptr) {
        return;
    }
    const std::shared_ptr<Stack> stack = stackEntity->modalStack().Value;
    // If the former top was closed in this pass, the entry below has just been resumed by
    // RemoveModalSystem and is suspended again here.
    if (!stack->empty()) {
        GameEntity& top = *stack->back();
        top.isTopModal(false);
        top.ReplaceModalState(ModalState::Suspend);
    }
    // Sorts a copy, leaving the caller's list alone. Entities with creation indexes 7, 5 and 6 are
    // pushed as 5, 6, 7: the first two get Suspend and 7 becomes the new top. The list must not be
    // empty, as back() is used below.
    std::vector<GameEntity*> added = entities;
    std::sort(added.begin(), added.end(), [](const GameEntity* a, const GameEntity* b) {
        return a->creationIndex() < b->creationIndex();
    });
    stack->insert(stack->end(), added.begin(), added.end());
    for (GameEntity* entity : added) {
        if (entity != added.back()) {
            entity->ReplaceModalState(ModalState::Suspend);
        }
    }
    // Only queued here; it gets its flag and state once the other categories have queued theirs.
    _newTops.push_back(added.back());
    stackEntity->ReplaceModalStack(_category, stack);
}

void ShowNewTopModalsSystem::Execute() {
    // If one category queued index 9 and a later one index 8, then 8 is shown first and 9 after
    // it.
    std::sort(_newTops.begin(), _newTops.end(), [](const GameEntity* a, const GameEntity* b) {
        return a->creationIndex() < b->creationIndex();
    });
    for (GameEntity* entity : _newTops) {
        MakeTop(*entity, ModalState::Show);
    }
    // Without this the next pass would show the same entities again, through pointers that may be
    // stale by then.
    _newTops.clear();
}

// The systems keep references to _newTops, so this object must stay in place once built.
ModalSystems::ModalSystems(Contexts& contexts, std::initializer_list<ModalCategory> categories) {
    Add(std::make_unique<RemoveModalWhenDestroyedSystem>(contexts));
    for (const ModalCategory category : categories) {
        Add(std::make_unique<RemoveModalSystem>(contexts, category));
        Add(std::make_unique<AddModalSystem>(contexts, category, _newTops));
    }
    Add(std::make_unique<ShowNewTopModalsSystem>(_newTops));
}

}  // namespace tessera

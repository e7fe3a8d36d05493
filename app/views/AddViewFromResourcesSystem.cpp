/*
 * Gives each game entity that has an Asset but no View a view made from the named resource. Pooled
 * entities take theirs from an object pool kept on an entity of its own, one per resource name;
 * the others get a fresh copy. Both ways then meet in Execute, which names the view, links it to
 * the entity and adds the View component.
 */
#include "app/views/AddViewFromResourcesSystem.h"

#include <memory>

#include "app/views/AssetCache.h"
#include "app/views/IView.h"
#include "ecs/ContextsExtensions.h"
#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/WeakRef.h"
#include "platform/log/Logging.h"

namespace tessera {
namespace {

const logging::Logger& Logger() { return logging::GetLogger("tessera.AddViewFromResourcesSystem"); }

// The request's parent view; nullptr for the scene root, also when the parent is gone (logged).
IView* ParentOf(const GameEntity& request, const std::string& name) {
    if (!request.hasParent()) {
        return nullptr;
    }
    const ViewRef& parent = request.parent().Value;
    // A parent that was set but has since been destroyed is worth a warning, unlike a request
    // without a parent.
    if (parent.gone()) {
        Logger().Warn("The parent view of \"{}\" is gone; the view is placed at the scene root", name);
    }
    return parent.get();
}

engine::Transform* TransformOf(IView* view) {
    return view == nullptr ? nullptr : &view->sceneObject().transform();
}

// The view of a new copy of the resource; nullptr when the resource is missing or has no view.
IView* Instantiate(const std::string& name, engine::Transform* parent) {
    engine::SceneObject* object = Assets::Instantiate(name, parent);
    if (object == nullptr) {
        return nullptr;
    }
    if (auto* view = object->GetComponent<IView>()) {
        return view;
    }
    Logger().Error("The resource \"{}\" has no view", name);
    // The copy already exists in the scene, so it is destroyed here rather than left behind
    // without an owner.
    object->host().DestroyImmediate(*object);
    return nullptr;
}

}  // namespace

AddViewFromResourcesSystem::AddViewFromResourcesSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game().CreateCollector(GameMatcher::Asset(), ecs::GroupEvent::Added)),
      _contexts(contexts) {}

bool AddViewFromResourcesSystem::Filter(GameEntity* entity) {
    return entity->hasAsset() && !entity->hasView();
}

void AddViewFromResourcesSystem::Execute(std::vector<GameEntity*>& entities) {
    for (GameEntity* entity : entities) {
        // The list was filtered before the loop began, so an entity may meanwhile have gained a
        // view or lost its asset.
        if (!Filter(entity)) {
            continue;  // changed by the Link of an earlier view
        }
        const std::string name = entity->asset().Value;
        IView* parent = ParentOf(*entity, name);
        IView* view = entity->isPooled() ? GetFromPool(name, parent) : Instantiate(name, TransformOf(parent));
        if (view == nullptr) {
            // The entity stays without a view and is not tried again until an Asset is added anew.
            continue;
        }
        view->name(name);
        // Linking comes before AddView, so whoever reacts to the View component finds a linked
        // view.
        view->Link(_contexts, *entity);
        entity->AddView(ViewRef(*view));
    }
}

// Creates the pool at the first request for a name; later requests find it through its entity.
IView* AddViewFromResourcesSystem::GetFromPool(const std::string& name, IView* parent) {
    GameEntity* poolEntity = ContextsExtensions::GetEntityWithObjectPool(_contexts.game(), name);
    if (poolEntity == nullptr) {
        // Weak, because the pool keeps its factory and may outlive the first requester's parent.
        // Once that parent is gone, new copies start at the scene root.
        engine::WeakRef<engine::SceneObject> firstParent;
        if (parent != nullptr) {
            firstParent = engine::WeakRef<engine::SceneObject>(parent->sceneObject());
        }
        auto factory = [name, firstParent] {
            engine::SceneObject* parentObject = firstParent.get();
            return Instantiate(name, parentObject == nullptr ? nullptr : &parentObject->transform());
        };
        poolEntity = _contexts.game().CreateEntity();
        poolEntity->AddObjectPool(name, std::make_shared<ecs::ObjectPool<IView*>>(factory));
    }
    IView* view = poolEntity->objectPool().Value->Get();
    if (view == nullptr) {
        return nullptr;
    }
    engine::Transform& transform = view->sceneObject().transform();
    // A reused view may still hang under its previous parent, and a new one under the first
    // requester's, so the current parent is set every time.
    transform.SetParent(TransformOf(parent), false);
    transform.SetAsLastSibling();
    return view;
}

}  // namespace tessera

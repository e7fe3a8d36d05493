/*
 * Carries a view through its cycle: Link ties it to an entity and subscribes it, the entity's
 * destroyed event leads through OnDestroyed to Cleanup, and a parked view waits for its next Link.
 * OnDestroy covers the other way out, when the object itself is destroyed. It removes the raw
 * pointers that the entity's listeners and the pool would otherwise keep.
 */
#include "app/views/EntityView.h"

#include <utility>
#include <vector>

#include "ecs/ContextsExtensions.h"
#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Logging.h"

namespace tessera {
namespace {

// Takes the view out of the pool, keeping the order of the others.
void TakeOut(ecs::ObjectPool<IView*>& pool, const IView* view) {
    std::vector<IView*> kept;
    // The count is read once, so Get empties the pool without reaching its factory.
    for (int waiting = pool.count(); waiting > 0; --waiting) {
        IView* next = pool.Get();
        if (next != view) {
            kept.push_back(next);
        }
    }
    // Get takes the view pushed last, hence the reverse: with A, B, C parked and B leaving, kept
    // is C, A, and pushing A, then C restores the order.
    for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
        pool.Push(*it);
    }
}

}  // namespace

const std::string& EntityView::name() const { return sceneObject().name(); }

void EntityView::name(std::string value) { sceneObject().setName(std::move(value)); }

engine::SceneObject& EntityView::sceneObject() const { return Behaviour::sceneObject(); }

void EntityView::Link(Contexts& contexts, GameEntity& entity) {
    _contexts = &contexts;
    // A view being linked has left its pool, so OnDestroy must not search there.
    _parkedIn.reset();
    sceneObject().SetActive(true);
    _link.Link(entity);
    entity.AddGameDestroyedListener(this);
}

void EntityView::OnDestroyed(GameEntity* entity) {
    if (entity == LinkedEntity()) {
        Cleanup(entity->isPooled());
    }
}

void EntityView::Cleanup(bool isPooled) {
    _link.Unlink();
    if (!isPooled) {
        Destroy();
        return;
    }
    // The object's current name is the key, so renaming a view changes the pool it returns to.
    GameEntity* poolEntity = ContextsExtensions::GetEntityWithObjectPool(_contexts->game(), name());
    if (poolEntity == nullptr) {
        logging::GetLogger("tessera.EntityView")
            .Error("No pool is named \"{}\"; the view is destroyed", name());
        Destroy();
        return;
    }
    sceneObject().SetActive(false);
    const auto& pool = poolEntity->objectPool().Value;
    pool->Push(this);
    _parkedIn = pool;
}

void EntityView::OnDestroy() {
    if (GameEntity* entity = static_cast<GameEntity*>(_link.livingEntity());
        entity != nullptr && entity->hasGameDestroyedListener()) {
        entity->RemoveGameDestroyedListener(this);
    }
    if (const auto pool = _parkedIn.lock()) {
        TakeOut(*pool, this);
    }
}

void EntityView::Destroy() { sceneObject().host().Destroy(sceneObject()); }

}  // namespace tessera

#include "platform/ecs/EntityCollection.h"

namespace ecs {

void EntityCollection::Clear() {
    for (Entity* e : entities_) {
        held_[e->id()] = 0;
    }
    // Released after the bookkeeping: a release can recycle the entity.
    for (std::size_t i = 0; i < entities_.size(); ++i) {
        entities_[i]->Release(owner_);
    }
    entities_.clear();
}

void EntityCollection::Hold(Entity& entity) {
    if (entity.id() >= held_.size()) {
        held_.resize(entity.id() + 1, 0);
    }
    held_[entity.id()] = 1;
    entities_.push_back(&entity);
    entity.Retain(owner_);
    if (entities_.size() == 1) {
        work_.Filled();
    }
}

}  // namespace ecs

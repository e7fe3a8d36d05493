#include "platform/ecs/Collector.h"

namespace ecs {

CollectorBase::CollectorBase(std::vector<Source> sources) : sources_(std::move(sources)) {
    for (Source& s : sources_) {
        s.group->AddObserver(*this);
    }
}

CollectorBase::~CollectorBase() {
    for (Source& s : sources_) {
        s.group->RemoveObserver(*this);
    }
    ClearCollectedEntities();
}

void CollectorBase::ClearCollectedEntities() {
    for (Entity* e : collected_) {
        held_[e->id()] = 0;
    }
    // Released after the bookkeeping: a release can recycle the entity.
    for (std::size_t i = 0; i < collected_.size(); ++i) {
        collected_[i]->Release(this);
    }
    collected_.clear();
}

void CollectorBase::OnEntityAdded(GroupBase& group, Entity& entity, int, IComponent*) {
    Collect(group, entity, GroupEvent::Added);
}

void CollectorBase::OnEntityRemoved(GroupBase& group, Entity& entity, int, IComponent*) {
    Collect(group, entity, GroupEvent::Removed);
}

void CollectorBase::Collect(GroupBase& group, Entity& entity, GroupEvent reported) {
    bool wanted = false;
    for (const Source& s : sources_) {
        if (s.group == &group && (s.event == reported || s.event == GroupEvent::AddedOrRemoved)) {
            wanted = true;
            break;
        }
    }
    if (!wanted) {
        return;
    }
    if (entity.id() >= held_.size()) {
        held_.resize(entity.id() + 1, 0);
    }
    if (held_[entity.id()]) {
        return;
    }
    held_[entity.id()] = 1;
    collected_.push_back(&entity);
    entity.Retain(this);
}

}  // namespace ecs

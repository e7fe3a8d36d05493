/*
 * Works out an object's scene and activity by walking up its parents, and searches by walking down
 * its children. Activity is not stored, so changing one flag affects the whole subtree at once;
 * Lifecycle then brings the behaviours in line.
 */
#include "platform/engine/SceneObject.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/Host.h"

namespace engine {

SceneObject::SceneObject(Host& host, std::string name)
    : host_(host), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

Scene& SceneObject::scene() const {
    const Transform* root = &transform_;
    while (root->parent_ != nullptr) {
        root = root->parent_;
    }
    return *root->scene_;
}

SceneObject* SceneObject::parentObject() const {
    return transform_.parent_ ? &transform_.parent_->sceneObject() : nullptr;
}

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* object = this; object != nullptr; object = object->parentObject()) {
        if (!object->active_) {
            return false;
        }
    }
    return true;
}

// Stricter than activeInHierarchy: one ancestor being built or destroyed keeps the whole subtree
// from being live.
bool SceneObject::isLive() const {
    for (const SceneObject* object = this; object != nullptr; object = object->parentObject()) {
        if (!object->active_ || object->constructing_ || object->dying_) {
            return false;
        }
    }
    return true;
}

void SceneObject::SetActive(bool active) {
    if (active_ == active) {
        return;
    }
    // Set before the sync, which reads the live state that this flag feeds.
    active_ = active;
    host_.lifecycle().SyncTree(*this);
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    component->object_ = this;
    Component& added = *component;
    components_.push_back(std::move(component));
    // Must precede the sync: a remembered null would hide the new component from a GetComponent
    // call in its own Awake.
    lookups_.Forget();
    if (auto* behaviour = dynamic_cast<Behaviour*>(&added)) {
        host_.lifecycle().Register(*behaviour);
        host_.lifecycle().SyncBehaviour(*behaviour);
    }
}

bool SceneObject::Visit(bool includeInactive, const std::function<bool(const SceneObject&)>& visitor) const {
    if (!includeInactive && !activeInHierarchy()) {
        // Skipping counts as going on; false would end the walk for the siblings too.
        return true;
    }
    if (!visitor(*this)) {
        return false;
    }
    for (const auto& child : transform_.children_) {
        if (!child->Visit(includeInactive, visitor)) {
            return false;
        }
    }
    return true;
}

}  // namespace engine

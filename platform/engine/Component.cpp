#include "platform/engine/Component.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"

namespace engine {

Transform& Component::transform() const { return object_->transform(); }

std::weak_ptr<void> Component::lifetime() const {
    return object_ ? object_->lifetime() : std::weak_ptr<void>();
}

Behaviour::~Behaviour() {
    // Objects freed without callbacks (with the host, or with a scene unloaded while a callback
    // filled it) take their running behaviours out of the frame's walks.
    if (running_) {
        object_->host().lifecycle().Forget(*this);
    }
}

void Behaviour::setEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    if (object_ != nullptr) {
        object_->host().lifecycle().SyncBehaviour(*this);
    }
}

void Behaviour::StartCoroutine(Task task) { sceneObject().host().tasks().Start(std::move(task), lifetime()); }

}  // namespace engine

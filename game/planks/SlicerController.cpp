/*
 * Asks for one asynchronous cut when it starts; a target that is gone or has no sliceable is
 * skipped silently.
 */
#include "game/planks/SlicerController.h"

#include "platform/engine/SceneObject.h"
#include "platform/mesh/Sliceable.h"

namespace tessera {

void SlicerController::Start() {
    engine::SceneObject* target = _target.get();
    if (auto* sliceable = target != nullptr ? target->GetComponent<mesh::Sliceable>() : nullptr) {
        sliceable->SliceAsync(mesh::Plane(math::Vector3::up(), 0.0f));
    }
}

}  // namespace tessera

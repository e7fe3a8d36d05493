/*
 * Supplies the base slicing with the cutting plane and the colliders to carry over.
 */
#include "game/planks/SimpleObjectSlicer.h"

#include "platform/engine/Collider.h"
#include "platform/engine/SceneObject.h"

namespace tessera {

mesh::SliceData SimpleObjectSlicer::PrepareData(const mesh::Plane& plane) {
    return {plane, mesh::StaticComponentManager(sceneObject(), plane,
                                                sceneObject().GetComponentsInChildren<engine::Collider>())};
}

// Each half gets the same component and slicer, which lets it be cut again.
mesh::Sliceable& SimpleObjectSlicer::AddToHalf(engine::SceneObject& half) {
    return half.AddComponent<SimpleObjectSlicer>(slicer());
}

}  // namespace tessera

#pragma once

#include "platform/mesh/Sliceable.h"

namespace tessera {

// Cuts its object, carrying over the colliders of the object and of its children; its halves are
// cut the same way.
class SimpleObjectSlicer final : public mesh::Sliceable {
  public:
    using Sliceable::Sliceable;

  protected:
    mesh::SliceData PrepareData(const mesh::Plane& plane) override;
    mesh::Sliceable& AddToHalf(engine::SceneObject& half) override;
};

}  // namespace tessera

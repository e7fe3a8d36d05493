#pragma once

#include <memory>
#include <utility>

#include "platform/engine/Component.h"
#include "platform/mesh/Mesh.h"

namespace mesh {

// Gives its object a mesh, which may be shared with other objects; none at first.
class MeshFilter : public engine::Component {
  public:
    const std::shared_ptr<const Mesh>& mesh() const { return mesh_; }
    void setMesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }

  private:
    std::shared_ptr<const Mesh> mesh_;
};

}  // namespace mesh

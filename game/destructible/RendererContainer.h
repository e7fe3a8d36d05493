#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace mesh {
class MeshRenderer;
}

namespace tessera {

// A set of renderers that take one material of a list together, such as the meshes of one look of
// a stack layer.
class RendererContainer final : public engine::Component {
  public:
    RendererContainer(std::vector<mesh::MeshRenderer*> meshRenderers, std::vector<std::string> materials)
        : MeshRenderers(std::move(meshRenderers)), Materials(std::move(materials)) {}

    std::size_t Size() const { return Materials.size(); }
    // Every renderer gets the material at index modulo Size(); none when there are no materials.
    void SetMaterial(std::size_t index);

    std::vector<mesh::MeshRenderer*> MeshRenderers;
    std::vector<std::string> Materials;
};

}  // namespace tessera

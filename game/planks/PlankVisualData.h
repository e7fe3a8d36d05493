#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/mesh/Mesh.h"

namespace tessera {

// The look of one kind of plank: its material, its whole mesh and the meshes of its two broken
// pieces.
struct PlankVisualData {
    std::string Material;
    std::shared_ptr<const mesh::Mesh> WholeMesh;
    std::vector<std::shared_ptr<const mesh::Mesh>> BrokenMeshes;
};

}  // namespace tessera

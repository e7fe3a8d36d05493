#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Renderer.h"

namespace mesh {

// Draws its object's mesh filter, sub-mesh i with material i; the first material is the
// renderer's `material()`.
class MeshRenderer : public engine::Renderer {
  public:
    std::vector<std::string> materials() const {
        std::vector<std::string> all{material()};
        all.insert(all.end(), more_.begin(), more_.end());
        return all;
    }
    // An empty list leaves one empty material.
    void setMaterials(std::vector<std::string> materials) {
        setMaterial(materials.empty() ? std::string() : std::move(materials.front()));
        more_.assign(std::make_move_iterator(materials.begin() + (materials.empty() ? 0 : 1)),
                     std::make_move_iterator(materials.end()));
    }

  private:
    std::vector<std::string> more_;
};

}  // namespace mesh

#pragma once

#include <string>
#include <utility>

#include "platform/engine/Component.h"
#include "platform/engine/MaterialPropertyBlock.h"

namespace engine {

// Draws its object with a material, named by its asset name (empty: no material), and with the
// values of its own property block over the material's.
class Renderer : public Component {
  public:
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

    const std::string& material() const { return material_; }
    void setMaterial(std::string material) { material_ = std::move(material); }

    // The renderer keeps a copy: later changes to `block` do not reach it.
    void SetPropertyBlock(const MaterialPropertyBlock& block) { propertyBlock_ = block; }
    // Replaces the content of `block` with the renderer's values.
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = propertyBlock_; }
    // The renderer's values, without a copy.
    const MaterialPropertyBlock& propertyBlock() const { return propertyBlock_; }

  private:
    bool enabled_ = true;
    std::string material_;
    MaterialPropertyBlock propertyBlock_;
};

}  // namespace engine

/*
 * Gives a group of renderers one material; the index wraps, so 5 with two materials picks the
 * second.
 */
#include "game/destructible/RendererContainer.h"

#include "platform/mesh/MeshRenderer.h"

namespace tessera {

void RendererContainer::SetMaterial(std::size_t index) {
    const std::string material = Materials.empty() ? std::string() : Materials[index % Materials.size()];
    for (mesh::MeshRenderer* renderer : MeshRenderers) {
        renderer->setMaterial(material);
    }
}

}  // namespace tessera

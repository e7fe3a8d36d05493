/*
 * Builds the stack's layers as child objects and cracks them from the top down as hit points fall.
 * Setup fills _planks bottom first and records the requested layer count; SetDamage turns the
 * remaining share into an index in that list and cracks the layers from there up. Setup therefore
 * has to run first: without it no layer cracks, and just the dust bursts.
 */
#include "game/destructible/StackView2.h"

#include <algorithm>

#include "app/views/AssetCache.h"
#include "game/destructible/StackableObjectView.h"
#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Logging.h"
#include "platform/particles/ParticleSystem.h"

namespace tessera {

void StackView2::Setup(std::int32_t stackSize, const std::string& layerTemplate) {
    for (StackableObjectView* plank : _planks) {
        sceneObject().host().Destroy(plank->sceneObject());
    }
    _planks.clear();
    _stackSize = stackSize;
    for (std::int32_t i = 0; i < stackSize; ++i) {
        engine::SceneObject* layer = Assets::Instantiate(layerTemplate, &transform());
        auto* plank = layer != nullptr ? layer->GetComponent<StackableObjectView>() : nullptr;
        if (plank == nullptr) {
            logging::GetLogger("tessera.StackView2")
                .Error("The layer template \"{}\" has no StackableObjectView; the stack has no layers",
                       layerTemplate);
            if (layer != nullptr) {
                sceneObject().host().Destroy(*layer);
            }
            break;
        }
        plank->Setup(i);
        _planks.push_back(plank);
    }
    // The first layer's thickness stands for all of them. The dust box is centred on its own
    // position, so it is raised by half the height to reach from the stack's base to its top.
    const float thickness = _planks.empty() ? 0.0f : _planks.front()->Thickness();
    const float height = thickness * static_cast<float>(stackSize);
    particles::Shape& shape = ImpactParticles.shape();
    shape.type = particles::Shape::Type::Box;
    shape.size = {0.2f, height, 2.0f};
    ImpactParticles.transform().setLocalPosition({0.0f, height * 0.5f, 0.0f});
}

void StackView2::SetDamage(float percentage) {
    const float share = std::clamp(percentage, 0.0f, 1.0f);
    // Index of the lowest layer to crack. With 10 layers, a share of 0.25 gives 2, so layers 2 to
    // 9 crack; 0.05 gives 0.5, cut to 0 and raised to 1, which keeps the bottom layer. A share of
    // 0 gives 0, the fatal case.
    const std::int32_t first =
        std::max(static_cast<std::int32_t>(static_cast<float>(_stackSize) * share), share > 0.0f ? 1 : 0);
    const bool isFatal = first == 0;
    for (std::size_t i = static_cast<std::size_t>(first); i < _planks.size(); ++i) {
        _planks[i]->Crack(isFatal);
    }
    ImpactParticles.Emit(ImpactBurst);
}

}  // namespace tessera

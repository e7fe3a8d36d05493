/*
 * Builds a column of planks from a template and turns a damage percentage into cracks from some
 * row upwards. Setup fills the list of weak references and fits the impact particles to the
 * column; SetDamage then walks that list from the first broken row.
 */
#include "game/planks/StackView.h"

#include "game/planks/Breakage.h"
#include "game/planks/PlankView.h"
#include "platform/engine/Host.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Logging.h"
#include "platform/particles/ParticleSystem.h"

namespace tessera {
namespace {

const logging::Logger& Log() { return logging::GetLogger("tessera.StackView"); }

}  // namespace

void StackView::Setup(std::int32_t stackSize, float plankThickness, const PlankVisualData& visualData) {
    if (stackSize < 0) {
        Log().Error("a stack of {} planks cannot be built; it gets none", stackSize);
        stackSize = 0;
    }
    _stackSize = stackSize;
    engine::Host& host = sceneObject().host();
    for (std::int32_t i = 0; i < stackSize; ++i) {
        engine::SceneObject* plank = host.Instantiate(_fields.PlankTemplate, &transform());
        PlankView* view = plank != nullptr ? plank->GetComponent<PlankView>() : nullptr;
        if (view == nullptr) {
            Log().Error("the plank template '{}' gave no plank", _fields.PlankTemplate.name());
            // An object without a PlankView would stay in the scene untracked, so it is removed
            // before moving on.
            if (plank != nullptr) {
                host.Destroy(*plank);
            }
            continue;
        }
        view->Setup(i, plankThickness, visualData);
        _planks.emplace_back(*view);
    }
    if (particles::ParticleSystem* impact = _fields.ImpactParticles) {
        // The emitter covers the full column: 20 planks of 0.5 give a height of 10, centred at 5.
        const float height = static_cast<float>(stackSize) * plankThickness;
        impact->shape().size = {0.2f, height, 2.0f};
        impact->transform().setLocalPosition({0.0f, height * 0.5f, 0.0f});
        if (auto* renderer = impact->sceneObject().GetComponent<engine::Renderer>()) {
            renderer->setMaterial(visualData.Material);
        }
    }
}

void StackView::SetDamage(float percentage) {
    const auto first = static_cast<std::size_t>(FirstBrokenRow(_stackSize, percentage));
    // Planks cracked by earlier damage are visited again, which is harmless because Crack returns
    // at once for them. A first row at or past the end cracks nothing.
    for (std::size_t i = first; i < _planks.size(); ++i) {
        if (PlankView* plank = _planks[i].get()) {
            plank->Crack(false);
        }
    }
    // The burst comes with every call, even when no further plank cracks.
    if (_fields.ImpactParticles != nullptr) {
        _fields.ImpactParticles->Emit(10);
    }
}

std::vector<PlankView*> StackView::planks() const {
    std::vector<PlankView*> planks;
    for (const auto& plank : _planks) {
        // Null entries are kept so that the remaining planks hold their positions in the result.
        planks.push_back(plank.get());
    }
    return planks;
}

}  // namespace tessera

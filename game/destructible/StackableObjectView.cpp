/*
 * Places one layer of the stack and switches it between its whole and its broken look. Setup
 * resets the layer and derives its height from its index; Crack swaps the looks, triggers the
 * broken pieces and calls ThrowDebris when debris is due. _isCracked links the two: Setup clears
 * it, and Crack sets it so that later cracks which are not fatal throw no more debris.
 */
#include "game/destructible/StackableObjectView.h"

#include <cmath>

#include "app/views/AssetCache.h"
#include "game/destructible/ImpactHandler.h"
#include "game/destructible/PhysicsParticleView.h"
#include "game/destructible/RendererContainer.h"
#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/math/Quaternion.h"

namespace tessera {

void StackableObjectView::Setup(std::int32_t index) {
    _isCracked = false;
    engine::Random& random = sceneObject().host().random();
    const auto halfTurns = static_cast<float>(random.Range(0, 2));
    const float yaw = 180.0f * halfTurns + random.Range(-2.0f, 2.0f);
    transform().setRotation(math::Quaternion::Euler({0.0f, yaw, 0.0f}));
    _fields.Default->sceneObject().SetActive(true);
    _fields.Broken->sceneObject().SetActive(false);
    const float thickness = Thickness();
    const float center = _fields.Bounds.center.y;
    // Subtracting the centre allows for a box that is not centred on the object's origin. With
    // thickness 0.5, centre 0.25 and index 3 the origin lands at 1.5 and the box spans 1.5 to 2.0;
    // with centre 0 the origin would be at 1.75 for the same span.
    transform().setPosition({0.0f, thickness * static_cast<float>(index) - center + thickness * 0.5f, 0.0f});
    // Both looks take the same material index, so that the layer keeps its material when it
    // breaks. With differing counts both are left as they are.
    if (_fields.DefaultContainer->Size() == _fields.BrokenContainer->Size()) {
        _fields.DefaultContainer->SetMaterial(static_cast<std::size_t>(index));
        _fields.BrokenContainer->SetMaterial(static_cast<std::size_t>(index));
    }
}

void StackableObjectView::Crack(bool isFatal) {
    // Tested before the flag is set below; the other order would suppress the debris of the first
    // crack. The broken pieces are triggered on repeated cracks too.
    if (!_isCracked || isFatal) {
        ThrowDebris();
    }
    _isCracked = true;
    _fields.Default->sceneObject().SetActive(false);
    _fields.Broken->sceneObject().SetActive(true);
    for (ImpactHandler* piece : _fields.Broken->sceneObject().GetComponentsInChildren<ImpactHandler>()) {
        piece->Trigger();
    }
}

void StackableObjectView::ThrowDebris() {
    engine::Random& random = sceneObject().host().random();
    const math::Vector3 origin = transform().position();
    const float depth = Size().z;
    for (int i = 0; i < DebrisPieces; ++i) {
        // Spreads the pieces evenly along the depth, from -0.5 for the first to 0.5 for the last.
        // The same offset limits the upward speed: the end pieces get 0, and the middle ones
        // (offset about 0.056 either way) up to about 44 of the 50.
        const float offset = static_cast<float>(i) / static_cast<float>(DebrisPieces - 1) - 0.5f;
        engine::SceneObject* piece = Assets::Instantiate(_fields.DebrisTemplate, transform().parent());
        auto* debris = piece != nullptr ? piece->GetComponent<PhysicsParticleView>() : nullptr;
        if (debris == nullptr) {
            return;  // no debris template: the load was logged
        }
        const math::Vector3 position = origin + math::Vector3::forward() * (offset * depth);
        const math::Vector3 velocity =
            math::Vector3::up() * random.Range(0.0f, (1.0f - 2.0f * std::fabs(offset)) * DebrisMaxSpeed);
        const math::Vector3 scale = math::Vector3::one() * random.Range(0.1f, 0.3f);
        debris->Setup(position, scale, velocity, _fields.ParticleMaterial, _fields.ParticleMesh);
    }
}

}  // namespace tessera

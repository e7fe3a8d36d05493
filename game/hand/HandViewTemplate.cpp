/*
 * Registers the recipe that builds the hand's object under the asset name the level provider uses.
 * The callback receives an empty root, adds the physics parts to it and the effects to two child
 * objects, and finally adds a HandView that is given pointers to them all.
 */
#include "game/hand/HandViewTemplate.h"

#include "game/hand/HandView.h"
#include "game/levels/CustomLevelProvider.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TrailRenderer.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Rigidbody.h"

namespace tessera {
namespace {

constexpr math::Vector3 kHandSize{1.0f, 1.0f, 2.0f};
constexpr float kTrailSeconds = 0.3f;

}  // namespace

void RegisterHandView(engine::Resources& resources) {
    resources.Register(CustomLevelProvider::HandAsset, [](engine::SceneObject& root) {
        engine::Host& host = root.host();
        auto& collider = root.AddComponent<engine::BoxCollider>();
        collider.setSize(kHandSize);
        auto& body = root.AddComponent<physics::Rigidbody>();
        // HandView writes the body's position and rotation itself; a kinematic body is not moved
        // by gravity or forces, which would otherwise compete with those poses.
        body.setKinematic(true);
        auto& trail = host.CreateObject("Trail", &root.transform()).AddComponent<engine::TrailRenderer>();
        trail.setTime(kTrailSeconds);
        particles::ParticleSystem::Settings boost;
        boost.shape.type = particles::Shape::Type::Sphere;
        // The particles need an object of their own: HandView switches that object off until the
        // boost, and on the root this would switch off the whole hand. As a child it still follows
        // the hand's motion.
        auto& boostParticles = host.CreateObject("BoostParticles", &root.transform())
                                   .AddComponent<particles::ParticleSystem>(boost);
        // Comes last because the fields take the addresses of the components created above.
        root.AddComponent<HandView>(HandView::Fields{
            .Rigidbody = &body,
            .HandCollider = &collider,
            .Trail = &trail,
            .BoostParticleSystem = &boostParticles,
        });
    });
}

}  // namespace tessera

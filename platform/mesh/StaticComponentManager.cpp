/*
 * Carries an object's components over to the halves of its cut. The constructor copies what is
 * needed when the cut is requested, including the plane in local space, and Populate later writes
 * it to one half at a time without changing the stored state, so it can serve both halves.
 */
#include "platform/mesh/StaticComponentManager.h"

#include <algorithm>
#include <utility>

#include "platform/engine/BoxCollider.h"
#include "platform/mesh/MeshFilter.h"
#include "platform/mesh/MeshRenderer.h"
#include "platform/mesh/VectorOps.h"
#include "platform/physics/Rigidbody.h"

namespace mesh {
namespace {

using math::Vector3;

// The plane carried into the transform's space through three of its points, keeping its front
// side in front (a mirroring scale turns the points over). A zero scale gives an invalid plane.
Plane ToLocal(const engine::Transform& transform, const Plane& world) {
    // Points are carried over rather than the normal, because under uneven scale a normal moved
    // like a direction would no longer be perpendicular to the plane. With scale 2, the world
    // plane x = 4 gives a = (2, 0, 0) and so the local plane x = 2. With x scaled by -1, the cross
    // product still points to +x while `front` lies towards -x, so the normal is flipped.
    const Vector3 n = world.normal();
    const auto [u, v] = Tangents(n);
    const Vector3 origin = n * -world.distance();
    const Vector3 a = transform.InverseTransformPoint(origin);
    const Vector3 b = transform.InverseTransformPoint(origin + u);
    const Vector3 c = transform.InverseTransformPoint(origin + v);
    const Vector3 front = transform.InverseTransformPoint(origin + n);
    const Vector3 normal = Cross(b - a, c - a);
    return Plane(Dot(normal, front - a) < 0.0f ? -normal : normal, a);
}

}  // namespace

StaticComponentManager::StaticComponentManager(const engine::SceneObject& object, const Plane& worldPlane,
                                               const std::vector<engine::Collider*>& colliders)
    : localPlane_(worldPlane.isValid() ? ToLocal(object.transform(), worldPlane) : worldPlane),
      hasColliders_(!colliders.empty()),
      collidersEnabled_(std::any_of(colliders.begin(), colliders.end(),
                                    [](const engine::Collider* collider) { return collider->enabled(); })) {
    // A missing renderer or body leaves its member unset, and Populate then adds none to the
    // halves.
    if (const auto* filter = object.GetComponent<MeshFilter>()) {
        mesh_ = filter->mesh();
    }
    if (const auto* renderer = object.GetComponent<MeshRenderer>()) {
        hasRenderer_ = true;
        rendererEnabled_ = renderer->enabled();
        materials_ = renderer->materials();
    }
    if (const auto* body = object.GetComponent<physics::Rigidbody>()) {
        body_ = Body{body->enabled(), body->isKinematic(), body->mass(),     body->useGravity(),
                     body->drag(),    body->angularDrag(), body->velocity(), body->angularVelocity()};
    }
}

void StaticComponentManager::Populate(engine::SceneObject& half, Mesh part,
                                      const std::string& capMaterial) const {
    // Must be read before `part` is moved into the filter below.
    const math::Bounds bounds = part.bounds();
    std::vector<std::string> materials = materials_;
    // The cap is the last sub-mesh, so its material must land at that index. For a part with 3
    // sub-meshes the list is cut or padded with empty names to 2, then the cap's is added. The max
    // keeps a part without sub-meshes from turning -1 into a huge size.
    materials.resize(static_cast<std::size_t>(std::max(part.subMeshCount() - 1, 0)));
    materials.push_back(capMaterial);
    half.AddComponent<MeshFilter>().setMesh(std::make_shared<const Mesh>(std::move(part)));
    if (hasRenderer_) {
        auto& renderer = half.AddComponent<MeshRenderer>();
        renderer.setMaterials(std::move(materials));
        renderer.setEnabled(rendererEnabled_);
    }
    if (hasColliders_) {
        // Whatever the number and shape of the original colliders, a half gets one box fitted to
        // its own bounds, enabled if at least one of them was.
        auto& collider = half.AddComponent<engine::BoxCollider>();
        collider.setCenter(bounds.center);
        collider.setSize(bounds.size());
        collider.setEnabled(collidersEnabled_);
    }
    if (body_) {
        auto& body = half.AddComponent<physics::Rigidbody>();
        body.setKinematic(body_->kinematic);
        body.setMass(body_->mass);
        body.setUseGravity(body_->useGravity);
        body.setDrag(body_->drag);
        body.setAngularDrag(body_->angularDrag);
        // Velocities do not drive a kinematic body, so they are restored only for a dynamic one.
        if (!body_->kinematic) {
            body.setVelocity(body_->velocity);
            body.setAngularVelocity(body_->angularVelocity);
        }
        body.setEnabled(body_->enabled);
    }
}

}  // namespace mesh

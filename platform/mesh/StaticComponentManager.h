#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Collider.h"
#include "platform/engine/SceneObject.h"
#include "platform/mesh/Mesh.h"
#include "platform/mesh/Plane.h"

namespace mesh {

// Takes what a cut needs from an unanimated mesh object on the main thread (its mesh, the plane in
// the mesh's space, its renderer's look, its colliders and its rigid body) and later gives each half
// the components that carry them over.
class StaticComponentManager {
  public:
    // `worldPlane` in world space; `colliders` are the ones to carry over.
    StaticComponentManager(const engine::SceneObject& object, const Plane& worldPlane,
                           const std::vector<engine::Collider*>& colliders);

    // None when the object has no mesh filter or its filter no mesh.
    const std::shared_ptr<const Mesh>& mesh() const { return mesh_; }
    const Plane& localPlane() const { return localPlane_; }

    // Gives `half` a mesh filter with `part`, a mesh renderer with the object's materials (one per
    // sub-mesh, missing ones empty) and `capMaterial` for the cap, when there were colliders a box
    // collider around the part, and when the object had a rigid body one like it (motion, mass,
    // gravity, drags, switch and, for a dynamic body, velocities).
    void Populate(engine::SceneObject& half, Mesh part, const std::string& capMaterial) const;

  private:
    struct Body {
        bool enabled;
        bool kinematic;
        float mass;
        bool useGravity;
        float drag;
        float angularDrag;
        math::Vector3 velocity;
        math::Vector3 angularVelocity;
    };

    std::shared_ptr<const Mesh> mesh_;
    Plane localPlane_;
    bool hasRenderer_ = false;
    bool rendererEnabled_ = true;
    std::vector<std::string> materials_;
    bool hasColliders_ = false;
    bool collidersEnabled_ = true;
    std::optional<Body> body_;
};

}  // namespace mesh

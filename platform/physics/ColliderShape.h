#pragma once

#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/math/Vector.h"

namespace engine {
class BoxCollider;
class SceneObject;
}  // namespace engine

namespace physics {

// The collision shape of a body: the first enabled box collider of its object, scaled with the
// object, whose centre is the body's centre of mass. Without one it is an empty shape that
// touches nothing, centred on the object.
class ColliderShape {
  public:
    // Takes the object's collider and scale as they are now; true when the shape changed. Looks
    // for the collider again only after some collider changed, and reads the scale again only
    // after `transformChanges`, the change count of the object's transform, moved.
    bool Sync(const engine::SceneObject& object, std::uint64_t transformChanges);
    // The object's transform was placed anew without a change of scale, which moved its change
    // count from `from` to `to`.
    void ScaleKept(std::uint64_t from, std::uint64_t to);

    btCollisionShape& shape();
    // The diagonal of the local inertia tensor for `mass`; without a collider that of a unit cube.
    btVector3 Inertia(float mass);
    // The centre of mass in the object's space, scaled with it.
    const btVector3& centre() const { return centre_; }

  private:
    struct Box {
        const engine::BoxCollider* collider;
        math::Vector3 center;
        math::Vector3 size;
        friend bool operator==(const Box&, const Box&) = default;
    };

    void Rebuild();

    // The colliders' change count when it last looked for the collider; none before the first look.
    std::optional<std::uint64_t> colliderChanges_;
    // The transform's change count when the scale was last read; none before the first read.
    std::optional<std::uint64_t> transformChanges_;
    std::optional<Box> box_;
    math::Vector3 scale_ = math::Vector3::one();
    btEmptyShape empty_;
    std::unique_ptr<btBoxShape> shape_;
    btVector3 centre_{0.0f, 0.0f, 0.0f};
};

}  // namespace physics

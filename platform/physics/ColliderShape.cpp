#include "platform/physics/ColliderShape.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/BoxCollider.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/BulletMath.h"

namespace physics {
namespace {

using math::Vector3;

// The object's scale in world space, as the product of the scales of it and its parents.
Vector3 LossyScale(const engine::Transform& transform) {
    Vector3 scale = transform.localScale();
    for (const engine::Transform* parent = transform.parent(); parent != nullptr; parent = parent->parent()) {
        scale = Vector3::Scale(scale, parent->localScale());
    }
    return scale;
}

// The object's first enabled box collider, or null. Mostly the first box of all, which the object
// remembers.
const engine::BoxCollider* FirstEnabledBox(const engine::SceneObject& object) {
    const engine::BoxCollider* first = object.GetComponent<engine::BoxCollider>();
    if (first == nullptr || first->enabled()) {
        return first;
    }
    return object.FindComponent<engine::BoxCollider>(
        [](const engine::BoxCollider& box) { return box.enabled(); });
}

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

}  // namespace

btCollisionShape& ColliderShape::shape() {
    return shape_ ? static_cast<btCollisionShape&>(*shape_) : static_cast<btCollisionShape&>(empty_);
}

btVector3 ColliderShape::Inertia(float mass) {
    btVector3 inertia = btVector3(1.0f, 1.0f, 1.0f) * (mass / 6.0f);
    if (shape_) {
        shape_->calculateLocalInertia(mass, inertia);
    }
    return inertia;
}

bool ColliderShape::Sync(const engine::SceneObject& object, std::uint64_t transformChanges) {
    const bool collidersChanged = engine::Collider::changeCount() != colliderChanges_;
    if (!collidersChanged && transformChanges == transformChanges_) {
        return false;
    }
    std::optional<Box> box = box_;
    if (collidersChanged) {
        colliderChanges_ = engine::Collider::changeCount();
        box.reset();
        if (const engine::BoxCollider* collider = FirstEnabledBox(object)) {
            box = Box{collider, collider->center(), collider->size()};
        }
    }
    transformChanges_ = transformChanges;
    const Vector3 scale = LossyScale(object.transform());
    if (box == box_ && scale == scale_) {
        return false;
    }
    box_ = box;
    scale_ = scale;
    Rebuild();
    return true;
}

void ColliderShape::ScaleKept(std::uint64_t from, std::uint64_t to) {
    if (transformChanges_ == from) {
        transformChanges_ = to;
    }
}

void ColliderShape::Rebuild() {
    shape_.reset();
    centre_.setZero();
    if (!box_) {
        return;
    }
    const Vector3 half = Abs(Vector3::Scale(box_->size, scale_)) * 0.5f;
    shape_ = std::make_unique<btBoxShape>(ToBullet(half));
    // Bullet keeps the margin inside the box; a box thinner than twice the margin gets a smaller one.
    shape_->setMargin(std::min({shape_->getMargin(), half.x, half.y, half.z}));
    centre_ = ToBullet(Vector3::Scale(box_->center, scale_));
}

}  // namespace physics

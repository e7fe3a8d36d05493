/*
 * Places objects in a tree and works out their world values on demand. Reading a world value fills
 * caches from the parent chain down; changing a local value or the parent clears them here and
 * below. A transform with a known pose has ancestors with known poses, and every cache fill must
 * keep that true, or clearing would stop too early. Moving in the hierarchy passes the owning
 * pointer from one sibling list to another through Detach and Attach.
 */
#include "platform/engine/Transform.h"

#include <algorithm>

#include "platform/engine/Host.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"

namespace engine {

// Defined here because destroying the children needs the complete SceneObject, which the header
// only declares.
Transform::~Transform() = default;

math::Vector3 Transform::TransformPoint(math::Vector3 point) const { return ToWorld().Apply(point); }

math::Vector3 Transform::InverseTransformPoint(math::Vector3 point) const { return ToLocal().Apply(point); }

void Transform::setLocalPosition(math::Vector3 position) {
    localPosition_ = position;
    ForgetWorldPose();
}

void Transform::setLocalRotation(math::Quaternion rotation) {
    localRotation_ = rotation;
    ForgetWorldPose();
}

void Transform::setLocalScale(math::Vector3 scale) {
    localScale_ = scale;
    ForgetWorldPose();
}

math::Vector3 Transform::position() const { return WorldPose().position; }

math::Quaternion Transform::rotation() const { return WorldPose().rotation; }

const Transform::Pose& Transform::WorldPose() const {
    if (!worldPoseKnown_) {
        // Asking the parent for its point map and rotation also makes its pose known, and so on up
        // to the root. Under an unrotated parent at (10, 0, 0) with scale 2, a local position of
        // (1, 0, 0) becomes (12, 0, 0).
        worldPose_ = parent_
                         ? Pose{parent_->TransformPoint(localPosition_), parent_->rotation() * localRotation_}
                         : Pose{localPosition_, localRotation_};
        worldPoseKnown_ = true;
    }
    return worldPose_;
}

const math::AffineMap& Transform::ToWorld() const {
    if (!toWorld_) {
        (void)WorldPose();  // so that the next change above reaches this map
        const auto toParent = math::AffineMap::Placing(localPosition_, localRotation_, localScale_);
        // This transform's own placing applies first, then the parent's map.
        toWorld_ = parent_ ? parent_->ToWorld().After(toParent) : toParent;
    }
    return *toWorld_;
}

const math::AffineMap& Transform::ToLocal() const {
    if (!toLocal_) {
        (void)WorldPose();  // as in ToWorld
        const auto fromParent = math::AffineMap::Unplacing(localPosition_, localRotation_, localScale_);
        // The reverse order of ToWorld: world to parent space first, then the parent's space to
        // this one.
        toLocal_ = parent_ ? fromParent.After(parent_->ToLocal()) : fromParent;
    }
    return *toLocal_;
}

std::uint64_t Transform::changeCount() const {
    // Knowing its pose, and so its ancestors knowing theirs, makes sure that the next change above
    // reaches this transform.
    (void)WorldPose();
    return changes_;
}

void Transform::ForgetWorldPose() {
    // Counted before the early return, so a change made while the pose is already forgotten still
    // shows here.
    ++changes_;
    if (!worldPoseKnown_) {
        return;
    }
    worldPoseKnown_ = false;
    toWorld_.reset();
    toLocal_.reset();
    for (const auto& child : children_) {
        child->transform_.ForgetWorldPose();
    }
}

math::Vector3 Transform::LocalPositionFor(math::Vector3 position) const {
    return parent_ ? parent_->InverseTransformPoint(position) : position;
}

math::Quaternion Transform::LocalRotationFor(math::Quaternion rotation) const {
    // World rotation is parent * local, so the local one is the parent's inverse * world, in that
    // order.
    return parent_ ? parent_->rotation().inverse() * rotation : rotation;
}

void Transform::setPosition(math::Vector3 position) { setLocalPosition(LocalPositionFor(position)); }

void Transform::setRotation(math::Quaternion rotation) { setLocalRotation(LocalRotationFor(rotation)); }

void Transform::SetWorldPose(math::Vector3 position, math::Quaternion rotation) {
    // Both conversions depend only on the parent, so neither assignment affects the other and one
    // clearing afterwards serves both.
    localPosition_ = LocalPositionFor(position);
    localRotation_ = LocalRotationFor(rotation);
    ForgetWorldPose();
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) {
        return;
    }
    // Climbs from the new parent looking for this transform, which also catches parenting to
    // itself. A cycle would leave the objects owning each other and the walks up the parents
    // without an end.
    if (parent != nullptr && parent->IsChildOf(*this)) {
        object_.host().console().LogError("Cannot make '" + object_.name() +
                                          "' a child of itself or of its own child '" +
                                          parent->object_.name() + "'");
        return;
    }
    // The world pose and the scene are read before Detach clears the links they depend on.
    const math::Vector3 worldPosition = position();
    const math::Quaternion worldRotation = rotation();
    Scene& scene = parent != nullptr ? parent->object_.scene() : object_.scene();
    Attach(Detach(), parent, scene);
    if (worldPositionStays) {
        // Only position and rotation are restored. The local scale stays as it was, so the
        // object's size in the world can change under a scaled parent.
        setPosition(worldPosition);
        setRotation(worldRotation);
    }
    // Comes last, so that the new place and pose are settled when it runs.
    object_.host().lifecycle().SyncTree(object_);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        return nullptr;
    }
    return &children_[static_cast<std::size_t>(index)]->transform_;
}

// A linear search by address. Detach and SetSiblingIndex use the result as a position in the list,
// so the object must be in it.
int Transform::GetSiblingIndex() const {
    const Objects& list = siblings();
    const auto it =
        std::find_if(list.begin(), list.end(), [this](const auto& o) { return o.get() == &object_; });
    return static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    Objects& list = siblings();
    const auto from = list.begin() + GetSiblingIndex();
    const auto to = list.begin() + std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    // Shifts the siblings in between by one and keeps their order. In A B C D, moving A to 2 gives
    // B C A D, and moving D to 1 gives A D B C.
    if (from < to) {
        std::rotate(from, from + 1, to + 1);
    } else {
        std::rotate(to, from, from + 1);
    }
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(siblings().size()) - 1); }

// Needs a parent or a scene; between Detach and Attach there is neither.
Transform::Objects& Transform::siblings() const { return parent_ ? parent_->children_ : scene_->roots_; }

std::unique_ptr<SceneObject> Transform::Detach() {
    Objects& list = siblings();
    const auto it = list.begin() + GetSiblingIndex();
    // Ownership is taken out before the erase, which would otherwise destroy the object along with
    // this transform. The caller then holds the only owner.
    std::unique_ptr<SceneObject> self = std::move(*it);
    list.erase(it);
    parent_ = nullptr;
    scene_ = nullptr;
    return self;
}

void Transform::Attach(std::unique_ptr<SceneObject> object, Transform* parent, Scene& scene) {
    Transform& transform = object->transform_;
    // Drops values worked out under the old parent, for the whole subtree. A known pose kept under
    // a parent that has forgotten its own would miss later changes.
    transform.ForgetWorldPose();
    if (parent != nullptr) {
        transform.parent_ = parent;
        parent->children_.push_back(std::move(object));
    } else {
        transform.scene_ = &scene;
        scene.roots_.push_back(std::move(object));
    }
}

}  // namespace engine

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/math/AffineMap.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"

namespace engine {

class Scene;
class SceneObject;

// Position, rotation and scale of a scene object relative to its parent, and its place in the
// hierarchy. A transform owns its children; a root belongs to its scene, in the scene's root order.
class Transform {
  public:
    explicit Transform(SceneObject& object) : object_(object) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;
    ~Transform();

    SceneObject& sceneObject() const { return object_; }

    math::Vector3 localPosition() const { return localPosition_; }
    math::Quaternion localRotation() const { return localRotation_; }
    math::Vector3 localScale() const { return localScale_; }
    void setLocalPosition(math::Vector3 position);
    void setLocalRotation(math::Quaternion rotation);
    void setLocalScale(math::Vector3 scale);

    // World values, through every parent: each parent applies scale, then rotation, then position.
    // Position and rotation, and the maps of points to and from world space, are remembered until a
    // local value of this transform or of an ancestor changes, or the parent does.
    math::Vector3 position() const;
    math::Quaternion rotation() const;
    void setPosition(math::Vector3 position);
    void setRotation(math::Quaternion rotation);
    // Both at once, with the same local values as setPosition then setRotation.
    void SetWorldPose(math::Vector3 position, math::Quaternion rotation);
    // Grows whenever something that places this transform changes: a local value of it or of an
    // ancestor, or the parent of either. While it stays the same, so do the world values and the
    // local scales up the hierarchy.
    std::uint64_t changeCount() const;
    // A point from this transform's space to world space, and back (a zero scale maps to 0).
    math::Vector3 TransformPoint(math::Vector3 point) const;
    math::Vector3 InverseTransformPoint(math::Vector3 point) const;

    Transform* parent() const { return parent_; }
    // Moves this object under `parent` (or to the roots of its scene when null), as the last
    // sibling. With `worldPositionStays` the world position and rotation are kept, else the local
    // values. Activation callbacks follow the change. Parenting to itself or to one of its own
    // descendants is logged as an error and ignored.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    // Whether this is `ancestor` or lies below it.
    bool IsChildOf(const Transform& ancestor) const;

    int childCount() const { return static_cast<int>(children_.size()); }
    // Null when out of range.
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    // Clamped to the sibling range.
    void SetSiblingIndex(int index);
    void SetAsLastSibling();

  private:
    friend class Host;
    friend class Lifecycle;
    friend class SceneObject;
    using Objects = std::vector<std::unique_ptr<SceneObject>>;

    struct Pose {
        math::Vector3 position;
        math::Quaternion rotation;
    };

    const Pose& WorldPose() const;
    // The maps of points from this transform's space to world space and back.
    const math::AffineMap& ToWorld() const;
    const math::AffineMap& ToLocal() const;
    // The local values that put this transform at a world position or rotation under its parent.
    math::Vector3 LocalPositionFor(math::Vector3 position) const;
    math::Quaternion LocalRotationFor(math::Quaternion rotation) const;
    // Forgets the world pose and maps here and below, counting the change on each transform it
    // reaches. A transform that knows its pose has ancestors that know theirs, so the walk ends where
    // the poses are forgotten already: those were counted when they were forgotten.
    void ForgetWorldPose();
    Objects& siblings() const;
    std::unique_ptr<SceneObject> Detach();
    static void Attach(std::unique_ptr<SceneObject> object, Transform* parent, Scene& scene);

    SceneObject& object_;
    Transform* parent_ = nullptr;
    Scene* scene_ = nullptr;  // roots only
    Objects children_;
    math::Vector3 localPosition_;
    math::Quaternion localRotation_;
    math::Vector3 localScale_ = math::Vector3::one();
    mutable Pose worldPose_;
    mutable bool worldPoseKnown_ = false;
    // Known only while the world pose is, so that forgetting the pose forgets them.
    mutable std::optional<math::AffineMap> toWorld_;
    mutable std::optional<math::AffineMap> toLocal_;
    std::uint64_t changes_ = 0;
};

}  // namespace engine

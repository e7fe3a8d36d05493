#pragma once

#include "platform/math/Vector.h"
#include "platform/mesh/VectorOps.h"
#include "platform/render/Matrix4.h"

namespace engine {
class Camera;
}

namespace render {

// What a camera sees through a drawable of a given aspect: its clip-space matrix and its axes in
// world space. The camera looks along its transform's +z with +y up; its scale is ignored.
struct CameraView {
    static constexpr float kNearPlane = 0.3f;
    static constexpr float kFarPlane = 1000.0f;

    static CameraView Of(const engine::Camera& camera, float aspect);

    // Distance in front of the camera along its forward axis.
    float DepthOf(math::Vector3 world) const { return mesh::Dot(world - position, forward); }
    // The direction from a point towards the viewer (for an orthographic view, everywhere the same).
    math::Vector3 TowardsViewer(math::Vector3 world) const;
    // The point moved along its line of sight `distance` nearer the camera, but no nearer than the
    // near plane: it shows where it did. For a perspective view the move is a scaling about the
    // camera, so that points of one depth move together and keep their picture's size.
    math::Vector3 PulledTowardsViewer(math::Vector3 world, float distance) const;
    // Drawable pixels per world unit in the plane facing the camera through the point, for a
    // drawable `drawableHeight` pixels high; 0 for a point nearer than the near plane.
    float PixelsPerUnitAt(math::Vector3 world, int drawableHeight) const;

    Matrix4 viewProjection;
    math::Vector3 position;
    math::Vector3 right;
    math::Vector3 up;
    math::Vector3 forward;
    bool orthographic = false;
    // Half the height the view spans: in world units for an orthographic view, per unit of depth
    // for a perspective one.
    float halfHeight = 1.0f;
};

}  // namespace render

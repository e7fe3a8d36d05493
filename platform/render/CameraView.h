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

    Matrix4 viewProjection;
    math::Vector3 position;
    math::Vector3 right;
    math::Vector3 up;
    math::Vector3 forward;
    bool orthographic = false;
};

}  // namespace render

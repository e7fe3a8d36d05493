/*
 * Reads a camera's transform and lens once, in Of(), and keeps its axes, half height and
 * clip-space matrix for later questions about single points. The other methods work from those
 * stored values, so a view goes stale when its camera moves. Each of them treats the orthographic
 * case apart, since lines of sight are then parallel instead of meeting at the position.
 */
#include "platform/render/CameraView.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Camera.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace render {

CameraView CameraView::Of(const engine::Camera& camera, float aspect) {
    const engine::Transform& transform = camera.transform();
    CameraView view;
    view.position = transform.position();
    const math::Quaternion rotation = transform.rotation();
    view.right = rotation * math::Vector3::right();
    view.up = rotation * math::Vector3::up();
    view.forward = rotation * math::Vector3::forward();
    view.orthographic = camera.orthographic();
    constexpr float kHalfDegreesToRadians = 3.14159265358979f / 360.0f;
    view.halfHeight = view.orthographic ? camera.orthographicSize()
                                        : std::tan(camera.fieldOfView() * kHalfDegreesToRadians);

    // Into the camera's own axes, then z turned round: OpenGL's views look down −z.
    Matrix4 toCamera =
        Matrix4::TranslationRotationScale({}, rotation.inverse(), math::Vector3::one()) *
        Matrix4::TranslationRotationScale(-view.position, math::Quaternion::identity(), math::Vector3::one());
    // Negating the third row flips the z of the result: a point 5 units ahead goes from z = 5 to z
    // = -5, as both projections below expect.
    for (int column = 0; column < 4; ++column) {
        toCamera.at(2, column) = -toCamera.at(2, column);
    }
    const Matrix4 projection =
        view.orthographic ? Matrix4::Orthographic(camera.orthographicSize(), aspect, kNearPlane, kFarPlane)
                          : Matrix4::Perspective(camera.fieldOfView(), aspect, kNearPlane, kFarPlane);
    view.viewProjection = projection * toCamera;
    return view;
}

math::Vector3 CameraView::TowardsViewer(math::Vector3 world) const {
    return orthographic ? -forward : mesh::Normalized(position - world);
}

math::Vector3 CameraView::PulledTowardsViewer(math::Vector3 world, float distance) const {
    const float depth = DepthOf(world);
    // Limits the move to the room left before the near plane: at depth 1 a distance of 5 becomes
    // 0.7. A point already nearer than that plane gives a negative value and stays where it is.
    const float pulled = std::min(distance, depth - kNearPlane);
    if (!(pulled > 0.0f)) {
        return world;
    }
    if (orthographic) {
        return world - forward * pulled;
    }
    // At depth 10, a pull of 2 scales the offset from the camera by 0.8, which leaves depth 8.
    return position + (world - position) * ((depth - pulled) / depth);
}

float CameraView::PixelsPerUnitAt(math::Vector3 world, int drawableHeight) const {
    const float depth = DepthOf(world);
    // Written as a negation so that a NaN depth also yields 0; it also keeps a zero depth out of
    // the division.
    if (!(depth >= kNearPlane)) {
        return 0.0f;
    }
    // A perspective span grows with depth: halfHeight 0.5 at depth 10 covers 5 units each way, so
    // 1000 pixels give 100 per unit.
    const float halfSpan = orthographic ? halfHeight : halfHeight * depth;
    return 0.5f * static_cast<float>(drawableHeight) / halfSpan;
}

}  // namespace render

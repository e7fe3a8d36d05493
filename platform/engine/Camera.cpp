/*
 * Projects world points to screen pixels by way of camera space, using the host's current screen
 * size on each call.
 */
#include "platform/engine/Camera.h"

#include <cmath>

#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace engine {

float Camera::aspect() const {
    const Screen& screen = sceneObject().host().screen();
    // Avoids a division by zero.
    if (screen.width() == 0 || screen.height() == 0) {
        return 1.0f;
    }
    return static_cast<float>(screen.width()) / static_cast<float>(screen.height());
}

math::Vector3 Camera::WorldToScreenPoint(math::Vector3 world) const {
    const Transform& view = transform();
    // Undoing position and then rotation leaves z as the depth along the view axis.
    const math::Vector3 local = view.rotation().inverse() * (world - view.position());
    // Half the view's height at the point's depth (or everywhere, orthographic), in world units.
    constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;
    const float halfHeight =
        orthographic_ ? orthographicSize_ : local.z * std::tan(fieldOfView_ * 0.5f * kDegreesToRadians);
    const float halfWidth = halfHeight * aspect();
    const Screen& screen = sceneObject().host().screen();
    const auto width = static_cast<float>(screen.width());
    const auto height = static_cast<float>(screen.height());
    // Orthographic size 5 on a 200 by 100 screen gives half extents 10 and 5, so local (5, 0)
    // lands at pixel (150, 50).
    return {(local.x / halfWidth + 1.0f) * 0.5f * width, (local.y / halfHeight + 1.0f) * 0.5f * height,
            local.z};
}

}  // namespace engine

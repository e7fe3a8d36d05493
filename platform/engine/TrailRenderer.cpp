/*
 * Trims expired points from the front of a queue and, while emitting, adds new ones at the back.
 */
#include "platform/engine/TrailRenderer.h"

#include <algorithm>

#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"

namespace engine {

// The order of arguments matters: std::max returns its first when the comparison fails, so NaN
// becomes 0.
void TrailRenderer::setTime(float seconds) { time_ = std::max(0.0f, seconds); }

void TrailRenderer::setMinVertexDistance(float distance) { minVertexDistance_ = std::max(0.0f, distance); }

void TrailRenderer::Update() {
    const float now = sceneObject().host().time().time();
    // Oldest points come first, so the loop can stop at the first one young enough.
    while (!points_.empty() && now - points_.front().time > time_) {
        points_.pop_front();
    }
    if (!emitting_) {
        return;
    }
    const math::Vector3 position = transform().position();
    if (points_.empty() || math::Vector3::Distance(points_.back().position, position) >= minVertexDistance_) {
        points_.push_back({position, now});
    }
}

}  // namespace engine

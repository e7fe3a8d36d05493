#pragma once

#include <array>
#include <span>

#include "platform/math/Vector.h"
#include "platform/render/CameraView.h"
#include "platform/render/ColorBatch.h"
#include "platform/render/SceneLooks.h"

namespace particles {
struct Particle;
}

namespace render {

// A rectangle facing the camera, centred on `centre`, reaching `halfWidth` along the camera's
// right and `halfHeight` along its up: its bottom-left, bottom-right, top-right and top-left corners.
std::array<math::Vector3, 4> FacingCorners(math::Vector3 centre, float halfWidth, float halfHeight,
                                           const CameraView& view);

// Each particle as a square facing the camera, `look.size` wide, centred on it.
void AddParticles(ColorBatch& batch, std::span<const particles::Particle> particles, const ParticleLook& look,
                  const CameraView& view);

// A strip `look.width` wide through the points, oldest first, turned towards the camera.
void AddTrail(ColorBatch& batch, std::span<const math::Vector3> points, const TrailLook& look,
              const CameraView& view);

}  // namespace render

#pragma once

#include <span>

#include "platform/math/Vector.h"
#include "platform/render/CameraView.h"
#include "platform/render/ColorBatch.h"
#include "platform/render/SceneLooks.h"

namespace particles {
struct Particle;
}

namespace render {

// Each particle as a square facing the camera, `look.size` wide, centred on it.
void AddParticles(ColorBatch& batch, std::span<const particles::Particle> particles, const ParticleLook& look,
                  const CameraView& view);

// A strip `look.width` wide through the points, oldest first, turned towards the camera.
void AddTrail(ColorBatch& batch, std::span<const math::Vector3> points, const TrailLook& look,
              const CameraView& view);

}  // namespace render

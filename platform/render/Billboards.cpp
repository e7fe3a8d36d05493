/*
 * Turns particles and trails into quads that face the camera and appends them to the caller's
 * ColorBatch; nothing reaches the screen until that batch is drawn. Particles take their corners
 * from FacingCorners, while a trail works out its own sideways offset at each point and joins
 * neighbouring points with quads.
 */
#include "platform/render/Billboards.h"

#include <cstddef>

#include "platform/mesh/VectorOps.h"
#include "platform/particles/ParticleSystem.h"

namespace render {

std::array<math::Vector3, 4> FacingCorners(math::Vector3 centre, float halfWidth, float halfHeight,
                                           const CameraView& view) {
    const math::Vector3 right = view.right * halfWidth;
    const math::Vector3 up = view.up * halfHeight;
    return {centre - right - up, centre + right - up, centre + right + up, centre - right + up};
}

void AddParticles(ColorBatch& batch, std::span<const particles::Particle> particles, const ParticleLook& look,
                  const CameraView& view) {
    const float half = look.size * 0.5f;
    for (const particles::Particle& particle : particles) {
        const auto [a, b, c, d] = FacingCorners(particle.position, half, half, view);
        batch.AddQuad(a, b, c, d, look.color);
    }
}

void AddTrail(ColorBatch& batch, std::span<const math::Vector3> points, const TrailLook& look,
              const CameraView& view) {
    // A single point has no direction of travel, and for an empty span edge(0) would read past its
    // end.
    if (points.size() < 2) {
        return;
    }
    // Each point's offset to the strip's edge: across its direction of travel, in the plane facing
    // the viewer.
    const auto edge = [&](std::size_t i) {
        // The neighbours on both sides give the direction, clamped at the ends: of three points,
        // the first uses 1 - 0, the middle 2 - 0 and the last 2 - 1.
        const math::Vector3 along = points[i + 1 < points.size() ? i + 1 : i] - points[i > 0 ? i - 1 : i];
        return mesh::Normalized(mesh::Cross(along, view.TowardsViewer(points[i]))) * (look.width * 0.5f);
    };
    math::Vector3 previousEdge = edge(0);
    for (std::size_t i = 1; i < points.size(); ++i) {
        const math::Vector3 nextEdge = edge(i);
        batch.AddQuad(points[i - 1] - previousEdge, points[i - 1] + previousEdge, points[i] + nextEdge,
                      points[i] - nextEdge, look.color);
        // The next quad starts on the very edge this one ended on, so the strip has no gap at a
        // bend.
        previousEdge = nextEdge;
    }
}

}  // namespace render

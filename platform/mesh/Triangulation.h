#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace mesh {

struct Point2 {
    double x = 0.0;
    double y = 0.0;
};

using Loop = std::vector<std::uint32_t>;
using Triangle = std::array<std::uint32_t, 3>;

// Triangulates the polygons bounded by closed loops of point indices: a loop running
// counter-clockwise bounds a region, one running clockwise is a hole of the smallest region that
// holds it, and a loop without area is ignored. The triangles run counter-clockwise and use only
// the loops' points, every loop edge exactly once (ear clipping, holes joined to their region by
// a two-way bridge first). Degenerate input still gives a triangulation that uses every edge
// once, though it may then overlap itself.
std::vector<Triangle> TriangulateLoops(std::span<const Point2> points, std::span<const Loop> loops);

}  // namespace mesh

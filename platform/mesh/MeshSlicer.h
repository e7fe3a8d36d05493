#pragma once

#include <optional>

#include "platform/mesh/Mesh.h"
#include "platform/mesh/Plane.h"

namespace mesh {

// The two parts of a cut mesh. Each keeps the sub-meshes of the original, in order, and has one
// more, last, for the cap that closes the cut.
struct MeshSlice {
    Mesh negative;
    Mesh positive;
    friend bool operator==(const MeshSlice& a, const MeshSlice& b) = default;
};

// Cuts `mesh` along `plane` (both in the mesh's space) into the part on the plane's negative side
// and the part on its positive side. Vertices closer to the plane than 1e-5 times the mesh's
// largest coordinate count as on it; equal positions always fall on the same side. Triangles
// crossing the plane are split, with positions, normals and texture coordinates interpolated
// along the cut edges; a triangle lying in the plane goes to the part its front faces away from.
// The loops the cut leaves open are closed by a flat cap on each part (a loop inside another is a
// hole of it), facing out of the part, with texture coordinates measured in the plane in mesh
// units. A closed mesh gives two closed parts.
//
// Nothing when the plane does not cut the mesh in two (no triangle corner lies beyond it on one
// side or the other: the plane misses or only touches the mesh) or the plane is not valid. The
// result depends only on the input.
std::optional<MeshSlice> SliceMesh(const Mesh& mesh, const Plane& plane);

}  // namespace mesh

/*
 * Builds box and cylinder meshes by walking each surface in a fixed order, adding vertices to a
 * MeshBuilder and then joining them by index arithmetic. Each face has its own vertices so that
 * normals and texture coordinates can break at edges, while positions there come from matching
 * expressions and stay bit-identical. The index formulas depend on the exact order in which the
 * loops add vertices, so the two must change together. Corners are listed counter-clockwise as
 * seen from outside.
 */
#include "platform/mesh/Primitives.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/mesh/MeshBuilder.h"

namespace mesh::primitives {
namespace {

using math::Vector2;
using math::Vector3;

// Both bounds are allowed. Callers check before casting to unsigned, where -1 would become a huge
// count, and before dividing by the value, which must not be 0.
void RequireRange(const char* what, int value, int min, int max) {
    if (value < min || value > max) {
        throw std::invalid_argument(std::string(what) + " must be from " + std::to_string(min) + " to " +
                                    std::to_string(max) + ", not " + std::to_string(value));
    }
}

// Returns a reference so that a component can be written as well as read. Any index other than 0
// or 1 selects z.
float& Axis(Vector3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

// One face of a box: outward along `axis` (sign `side`), spanned by the two other axes u and v
// taken in the order that makes u × v point outwards.
void AddBoxFace(MeshBuilder& builder, Vector3 half, int axis, float side, int subdivisions) {
    int u = (axis + 1) % 3;
    int v = (axis + 2) % 3;
    // For axis 0, u × v is y × z = +x; swapping gives z × y = -x, which turns both the grid and
    // its winding outwards on the negative side.
    if (side < 0.0f) {
        std::swap(u, v);
    }
    Vector3 normal;
    Axis(normal, axis) = side;
    const auto n = static_cast<std::uint32_t>(subdivisions);
    // Runs from -half to +half: with half 1 and n 2, steps 0, 1 and 2 give -1, 0 and 1. The end
    // steps are exact, so they equal the fixed coordinate of the neighbouring face.
    const auto coordinate = [&](int along, std::uint32_t step) {
        // The same expression on every face, so shared edges get identical values.
        return Axis(half, along) * (2.0f * static_cast<float>(step) / static_cast<float>(n) - 1.0f);
    };
    const std::uint32_t first = builder.vertexCount();
    for (std::uint32_t j = 0; j <= n; ++j) {
        for (std::uint32_t i = 0; i <= n; ++i) {
            Vector3 position;
            Axis(position, axis) = Axis(half, axis) * side;
            Axis(position, u) = coordinate(u, i);
            Axis(position, v) = coordinate(v, j);
            const Vector2 uv{static_cast<float>(i) / static_cast<float>(n),
                             static_cast<float>(j) / static_cast<float>(n)};
            builder.AddVertex({position, normal, uv});
        }
    }
    // Rows hold n + 1 vertices, so with n = 2, at(1, 2) is first + 7.
    const auto at = [&](std::uint32_t i, std::uint32_t j) { return first + j * (n + 1) + i; };
    for (std::uint32_t j = 0; j < n; ++j) {
        for (std::uint32_t i = 0; i < n; ++i) {
            builder.AddQuad(at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
        }
    }
}

}  // namespace

Mesh Box(Vector3 size, int subdivisions) {
    RequireRange("box subdivisions", subdivisions, 1, kMaxSubdivisions);
    MeshBuilder builder;
    const Vector3 half = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        AddBoxFace(builder, half, axis, 1.0f, subdivisions);
        AddBoxFace(builder, half, axis, -1.0f, subdivisions);
    }
    return std::move(builder).Build();
}

Mesh Cylinder(float radius, float height, int segments) {
    RequireRange("cylinder segments", segments, 3, kMaxSegments);
    MeshBuilder builder;
    const float top = height * 0.5f;
    const float bottom = -top;
    const auto count = static_cast<std::uint32_t>(segments);
    // Directions by segment number, the last one repeating the first exactly.
    const auto direction = [&](std::uint32_t s) {
        // The modulo brings the last step back to angle 0; the sine of a rounded 2π would not be
        // exactly 0 and would leave a crack at the seam.
        const double angle =
            2.0 * std::numbers::pi * static_cast<double>(s % count) / static_cast<double>(count);
        return Vector3{static_cast<float>(std::cos(angle)), 0.0f, static_cast<float>(std::sin(angle))};
    };
    const std::uint32_t side = builder.vertexCount();
    // Goes one past the last segment because the seam needs two sets of vertices, one with u = 0
    // and one with u = 1.
    for (std::uint32_t s = 0; s <= count; ++s) {
        const Vector3 out = direction(s);
        const float u = static_cast<float>(s) / static_cast<float>(count);
        const Vector3 rim = out * radius;
        builder.AddVertex({rim + Vector3{0, bottom, 0}, out, {u, 0.0f}});
        builder.AddVertex({rim + Vector3{0, top, 0}, out, {u, 1.0f}});
    }
    for (std::uint32_t s = 0; s < count; ++s) {
        // Bottom vertices have even offsets and top ones odd. With 3 segments the last quad is 4,
        // 5, 7, 6, ending on the repeated seam pair.
        const std::uint32_t b0 = side + 2 * s;
        builder.AddQuad(b0, b0 + 1, b0 + 3, b0 + 2);
    }
    for (const float y : {top, bottom}) {
        const Vector3 normal{0.0f, y == top ? 1.0f : -1.0f, 0.0f};
        const std::uint32_t centre = builder.AddVertex({{0.0f, y, 0.0f}, normal, {0.5f, 0.5f}});
        for (std::uint32_t s = 0; s < count; ++s) {
            const Vector3 out = direction(s);
            builder.AddVertex(
                {out * radius + Vector3{0, y, 0}, normal, {0.5f + out.x * 0.5f, 0.5f + out.z * 0.5f}});
        }
        for (std::uint32_t s = 0; s < count; ++s) {
            const std::uint32_t a = centre + 1 + s;
            // The caps have no seam in their texture coordinates, so the last triangle wraps to
            // the first rim vertex: with 4 segments, s = 3 joins centre + 4 to centre + 1.
            const std::uint32_t b = centre + 1 + (s + 1) % count;
            // Angles run from x towards z, and z × x = +y, so the top needs the later rim vertex
            // first and the bottom the reverse.
            if (y == top) {
                builder.AddTriangle(centre, b, a);
            } else {
                builder.AddTriangle(centre, a, b);
            }
        }
    }
    return std::move(builder).Build();
}

}  // namespace mesh::primitives

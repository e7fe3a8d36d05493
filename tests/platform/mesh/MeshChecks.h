#pragma once

#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

#include "platform/mesh/Mesh.h"
#include "platform/mesh/MeshBuilder.h"
#include "platform/mesh/VectorOps.h"

// Measures and shapes for mesh tests.
namespace mesh::testing {

using math::Vector3;

inline double TripleProduct(Vector3 a, Vector3 b, Vector3 c) {
    const Vector3 bc = Cross(b, c);
    return static_cast<double>(a.x) * bc.x + static_cast<double>(a.y) * bc.y +
           static_cast<double>(a.z) * bc.z;
}

inline double Volume(const Mesh& mesh) {
    double sixTimes = 0.0;
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const auto indices = mesh.triangles(s);
        for (std::size_t i = 0; i < indices.size(); i += 3) {
            sixTimes +=
                TripleProduct(mesh.vertices()[indices[i]].position, mesh.vertices()[indices[i + 1]].position,
                              mesh.vertices()[indices[i + 2]].position);
        }
    }
    return sixTimes / 6.0;
}

inline double Area(const Mesh& mesh, int subMesh) {
    double twice = 0.0;
    const auto indices = mesh.triangles(subMesh);
    for (std::size_t i = 0; i < indices.size(); i += 3) {
        const Vector3 a = mesh.vertices()[indices[i]].position;
        twice +=
            Cross(mesh.vertices()[indices[i + 1]].position - a, mesh.vertices()[indices[i + 2]].position - a)
                .magnitude();
    }
    return twice / 2.0;
}

// Empty when every edge, with vertices welded by position, belongs to exactly two triangles that
// run along it in opposite directions; else the first fault found.
inline std::string ClosureFault(const Mesh& mesh) {
    using Position = std::tuple<float, float, float>;
    std::map<Position, int> ids;
    const auto id = [&](std::uint32_t index) {
        const Vector3 p = mesh.vertices()[index].position;
        return ids.try_emplace({p.x + 0.0f, p.y + 0.0f, p.z + 0.0f}, static_cast<int>(ids.size()))
            .first->second;
    };
    std::map<std::pair<int, int>, int> directed;
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const auto indices = mesh.triangles(s);
        for (std::size_t i = 0; i < indices.size(); i += 3) {
            const int corners[3] = {id(indices[i]), id(indices[i + 1]), id(indices[i + 2])};
            for (int k = 0; k < 3; ++k) {
                const int a = corners[k];
                const int b = corners[(k + 1) % 3];
                if (a == b) {
                    return "a triangle of sub-mesh " + std::to_string(s) + " repeats a corner";
                }
                ++directed[{a, b}];
            }
        }
    }
    for (const auto& [edge, count] : directed) {
        const auto reverse = directed.find({edge.second, edge.first});
        if (count != 1 || reverse == directed.end() || reverse->second != 1) {
            return "edge " + std::to_string(edge.first) + "-" + std::to_string(edge.second) + " runs " +
                   std::to_string(count) + " time(s) one way and " +
                   std::to_string(reverse == directed.end() ? 0 : reverse->second) + " the other";
        }
    }
    return "";
}

// The side walls of a prism along z, from 0 to `depth`, over an outline in the xy plane
// (counter-clockwise); the caller adds the end faces.
inline void AddWalls(MeshBuilder& builder, const std::vector<math::Vector2>& outline, float depth) {
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const math::Vector2 a = outline[i];
        const math::Vector2 b = outline[(i + 1) % outline.size()];
        const Vector3 normal = Normalized({b.y - a.y, a.x - b.x, 0.0f});
        builder.AddQuad(builder.AddVertex({{a.x, a.y, 0.0f}, normal, {0, 0}}),
                        builder.AddVertex({{b.x, b.y, 0.0f}, normal, {1, 0}}),
                        builder.AddVertex({{b.x, b.y, depth}, normal, {1, 1}}),
                        builder.AddVertex({{a.x, a.y, depth}, normal, {0, 1}}));
    }
}

// One quad of both end faces of a prism along z: `quad` runs counter-clockwise in xy; its copy at
// z = 0 faces −z and its copy at z = depth faces +z.
inline void AddEnds(MeshBuilder& builder, const std::vector<math::Vector2>& quad, float depth) {
    for (const float z : {0.0f, depth}) {
        const Vector3 normal{0, 0, z == 0.0f ? -1.0f : 1.0f};
        std::uint32_t corners[4];
        for (std::size_t k = 0; k < 4; ++k) {
            corners[k] = builder.AddVertex({{quad[k].x, quad[k].y, z}, normal, quad[k]});
        }
        if (z == 0.0f) {
            builder.AddQuad(corners[0], corners[3], corners[2], corners[1]);
        } else {
            builder.AddQuad(corners[0], corners[1], corners[2], corners[3]);
        }
    }
}

// An L: 2 × 1 at the bottom and 1 × 1 on its left half above, 1 deep.
inline Mesh LShape() {
    MeshBuilder builder;
    AddWalls(builder, {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}, {0, 1}}, 1.0f);
    AddEnds(builder, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1.0f);
    AddEnds(builder, {{1, 0}, {2, 0}, {2, 1}, {1, 1}}, 1.0f);
    AddEnds(builder, {{0, 1}, {1, 1}, {1, 2}, {0, 2}}, 1.0f);
    return std::move(builder).Build();
}

// Counter-clockwise.
inline std::vector<math::Vector2> Circle(float radius, int segments) {
    std::vector<math::Vector2> points;
    for (int s = 0; s < segments; ++s) {
        const double angle = 2.0 * std::numbers::pi * s / segments;
        points.push_back(
            {radius * static_cast<float>(std::cos(angle)), radius * static_cast<float>(std::sin(angle))});
    }
    return points;
}

// A flat ring around the z axis, from radius `inner` to `outer`, 1 deep.
inline Mesh Ring(float outer, float inner, int segments) {
    MeshBuilder builder;
    const std::vector<math::Vector2> rim = Circle(outer, segments);
    const std::vector<math::Vector2> hole = Circle(inner, segments);
    AddWalls(builder, rim, 1.0f);
    AddWalls(builder, {hole.rbegin(), hole.rend()}, 1.0f);
    for (std::size_t k = 0; k < hole.size(); ++k) {
        const std::size_t next = (k + 1) % hole.size();
        AddEnds(builder, {hole[k], rim[k], rim[next], hole[next]}, 1.0f);
    }
    return std::move(builder).Build();
}

}  // namespace mesh::testing

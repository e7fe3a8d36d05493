#include "platform/mesh/MeshSlicer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/mesh/Triangulation.h"
#include "platform/mesh/VectorOps.h"

namespace mesh {
namespace {

using math::Vector2;
using math::Vector3;

// Distances to the plane up to this fraction of the mesh's largest coordinate count as zero.
constexpr double kRelativeEpsilon = 1e-5;
constexpr std::int32_t kNone = -1;

enum class Side : std::int8_t { Negative = -1, On = 0, Positive = 1 };

constexpr std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
    return (static_cast<std::uint64_t>(a) << 32U) | b;
}

// The bits of a position; adding +0 first turns −0 into +0, so both zeros are one position.
struct PositionKey {
    std::uint32_t x;
    std::uint32_t y;
    std::uint32_t z;

    explicit PositionKey(Vector3 p)
        : x(std::bit_cast<std::uint32_t>(p.x + 0.0f)),
          y(std::bit_cast<std::uint32_t>(p.y + 0.0f)),
          z(std::bit_cast<std::uint32_t>(p.z + 0.0f)) {}
    friend constexpr auto operator<=>(const PositionKey&, const PositionKey&) = default;
};

// A point of the cut: where the edge between two positions crosses the plane, or a position on
// the plane (both ends the same).
struct PointKey {
    PositionKey from;
    PositionKey to;
    friend constexpr bool operator==(const PointKey&, const PointKey&) = default;
};

struct PointKeyHash {
    std::size_t operator()(const PointKey& k) const {
        std::uint64_t h = 0;
        for (const std::uint32_t word : {k.from.x, k.from.y, k.from.z, k.to.x, k.to.y, k.to.z}) {
            h = (h ^ word) * 0x100000001b3ULL;
        }
        h ^= h >> 33U;
        h *= 0xff51afd7ed558ccdULL;
        h ^= h >> 33U;
        return static_cast<std::size_t>(h);
    }
};

// A corner of a triangle in one part: its vertex there, and the cut point it stands on (kNone off
// the plane).
struct Corner {
    std::uint32_t vertex;
    std::int32_t point;
};

// One part being built: the source vertices it keeps, new vertices, and its index lists.
class Part {
  public:
    explicit Part(const Mesh& source)
        : kept_(source.vertices().size(), kNone),
          subMeshes_(static_cast<std::size_t>(source.subMeshCount()) + 1) {}

    // Room for the whole source and for what `touching` triangles at the plane can add (each at
    // most two cut vertices, two more triangles and three cap points), so that growing never
    // copies.
    void Reserve(const Mesh& source, std::size_t touching) {
        vertices_.reserve(source.vertices().size() + 5 * touching);
        for (int s = 0; s < source.subMeshCount(); ++s) {
            subMeshes_[static_cast<std::size_t>(s)].reserve(source.triangles(s).size() + 6 * touching);
        }
        subMeshes_.back().reserve(9 * touching);
    }

    std::uint32_t Keep(std::uint32_t source, const Vertex& vertex) {
        std::int32_t& kept = kept_[source];
        if (kept == kNone) {
            kept = static_cast<std::int32_t>(Add(vertex));
        }
        return static_cast<std::uint32_t>(kept);
    }
    std::uint32_t Add(const Vertex& vertex) {
        vertices_.push_back(vertex);
        return static_cast<std::uint32_t>(vertices_.size() - 1);
    }
    void AddTriangle(std::size_t subMesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        subMeshes_[subMesh].insert(subMeshes_[subMesh].end(), {a, b, c});
    }
    Mesh Build() && { return Mesh(std::move(vertices_), std::move(subMeshes_)); }

  private:
    std::vector<std::int32_t> kept_;
    std::vector<Vertex> vertices_;
    std::vector<IndexList> subMeshes_;
};

using Edge = std::pair<std::uint32_t, std::uint32_t>;

// Counter-clockwise angle from direction b to direction d, in [0, 2π).
double AngleFrom(Point2 b, Point2 d) {
    const double angle = std::atan2(b.x * d.y - b.y * d.x, b.x * d.x + b.y * d.y);
    return angle < 0.0 ? angle + 2.0 * std::numbers::pi : angle;
}

// Directed edges between cut points, grouped by the point they leave (in the order given), where
// each edge cancels against one running the other way: what is left bounds the cut.
class OpenEdges {
  public:
    OpenEdges(std::size_t pointCount, const std::vector<Edge>& edges)
        : first_(pointCount + 1, 0), to_(edges.size()), open_(edges.size(), 1) {
        for (const auto& [from, to] : edges) {
            ++first_[from + 1];
        }
        for (std::size_t p = 0; p < pointCount; ++p) {
            first_[p + 1] += first_[p];
        }
        std::vector<std::uint32_t> fill(first_.begin(), first_.end() - 1);
        for (const auto& [from, to] : edges) {
            to_[fill[from]++] = to;
        }
        for (std::uint32_t u = 0; u < pointCount; ++u) {
            for (std::uint32_t e = first_[u]; e < first_[u + 1]; ++e) {
                if (open_[e] == 0) {
                    continue;
                }
                const std::uint32_t v = to_[e];
                for (std::uint32_t f = first_[v]; f < first_[v + 1]; ++f) {
                    if (open_[f] != 0 && to_[f] == u) {
                        open_[e] = 0;
                        open_[f] = 0;
                        break;
                    }
                }
            }
        }
    }

    // Chains the open edges into closed loops. Where several loops meet in one point, a loop
    // arriving there turns as far left as it can, which keeps touching loops apart. Chains that do
    // not close are dropped.
    std::vector<Loop> ChainLoops(std::span<const Point2> points) {
        std::vector<Loop> loops;
        for (std::uint32_t start = 0; start + 1 < first_.size(); ++start) {
            for (std::uint32_t e = first_[start]; e < first_[start + 1]; ++e) {
                if (open_[e] == 0) {
                    continue;
                }
                open_[e] = 0;
                Loop loop{start};
                std::uint32_t from = start;
                std::uint32_t at = to_[e];
                bool closed = at == start;
                while (!closed) {
                    loop.push_back(at);
                    const std::optional<std::uint32_t> next = LeftmostOpen(points, from, at);
                    if (!next) {
                        break;
                    }
                    open_[*next] = 0;
                    from = at;
                    at = to_[*next];
                    closed = at == start;
                }
                if (closed && loop.size() >= 3) {
                    loops.push_back(std::move(loop));
                }
            }
        }
        return loops;
    }

  private:
    std::optional<std::uint32_t> LeftmostOpen(std::span<const Point2> points, std::uint32_t from,
                                              std::uint32_t at) const {
        std::optional<std::uint32_t> best;
        double bestAngle = -1.0;
        const Point2 back{points[from].x - points[at].x, points[from].y - points[at].y};
        for (std::uint32_t e = first_[at]; e < first_[at + 1]; ++e) {
            if (open_[e] == 0) {
                continue;
            }
            const Point2 out{points[to_[e]].x - points[at].x, points[to_[e]].y - points[at].y};
            const double angle = AngleFrom(back, out);
            if (angle > bestAngle) {
                best = e;
                bestAngle = angle;
            }
        }
        return best;
    }

    std::vector<std::uint32_t> first_;  // edges leaving point p: first_[p] up to first_[p + 1]
    std::vector<std::uint32_t> to_;
    std::vector<char> open_;
};

class Cutter {
  public:
    Cutter(const Mesh& mesh, const Plane& plane)
        : mesh_(mesh), plane_(plane), source_(mesh.vertices()), negative_(mesh), positive_(mesh) {}

    std::optional<MeshSlice> Run() {
        if (!plane_.isValid() || mesh_.empty() || !Classify()) {
            return std::nullopt;
        }
        for (int s = 0; s < mesh_.subMeshCount(); ++s) {
            const std::span<const std::uint32_t> indices = mesh_.triangles(s);
            for (std::size_t i = 0; i < indices.size(); i += 3) {
                Cut(static_cast<std::size_t>(s), {indices[i], indices[i + 1], indices[i + 2]});
            }
        }
        Cap();
        return MeshSlice{std::move(negative_).Build(), std::move(positive_).Build()};
    }

  private:
    struct Crossing {
        Corner negative;
        Corner positive;
    };

    // Sides of every vertex; whether some triangle corner lies beyond the plane on each side.
    bool Classify() {
        const math::Bounds bounds = mesh_.bounds();
        const Vector3 min = bounds.min();
        const Vector3 max = bounds.max();
        const double scale = std::max({std::fabs(min.x), std::fabs(min.y), std::fabs(min.z), std::fabs(max.x),
                                       std::fabs(max.y), std::fabs(max.z)});
        const double epsilon = kRelativeEpsilon * scale;
        const Vector3 n = plane_.normal();
        distance_.resize(source_.size());
        side_.resize(source_.size());
        for (std::size_t i = 0; i < source_.size(); ++i) {
            const Vector3 p = source_[i].position;
            const double d = static_cast<double>(n.x) * p.x + static_cast<double>(n.y) * p.y +
                             static_cast<double>(n.z) * p.z + plane_.distance();
            distance_[i] = d;
            side_[i] = d > epsilon ? Side::Positive : d < -epsilon ? Side::Negative : Side::On;
        }
        bool negative = false;
        bool positive = false;
        std::size_t touching = 0;
        for (int s = 0; s < mesh_.subMeshCount(); ++s) {
            const std::span<const std::uint32_t> indices = mesh_.triangles(s);
            for (std::size_t i = 0; i < indices.size(); i += 3) {
                const auto [low, high] =
                    std::minmax({side_[indices[i]], side_[indices[i + 1]], side_[indices[i + 2]]});
                negative = negative || low == Side::Negative;
                positive = positive || high == Side::Positive;
                touching += low != high || low == Side::On ? 1 : 0;
            }
        }
        if (!negative || !positive) {
            return false;
        }
        // Room for the cut points of the triangles at the plane, so that nothing grows.
        pointIds_.reserve(2 * touching);
        crossings_.reserve(2 * touching);
        negative_.Reserve(mesh_, touching);
        positive_.Reserve(mesh_, touching);
        return true;
    }

    void Cut(std::size_t subMesh, std::array<std::uint32_t, 3> triangle) {
        std::array<Side, 3> sides{};
        bool negative = false;
        bool positive = false;
        for (std::size_t k = 0; k < 3; ++k) {
            sides[k] = side_[triangle[k]];
            negative = negative || sides[k] == Side::Negative;
            positive = positive || sides[k] == Side::Positive;
        }
        if (!negative || !positive) {
            const Side side = negative ? Side::Negative : positive ? Side::Positive : InPlaneSide(triangle);
            Emit(side, subMesh, CornerOf(side, triangle[0]), CornerOf(side, triangle[1]),
                 CornerOf(side, triangle[2]));
            return;
        }
        // Turn the triangle so that its first corner is the one on the plane, or else the one
        // alone on its side.
        std::size_t k = 0;
        const auto on = std::find(sides.begin(), sides.end(), Side::On);
        if (on != sides.end()) {
            k = static_cast<std::size_t>(on - sides.begin());
        } else {
            while (sides[k] == sides[(k + 1) % 3] || sides[k] == sides[(k + 2) % 3]) {
                ++k;
            }
        }
        const std::uint32_t a = triangle[k];
        const std::uint32_t b = triangle[(k + 1) % 3];
        const std::uint32_t c = triangle[(k + 2) % 3];
        const Side sideB = side_[b];
        const Side sideC = side_[c];
        if (side_[a] == Side::On) {
            const Crossing x = CrossingOf(b, c);
            Emit(sideB, subMesh, CornerOf(sideB, a), CornerOf(sideB, b), On(sideB, x));
            Emit(sideC, subMesh, CornerOf(sideC, a), On(sideC, x), CornerOf(sideC, c));
            return;
        }
        const Side sideA = side_[a];
        const Crossing x = CrossingOf(a, b);
        const Crossing y = CrossingOf(a, c);
        Emit(sideA, subMesh, CornerOf(sideA, a), On(sideA, x), On(sideA, y));
        Emit(sideB, subMesh, On(sideB, x), CornerOf(sideB, b), CornerOf(sideB, c));
        Emit(sideB, subMesh, On(sideB, x), CornerOf(sideB, c), On(sideB, y));
    }

    // A triangle in the plane closes the part behind its front.
    Side InPlaneSide(const std::array<std::uint32_t, 3>& triangle) const {
        const Vector3 a = source_[triangle[0]].position;
        const Vector3 face = Cross(source_[triangle[1]].position - a, source_[triangle[2]].position - a);
        return Dot(face, plane_.normal()) >= 0.0f ? Side::Negative : Side::Positive;
    }

    Part& PartOf(Side side) { return side == Side::Negative ? negative_ : positive_; }
    static Corner On(Side side, const Crossing& crossing) {
        return side == Side::Negative ? crossing.negative : crossing.positive;
    }

    Corner CornerOf(Side side, std::uint32_t source) {
        const Vector3 position = source_[source].position;
        const std::int32_t point = side_[source] == Side::On
                                       ? PointAt({PositionKey(position), PositionKey(position)}, position)
                                       : kNone;
        return {PartOf(side).Keep(source, source_[source]), point};
    }

    // The new vertex where edge a b crosses the plane, in both parts. It is computed from the
    // edge's ends in the order of their positions, so every triangle sharing the edge gets the
    // same point.
    Crossing CrossingOf(std::uint32_t a, std::uint32_t b) {
        const auto [it, added] = crossings_.try_emplace(PairKey(std::min(a, b), std::max(a, b)));
        if (!added) {
            return it->second;
        }
        PositionKey keyFrom(source_[a].position);
        PositionKey keyTo(source_[b].position);
        if (keyTo < keyFrom) {
            std::swap(a, b);
            std::swap(keyFrom, keyTo);
        }
        const Vertex& from = source_[a];
        const Vertex& to = source_[b];
        const auto t = static_cast<float>(distance_[a] / (distance_[a] - distance_[b]));
        const Vertex vertex{Lerp(from.position, to.position, t), Normalized(Lerp(from.normal, to.normal, t)),
                            Lerp(from.uv, to.uv, t)};
        const std::int32_t point = PointAt({keyFrom, keyTo}, vertex.position);
        it->second = {{negative_.Add(vertex), point}, {positive_.Add(vertex), point}};
        return it->second;
    }

    std::int32_t PointAt(const PointKey& key, Vector3 position) {
        const auto [it, added] = pointIds_.try_emplace(key, static_cast<std::int32_t>(points_.size()));
        if (added) {
            points_.push_back(position);
        }
        return it->second;
    }

    void Emit(Side side, std::size_t subMesh, Corner a, Corner b, Corner c) {
        PartOf(side).AddTriangle(subMesh, a.vertex, b.vertex, c.vertex);
        if (side != Side::Positive) {
            return;
        }
        // The positive part's edges in the plane; those without a partner bound the cut.
        for (const auto& [u, v] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, a}}) {
            if (u.point != kNone && v.point != kNone && u.point != v.point) {
                planeEdges_.emplace_back(static_cast<std::uint32_t>(u.point),
                                         static_cast<std::uint32_t>(v.point));
            }
        }
    }

    // Closes both parts with the triangulated cut loops. The loops run as the positive part's
    // open edges do, which is counter-clockwise about the plane's normal around a region of the
    // cut: the negative part's cap faces along the normal and takes the triangles as they are, the
    // positive part's faces against it and takes them turned over.
    void Cap() {
        const Vector3 n = plane_.normal();
        const auto [u, v] = Tangents(n);
        std::vector<Point2> flat(points_.size());
        for (std::size_t i = 0; i < points_.size(); ++i) {
            const Vector3 p = points_[i];
            flat[i] = {static_cast<double>(u.x) * p.x + static_cast<double>(u.y) * p.y +
                           static_cast<double>(u.z) * p.z,
                       static_cast<double>(v.x) * p.x + static_cast<double>(v.y) * p.y +
                           static_cast<double>(v.z) * p.z};
        }
        const std::vector<Loop> loops = OpenEdges(points_.size(), planeEdges_).ChainLoops(flat);
        const std::vector<Triangle> triangles = TriangulateLoops(flat, loops);
        const auto capSubMesh = static_cast<std::size_t>(mesh_.subMeshCount());
        std::vector<std::array<std::int32_t, 2>> capVertex(points_.size(), {kNone, kNone});
        const auto capCorner = [&](std::uint32_t point, std::size_t part) {
            std::int32_t& index = capVertex[point][part];
            if (index == kNone) {
                const Vector2 uv{static_cast<float>(flat[point].x), static_cast<float>(flat[point].y)};
                index = static_cast<std::int32_t>(part == 0 ? negative_.Add({points_[point], n, uv})
                                                            : positive_.Add({points_[point], -n, uv}));
            }
            return static_cast<std::uint32_t>(index);
        };
        for (const Triangle& t : triangles) {
            negative_.AddTriangle(capSubMesh, capCorner(t[0], 0), capCorner(t[1], 0), capCorner(t[2], 0));
            positive_.AddTriangle(capSubMesh, capCorner(t[0], 1), capCorner(t[2], 1), capCorner(t[1], 1));
        }
    }

    const Mesh& mesh_;
    const Plane& plane_;
    const std::vector<Vertex>& source_;
    std::vector<double> distance_;
    std::vector<Side> side_;
    std::unordered_map<PointKey, std::int32_t, PointKeyHash> pointIds_;
    std::vector<Vector3> points_;
    std::unordered_map<std::uint64_t, Crossing> crossings_;
    std::vector<Edge> planeEdges_;
    Part negative_;
    Part positive_;
};

}  // namespace

std::optional<MeshSlice> SliceMesh(const Mesh& mesh, const Plane& plane) { return Cutter(mesh, plane).Run(); }

}  // namespace mesh

#include "platform/mesh/Triangulation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <unordered_map>

namespace mesh {
namespace {

// Width of the cells of a CornerGrid, in mean edges of the polygon.
constexpr double kEdgesPerCell = 4.0;

// Twice the signed area of o a b: positive when they turn counter-clockwise.
double Turn(Point2 o, Point2 a, Point2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

double SignedArea(std::span<const Point2> points, const Loop& loop) {
    double twice = 0.0;
    for (std::size_t i = 0; i < loop.size(); ++i) {
        const Point2 a = points[loop[i]];
        const Point2 b = points[loop[(i + 1) % loop.size()]];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice * 0.5;
}

bool Encloses(std::span<const Point2> points, const Loop& loop, Point2 p) {
    bool inside = false;
    for (std::size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++) {
        const Point2 a = points[loop[i]];
        const Point2 b = points[loop[j]];
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) {
            inside = !inside;
        }
    }
    return inside;
}

// Closed triangle a b c, counter-clockwise.
bool InTriangle(Point2 a, Point2 b, Point2 c, Point2 p) {
    return Turn(a, b, p) >= 0.0 && Turn(b, c, p) >= 0.0 && Turn(c, a, p) >= 0.0;
}

struct Region {
    const Loop* outer;
    double area;
    std::vector<const Loop*> holes;
};

// The reflex and straight corners of a polygon being clipped, bucketed in square cells a few of
// the polygon's edges wide, so that an ear looks only at the corners near it (or at all of them,
// when there are fewer of those than cells under the ear).
class CornerGrid {
  public:
    CornerGrid(std::span<const Point2> positions, double cellSize, std::vector<std::size_t> corners)
        : positions_(positions),
          scale_(cellSize > 0.0 ? 1.0 / cellSize : 0.0),
          live_(std::move(corners)),
          slot_(positions.size(), kAbsent) {
        for (std::size_t i = 0; i < live_.size(); ++i) {
            const std::size_t k = live_[i];
            slot_[k] = i;
            cells_[Key(Column(positions[k].x), Row(positions[k].y))].push_back(k);
        }
    }

    void Remove(std::size_t corner) {
        const std::size_t slot = slot_[corner];
        if (slot == kAbsent) {
            return;
        }
        slot_[live_.back()] = slot;
        live_[slot] = live_.back();
        live_.pop_back();
        slot_[corner] = kAbsent;
        const auto cell = cells_.find(Key(Column(positions_[corner].x), Row(positions_[corner].y)));
        std::erase(cell->second, corner);
    }

    // Whether `blocks` holds for a corner in the box from `low` to `high` (it may also be asked
    // about corners outside the box).
    template <class Blocks>
    bool Any(Point2 low, Point2 high, Blocks&& blocks) const {
        const std::int64_t firstColumn = Column(low.x);
        const std::int64_t lastColumn = Column(high.x);
        const std::int64_t firstRow = Row(low.y);
        const std::int64_t lastRow = Row(high.y);
        const auto cellsUnder =
            static_cast<double>(lastColumn - firstColumn + 1) * static_cast<double>(lastRow - firstRow + 1);
        if (cellsUnder >= static_cast<double>(live_.size())) {
            return std::any_of(live_.begin(), live_.end(), [&](std::size_t k) {
                const Point2 p = positions_[k];
                return p.x >= low.x && p.x <= high.x && p.y >= low.y && p.y <= high.y && blocks(k);
            });
        }
        for (std::int64_t row = firstRow; row <= lastRow; ++row) {
            for (std::int64_t column = firstColumn; column <= lastColumn; ++column) {
                const auto cell = cells_.find(Key(column, row));
                if (cell != cells_.end() && std::any_of(cell->second.begin(), cell->second.end(), blocks)) {
                    return true;
                }
            }
        }
        return false;
    }

  private:
    static constexpr std::size_t kAbsent = static_cast<std::size_t>(-1);

    // Cell numbers of coordinates; a polygon's coordinates span at most one cell per corner.
    std::int64_t Column(double x) const { return static_cast<std::int64_t>(std::floor(x * scale_)); }
    std::int64_t Row(double y) const { return static_cast<std::int64_t>(std::floor(y * scale_)); }
    static std::uint64_t Key(std::int64_t column, std::int64_t row) {
        return (static_cast<std::uint64_t>(column) << 32U) ^ static_cast<std::uint64_t>(row);
    }

    std::span<const Point2> positions_;
    double scale_;
    std::vector<std::size_t> live_;
    std::vector<std::size_t> slot_;
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> cells_;
};

// A counter-clockwise polygon of point indices, possibly touching itself along bridges.
class Polygon {
  public:
    Polygon(std::span<const Point2> points, Loop corners) : points_(points), corners_(std::move(corners)) {}

    // Joins a clockwise hole inside the polygon through a two-way bridge from the hole's rightmost
    // point to a polygon corner it sees.
    void Bridge(const Loop& hole) {
        std::size_t m = 0;
        for (std::size_t i = 1; i < hole.size(); ++i) {
            const Point2 p = point(hole[i]);
            const Point2 best = point(hole[m]);
            if (p.x > best.x || (p.x == best.x && p.y < best.y)) {
                m = i;
            }
        }
        const std::size_t v = VisibleCorner(point(hole[m]));
        Loop spliced(corners_.begin(), corners_.begin() + static_cast<std::ptrdiff_t>(v) + 1);
        for (std::size_t i = 0; i <= hole.size(); ++i) {
            spliced.push_back(hole[(m + i) % hole.size()]);
        }
        spliced.insert(spliced.end(), corners_.begin() + static_cast<std::ptrdiff_t>(v), corners_.end());
        corners_ = std::move(spliced);
    }

    void ClipEars(std::vector<Triangle>& out) const;

  private:
    Point2 point(std::uint32_t index) const { return points_[index]; }
    Point2 corner(std::size_t k) const { return points_[corners_[k]]; }
    std::size_t after(std::size_t k) const { return (k + 1) % corners_.size(); }
    std::size_t before(std::size_t k) const { return (k + corners_.size() - 1) % corners_.size(); }
    bool IsReflex(std::size_t k) const { return Turn(corner(before(k)), corner(k), corner(after(k))) <= 0.0; }

    // The corner reached from m along +x: the nearer end of the first edge the ray crosses, or
    // a reflex corner inside the triangle between m, the crossing and that end that lies closest
    // to the ray's direction. The nearest corner when the ray crosses nothing.
    std::size_t VisibleCorner(Point2 m) const {
        double nearestX = std::numeric_limits<double>::infinity();
        std::optional<std::size_t> end;
        for (std::size_t k = 0; k < corners_.size(); ++k) {
            const Point2 a = corner(k);
            const Point2 b = corner(after(k));
            if ((a.y > m.y) == (b.y > m.y)) {
                continue;
            }
            const double x = a.x + (m.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (x >= m.x && x < nearestX) {
                nearestX = x;
                end = a.x > b.x ? k : after(k);
            }
        }
        if (!end) {
            return NearestCorner(m);
        }
        const Point2 hit{nearestX, m.y};
        const Point2 p = corner(*end);
        std::size_t best = *end;
        double bestCos = -2.0;
        double bestDistance = 0.0;
        for (std::size_t k = 0; k < corners_.size(); ++k) {
            const Point2 r = corner(k);
            if (k == *end || !IsReflex(k) || r.x < m.x) {
                continue;
            }
            const bool inside = p.y < m.y ? InTriangle(m, p, hit, r) : InTriangle(m, hit, p, r);
            if (!inside) {
                continue;
            }
            const double distance = std::hypot(r.x - m.x, r.y - m.y);
            const double cos = distance > 0.0 ? (r.x - m.x) / distance : 1.0;
            if (cos > bestCos || (cos == bestCos && distance < bestDistance)) {
                best = k;
                bestCos = cos;
                bestDistance = distance;
            }
        }
        return best;
    }

    std::size_t NearestCorner(Point2 m) const {
        std::size_t best = 0;
        double bestDistance = std::numeric_limits<double>::infinity();
        for (std::size_t k = 0; k < corners_.size(); ++k) {
            const double distance = std::hypot(corner(k).x - m.x, corner(k).y - m.y);
            if (distance < bestDistance) {
                best = k;
                bestDistance = distance;
            }
        }
        return best;
    }

    std::span<const Point2> points_;
    Loop corners_;
};

void Polygon::ClipEars(std::vector<Triangle>& out) const {
    const std::size_t n = corners_.size();
    if (n < 3) {
        return;
    }
    std::vector<std::size_t> prev(n);
    std::vector<std::size_t> next(n);
    for (std::size_t k = 0; k < n; ++k) {
        prev[k] = before(k);
        next[k] = after(k);
    }
    const auto turn = [&](std::size_t k) { return Turn(corner(prev[k]), corner(k), corner(next[k])); };
    std::vector<Point2> positions(n);
    double perimeter = 0.0;
    for (std::size_t k = 0; k < n; ++k) {
        positions[k] = corner(k);
        perimeter += std::hypot(corner(next[k]).x - positions[k].x, corner(next[k]).y - positions[k].y);
    }
    // Only a reflex or straight corner can lie in an ear, and clipping an ear only ever makes
    // corners convex, so the grid of the others only loses members.
    std::vector<char> convex(n);
    std::vector<std::size_t> concave;
    for (std::size_t k = 0; k < n; ++k) {
        convex[k] = turn(k) > 0.0 ? 1 : 0;
        if (convex[k] == 0) {
            concave.push_back(k);
        }
    }
    CornerGrid others(positions, kEdgesPerCell * perimeter / static_cast<double>(n), std::move(concave));
    const auto isEar = [&](std::size_t k) {
        if (convex[k] == 0) {
            return false;
        }
        const std::size_t a = prev[k];
        const std::size_t c = next[k];
        const Point2 pa = positions[a];
        const Point2 pk = positions[k];
        const Point2 pc = positions[c];
        const Point2 low{std::min({pa.x, pk.x, pc.x}), std::min({pa.y, pk.y, pc.y})};
        const Point2 high{std::max({pa.x, pk.x, pc.x}), std::max({pa.y, pk.y, pc.y})};
        return !others.Any(low, high, [&](std::size_t j) {
            // Copies of the ear's own points (bridge ends) do not count.
            const std::uint32_t id = corners_[j];
            return id != corners_[a] && id != corners_[k] && id != corners_[c] &&
                   InTriangle(pa, pk, pc, positions[j]);
        });
    };
    const auto clip = [&](std::size_t k) {
        const Triangle triangle{corners_[prev[k]], corners_[k], corners_[next[k]]};
        // A triangle with a repeated point only closes a bridge.
        if (triangle[0] != triangle[1] && triangle[1] != triangle[2] && triangle[2] != triangle[0]) {
            out.push_back(triangle);
        }
        others.Remove(k);
        next[prev[k]] = next[k];
        prev[next[k]] = prev[k];
        for (const std::size_t neighbour : {prev[k], next[k]}) {
            if (convex[neighbour] == 0 && turn(neighbour) > 0.0) {
                convex[neighbour] = 1;
                others.Remove(neighbour);
            }
        }
    };
    std::size_t remaining = n;
    std::size_t k = 0;
    std::size_t misses = 0;
    while (remaining > 3) {
        if (!isEar(k)) {
            ++misses;
            k = next[k];
            if (misses < remaining) {
                continue;
            }
            // No ear left (the rest is degenerate): clip the most convex corner to finish.
            std::size_t best = k;
            for (std::size_t j = next[k]; j != k; j = next[j]) {
                best = turn(j) > turn(best) ? j : best;
            }
            k = best;
        }
        // Going on two corners further clips every other corner on the way round, which keeps the
        // ears small instead of fanning out from one corner.
        const std::size_t after = next[k];
        clip(k);
        k = next[after];
        --remaining;
        misses = 0;
    }
    clip(k);
}

}  // namespace

std::vector<Triangle> TriangulateLoops(std::span<const Point2> points, std::span<const Loop> loops) {
    std::vector<Region> regions;
    std::vector<const Loop*> holes;
    for (const Loop& loop : loops) {
        if (loop.size() < 3) {
            continue;
        }
        const double area = SignedArea(points, loop);
        if (area > 0.0) {
            regions.push_back({&loop, area, {}});
        } else if (area < 0.0) {
            holes.push_back(&loop);
        }
    }
    for (const Loop* hole : holes) {
        Region* home = nullptr;
        for (Region& region : regions) {
            if ((home == nullptr || region.area < home->area) &&
                Encloses(points, *region.outer, points[hole->front()])) {
                home = &region;
            }
        }
        if (home != nullptr) {
            home->holes.push_back(hole);
        }
    }
    std::vector<Triangle> triangles;
    for (Region& region : regions) {
        const auto rightmost = [&](const Loop* loop) {
            double x = -std::numeric_limits<double>::infinity();
            for (const std::uint32_t index : *loop) {
                x = std::max(x, points[index].x);
            }
            return x;
        };
        std::stable_sort(region.holes.begin(), region.holes.end(),
                         [&](const Loop* a, const Loop* b) { return rightmost(a) > rightmost(b); });
        Polygon polygon(points, *region.outer);
        for (const Loop* hole : region.holes) {
            polygon.Bridge(*hole);
        }
        polygon.ClipEars(triangles);
    }
    return triangles;
}

}  // namespace mesh

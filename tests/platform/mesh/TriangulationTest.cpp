/*
 * Checks TriangulateLoops, which turns closed loops of point indices into triangles. The tests
 * that expect triangles measure them in two ways: AreaOf adds up signed areas and reports
 * clockwise triangles, and ExpectEdgesMatch compares the directed edges of the triangles with
 * those of the loops. The area alone could hide an overlap that makes up for a gap, which is why
 * both run on the same result. The last test feeds loops that enclose no region and must give an
 * empty result.
 */
#include "platform/mesh/Triangulation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>
#include <vector>

namespace mesh {
namespace {

// Cross product of the two edges leaving t[0]: positive for a counter-clockwise triangle, negative
// for a clockwise one, zero when the corners are in line. For (0,0), (4,0), (4,4) it gives 4 · 4 -
// 0 · 4 = 16, twice the area of 8.
double TwiceArea(const std::vector<Point2>& p, const Triangle& t) {
    return (p[t[1]].x - p[t[0]].x) * (p[t[2]].y - p[t[0]].y) -
           (p[t[1]].y - p[t[0]].y) * (p[t[2]].x - p[t[0]].x);
}

// Area of the triangles, each required to run counter-clockwise.
double AreaOf(const std::vector<Point2>& points, const std::vector<Triangle>& triangles) {
    double twice = 0.0;
    for (const Triangle& t : triangles) {
        EXPECT_GE(TwiceArea(points, t), 0.0);
        twice += TwiceArea(points, t);
    }
    return twice / 2.0;
}

// Every loop edge is used once by the triangles, in its own direction; every other triangle edge
// once in each direction.
void ExpectEdgesMatch(const std::vector<Triangle>& triangles, const std::vector<Loop>& loops) {
    using Edge = std::pair<std::uint32_t, std::uint32_t>;
    // The key is an ordered pair, so 0-1 and 1-0 are counted apart. Two counter-clockwise
    // neighbours run along their shared edge in opposite directions, one use each.
    std::map<Edge, int> uses;
    for (const Triangle& t : triangles) {
        for (int k = 0; k < 3; ++k) {
            ++uses[{t[k], t[(k + 1) % 3]}];
        }
    }
    std::set<Edge> boundary;
    for (const Loop& loop : loops) {
        for (std::size_t i = 0; i < loop.size(); ++i) {
            const Edge edge{loop[i], loop[(i + 1) % loop.size()]};
            boundary.insert(edge);
            // The lookup inserts a missing edge with a count of 0, so a loop edge that no triangle
            // uses fails here.
            EXPECT_EQ(uses[edge], 1) << edge.first << "-" << edge.second;
        }
    }
    for (const auto& [edge, count] : uses) {
        const auto reverse = uses.find({edge.second, edge.first});
        const int reverseCount = reverse == uses.end() ? 0 : reverse->second;
        EXPECT_EQ(count, 1) << edge.first << "-" << edge.second;
        EXPECT_EQ(reverseCount, boundary.contains(edge) ? 0 : 1) << edge.first << "-" << edge.second;
    }
}

TEST(TriangulationTest, CutsHolesOutOfTheRegionsThatHoldThem) {
    // A 4 × 4 square with a 1 × 1 hole, and beside it a 1 × 1 square; the hole runs clockwise.
    const std::vector<Point2> points = {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {1, 1}, {1, 2},
                                        {2, 2}, {2, 1}, {5, 0}, {6, 0}, {6, 1}, {5, 1}};
    const std::vector<Loop> loops = {{0, 1, 2, 3}, {4, 5, 6, 7}, {8, 9, 10, 11}};
    const std::vector<Triangle> triangles = TriangulateLoops(points, loops);
    EXPECT_DOUBLE_EQ(AreaOf(points, triangles), 16.0 - 1.0 + 1.0);
    ExpectEdgesMatch(triangles, loops);
}

TEST(TriangulationTest, JoinsSeveralHolesOfOneRegion) {
    std::vector<Point2> points = {{0, 0}, {10, 0}, {10, 4}, {0, 4}};
    std::vector<Loop> loops = {{0, 1, 2, 3}};
    for (const double x : {1.0, 4.0, 7.0}) {
        const auto first = static_cast<std::uint32_t>(points.size());
        // Each hole is 2 × 2, listed clockwise, and starts 3 after the one before, which leaves
        // strips 1 wide between them.
        points.insert(points.end(), {{x, 1}, {x, 3}, {x + 2, 3}, {x + 2, 1}});
        loops.push_back({first, first + 1, first + 2, first + 3});
    }
    const std::vector<Triangle> triangles = TriangulateLoops(points, loops);
    EXPECT_DOUBLE_EQ(AreaOf(points, triangles), 40.0 - 3 * 4.0);
    ExpectEdgesMatch(triangles, loops);
}

TEST(TriangulationTest, KeepsPointsOnStraightStretchesAndConcaveCorners) {
    // A U shape whose bottom has points along a straight line.
    const std::vector<Point2> points = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 3},
                                        {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
    const std::vector<Loop> loops = {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}};
    const std::vector<Triangle> triangles = TriangulateLoops(points, loops);
    // The 3 × 3 square less a slot 1 wide and 2 deep. Leaving out points 1 and 2 would give the
    // same area, but edges 0-1, 1-2 and 2-3 would then be unused, which the next check catches.
    EXPECT_DOUBLE_EQ(AreaOf(points, triangles), 9.0 - 2.0);
    ExpectEdgesMatch(triangles, loops);
}

TEST(TriangulationTest, LoopsWithoutARegionGiveNothing) {
    const std::vector<Point2> points = {{0, 0}, {1, 0}, {1, 1}, {2, 2}};
    // (0,0), (1,1), (1,0) runs clockwise, so it is a hole with no region around it.
    EXPECT_THAT(TriangulateLoops(points, std::vector<Loop>{{0, 2, 1}}), ::testing::IsEmpty())
        << "a lone hole";
    EXPECT_THAT(TriangulateLoops(points, std::vector<Loop>{{0, 2, 3}}), ::testing::IsEmpty()) << "no area";
    EXPECT_THAT(TriangulateLoops(points, std::vector<Loop>{{0, 1}}), ::testing::IsEmpty()) << "two points";
}

}  // namespace
}  // namespace mesh

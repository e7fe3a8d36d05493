/*
 * Tests what a Mesh accepts and derives from its vertices, and the box and cylinder primitives.
 * The mesh tests build from three loose corners and change one thing at a time to provoke a
 * rejection. The primitives run through one parameterized test that compares closure, triangle
 * count and volume with values worked out by hand, and a plain test covers counts outside the
 * permitted range.
 */
#include "platform/mesh/Mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/mesh/Primitives.h"
#include "tests/platform/mesh/MeshChecks.h"

namespace mesh::testing {
namespace {

// The extremes are spread over the corners: the smallest x comes from the second, the smallest y
// and z from the third. Bounds taken from a single vertex would not match.
std::vector<Vertex> Corners() { return {{{1, 2, 3}, {}, {}}, {{-1, 5, 0}, {}, {}}, {{0, 0, -2}, {}, {}}}; }

TEST(MeshTest, BoundsEncloseTheVertices) {
    const Mesh mesh(Corners(), {{0, 1, 2}});
    EXPECT_EQ(mesh.bounds().min(), (Vector3{-1, 0, -2}));
    EXPECT_EQ(mesh.bounds().max(), (Vector3{1, 5, 3}));
    EXPECT_EQ(mesh.triangleCount(), 1U);
    // A mesh without vertices has default bounds, not the inverted range that a minimum and
    // maximum search starts from.
    EXPECT_EQ(Mesh().bounds(), math::Bounds());
    EXPECT_TRUE(Mesh().empty());
}

TEST(MeshTest, RejectsIndicesAndValuesItCannotHold) {
    // Two indices do not make a triangle.
    EXPECT_THROW(Mesh(Corners(), {{0, 1}}), std::invalid_argument);
    // Index 3 is one past the last of three vertices. It stands in the second sub-mesh, so
    // checking the first alone would not find it.
    EXPECT_THROW(Mesh(Corners(), {{0, 1, 2}, {0, 1, 3}}), std::invalid_argument);
    std::vector<Vertex> notFinite = Corners();
    // Placed in a texture coordinate of the middle vertex, so a check of positions alone would
    // miss it.
    notFinite[1].uv.x = std::nanf("");
    EXPECT_THROW(Mesh(notFinite, {{0, 1, 2}}), std::invalid_argument);
}

struct PrimitiveCase {
    std::string name;
    Mesh mesh;
    std::size_t triangles;
    double volume;
};

class PrimitivesTest : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitivesTest, AreClosedWithTheirVolume) {
    const PrimitiveCase& c = GetParam();
    EXPECT_EQ(ClosureFault(c.mesh), "");
    EXPECT_EQ(c.mesh.triangleCount(), c.triangles);
    EXPECT_NEAR(Volume(c.mesh), c.volume, 1e-5 * c.volume);
}

// A regular polygon of n sides around a unit circle has area n sin(2π / n) / 2.
const double kTwelveGon = 6.0 * std::sin(2.0 * std::numbers::pi / 12.0);

// A box face has 2n² triangles for n subdivisions. A cylinder has four per segment, two on the
// wall and one at each end. The twelve-sided polygon has area 6 · sin 30° = 3, so both cylinders
// have volume 6: 2 · 3 and 4 · 0.5 · 3.
INSTANTIATE_TEST_SUITE_P(Shapes, PrimitivesTest,
                         ::testing::Values(PrimitiveCase{"Box", primitives::Box({2, 1, 3}), 12, 6.0},
                                           PrimitiveCase{"SubdividedBox", primitives::Box({2, 1, 3}, 5),
                                                         12 * 25, 6.0},
                                           PrimitiveCase{"Cylinder", primitives::Cylinder(1.0f, 2.0f, 12),
                                                         12 * 4, 2.0 * kTwelveGon},
                                           PrimitiveCase{"WideCylinder", primitives::Cylinder(2.0f, 0.5f, 12),
                                                         12 * 4, 4.0 * 0.5 * kTwelveGon}),
                         [](const ::testing::TestParamInfo<PrimitiveCase>& info) { return info.param.name; });

// The parameterized suite is registered as Shapes/PrimitivesTest, so this plain suite can use the
// same name.
TEST(PrimitivesTest, RejectCountsOutOfRange) {
    EXPECT_THROW(primitives::Box({1, 1, 1}, 0), std::invalid_argument);
    EXPECT_THROW(primitives::Box({1, 1, 1}, primitives::kMaxSubdivisions + 1), std::invalid_argument);
    // Two segments would enclose no area.
    EXPECT_THROW(primitives::Cylinder(1.0f, 1.0f, 2), std::invalid_argument);
    EXPECT_THROW(primitives::Cylinder(1.0f, 1.0f, primitives::kMaxSegments + 1), std::invalid_argument);
}

}  // namespace
}  // namespace mesh::testing

/*
 * Checks SliceMesh, which divides a mesh by a plane into a negative and a positive part and closes
 * the cut with a cap where the mesh is solid. Two parameterized suites test invariants over a
 * table of shapes: the parts are closed and add up to the original volume. One suite takes its
 * planes from a table and places them by the shape's bounds, the other draws them pseudo-randomly.
 * The remaining tests pin down numbers for small shapes, such as cap areas and triangle counts,
 * and the outcome for input that cannot be cut. Tests that look at the cap find it as the last
 * sub-mesh of a part.
 */
#include "platform/mesh/MeshSlicer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "platform/mesh/Primitives.h"
#include "tests/platform/mesh/MeshChecks.h"

namespace mesh::testing {
namespace {

using math::Vector3;

// A box whose top and bottom faces are a second sub-mesh.
Mesh TwoMaterialBox() {
    // Built without subdivisions, so there are 36 indices and the division by six below finds the
    // face.
    const Mesh box = primitives::Box({2, 1, 3});
    std::vector<IndexList> subMeshes(2);
    const auto indices = box.triangles(0);
    // The box's faces come in the order +x, −x, +y, −y, +z, −z, six indices each.
    for (std::size_t i = 0; i < indices.size(); ++i) {
        // Indices 12 to 23 belong to faces 2 and 3 and go to sub-mesh 1, the other 24 to sub-mesh
        // 0. The six indices of a face go to the same list in order, so no triangle is torn apart.
        const std::size_t face = i / 6;
        subMeshes[face == 2 || face == 3 ? 1 : 0].push_back(indices[i]);
    }
    return Mesh(box.vertices(), subMeshes);
}

struct Shape {
    std::string name;
    std::function<Mesh()> build;
};

// The plane is worked out from the bounds of the shape it is used on, so one entry fits shapes of
// different sizes and positions.
struct Cut {
    std::string name;
    std::function<Plane(const math::Bounds&)> plane;
    // Whether solid lies on both sides of the plane. If false, SliceMesh must return no value,
    // also when the plane touches the shape without entering it.
    bool cuts;
};

const std::vector<Shape> kShapes = {
    {"Box",
     [] {
         return primitives::Box({2, 1, 3});
     }},
    {"SubdividedBox",
     [] {
         return primitives::Box({2, 1, 3}, 4);
     }},
    {"Cylinder", [] { return primitives::Cylinder(1.0f, 2.0f, 24); }},
    {"LShape", LShape},
    {"Ring", [] { return Ring(2.0f, 1.0f, 16); }},
    {"TwoSubMeshes", TwoMaterialBox},
};

// Both touching planes face away from the shape, which then lies wholly on the negative side with
// its outermost points in the plane. The last entry moves the top plane one unit further out.
const std::vector<Cut> kCuts = {
    {"MiddleX", [](const math::Bounds& b) { return Plane(Vector3::right(), b.center); }, true},
    {"MiddleY", [](const math::Bounds& b) { return Plane(Vector3::up(), b.center); }, true},
    {"MiddleZ", [](const math::Bounds& b) { return Plane(Vector3::forward(), b.center); }, true},
    {"Oblique",
     [](const math::Bounds& b) {
         // The shift has a product of 0.1 + 0.1 − 0.035 = 0.165 with the normal, so the plane does
         // not pass through the centre.
         return Plane(Vector3{1.0f, 2.0f, 0.5f}, b.center + Vector3{0.1f, 0.05f, -0.07f});
     },
     true},
    // Through two opposite edges of the 2 × 1 × 3 boxes: their corners lie exactly on it.
    {"ThroughOppositeEdges",
     [](const math::Bounds& b) {
         // The box corner at x = 1, y = 0.5 gives 1 · 1 − 2 · 0.5 = 0 for any z. Such vertices
         // belong to neither side, which is a different path from edges being crossed between
         // their ends.
         return Plane(Vector3{1.0f, -2.0f, 0.0f}, b.center);
     },
     true},
    {"TouchingTheTop", [](const math::Bounds& b) { return Plane(Vector3::up(), b.max()); }, false},
    {"TouchingTheBottomFromBelow", [](const math::Bounds& b) { return Plane(Vector3::down(), b.min()); },
     false},
    {"Missing", [](const math::Bounds& b) { return Plane(Vector3::up(), b.max() + Vector3::up()); }, false},
};

struct SliceCase {
    Shape shape;
    Cut cut;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter; without it
// the struct would be printed as raw bytes.
void PrintTo(const SliceCase& c, std::ostream* os) { *os << c.shape.name << "_" << c.cut.name; }

// Six shapes times eight planes give 48 cases. A new entry in either table is picked up here by
// itself.
std::vector<SliceCase> AllCases() {
    std::vector<SliceCase> cases;
    for (const Shape& shape : kShapes) {
        for (const Cut& cut : kCuts) {
            cases.push_back({shape, cut});
        }
    }
    return cases;
}

// The largest absolute coordinate, read from the two extreme corners of the bounds because no
// vertex lies outside them. Rounding errors of floats grow with the size of the numbers, so
// tolerances are scaled by it: the 2 × 1 × 3 box around the origin gives 1.5.
double LargestCoordinate(const Mesh& mesh) {
    const Vector3 a = mesh.bounds().min();
    const Vector3 b = mesh.bounds().max();
    return std::max(
        {std::fabs(a.x), std::fabs(a.y), std::fabs(a.z), std::fabs(b.x), std::fabs(b.y), std::fabs(b.z)});
}

class MeshSlicerPropertiesTest : public ::testing::TestWithParam<SliceCase> {};

TEST_P(MeshSlicerPropertiesTest, CutsIntoTwoClosedPartsOnTheirSides) {
    const Mesh mesh = GetParam().shape.build();
    // The closure checks on the parts say something about the slicer only if its input was closed,
    // so the test stops here otherwise.
    ASSERT_EQ(ClosureFault(mesh), "") << "the shape itself is not closed";
    const Plane plane = GetParam().cut.plane(mesh.bounds());

    const std::optional<MeshSlice> slice = SliceMesh(mesh, plane);

    if (!GetParam().cut.cuts) {
        EXPECT_FALSE(slice.has_value());
        return;
    }
    ASSERT_TRUE(slice.has_value());
    EXPECT_EQ(ClosureFault(slice->negative), "");
    EXPECT_EQ(ClosureFault(slice->positive), "");
    const double whole = Volume(mesh);
    const double negative = Volume(slice->negative);
    const double positive = Volume(slice->positive);
    EXPECT_GT(negative, 0.0);
    EXPECT_GT(positive, 0.0);
    // The tolerance is relative: for the box of volume 6 the sum may be off by 0.0006.
    EXPECT_NEAR(negative + positive, whole, 1e-4 * whole);
    // The cap is added as a sub-mesh of its own even if the input already has several, so the box
    // with two sub-meshes yields parts with three.
    EXPECT_EQ(slice->negative.subMeshCount(), mesh.subMeshCount() + 1);
    EXPECT_EQ(slice->positive.subMeshCount(), mesh.subMeshCount() + 1);
    // Vertices very near the plane count as lying on it and may sit slightly on the wrong side.
    // For the 2 × 1 × 3 box this allows 1.5 · 2e-5 = 3e-5.
    const double epsilon = 2e-5 * LargestCoordinate(mesh);
    for (const Vertex& v : slice->negative.vertices()) {
        EXPECT_LE(plane.GetDistanceToPoint(v.position), epsilon);
    }
    for (const Vertex& v : slice->positive.vertices()) {
        EXPECT_GE(plane.GetDistanceToPoint(v.position), -epsilon);
    }
    // Slicing has to be repeatable: the result may not depend on anything left behind by the first
    // call.
    EXPECT_EQ(SliceMesh(mesh, plane), slice) << "a second cut of the same input differs";
}

// The names become part of the test names, such as Box_MiddleX. GoogleTest accepts only letters,
// digits and underscores there and requires them to be unique, which binds the names in both
// tables.
INSTANTIATE_TEST_SUITE_P(ShapesAndPlanes, MeshSlicerPropertiesTest, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<SliceCase>& info) {
                             return info.param.shape.name + "_" + info.param.cut.name;
                         });

class MeshSlicerRandomPlanesTest : public ::testing::TestWithParam<Shape> {};

TEST_P(MeshSlicerRandomPlanesTest, EveryCutGivesTwoClosedPartsOfTheWholeVolume) {
    const Mesh mesh = GetParam().build();
    const double whole = Volume(mesh);
    // The fixed seed repeats the same planes on every run. The engine's output is laid down by the
    // C++ standard but that of the distributions is not, so another standard library may test
    // other planes.
    std::mt19937 random(23);
    // Normals on a coarse grid of directions, so that many are parallel to faces and edges.
    std::uniform_int_distribution<int> component(-2, 2);
    // The point lies at most half the extents from the centre on each axis. It is thus within the
    // bounds, and a valid plane through it is expected to cut each shape.
    std::uniform_real_distribution<float> offset(-0.5f, 0.5f);
    for (int i = 0; i < 200; ++i) {
        // Braces evaluate their elements from left to right, so x, y and z are drawn in that
        // order. As arguments in parentheses they could be drawn in any order.
        const Vector3 normal{static_cast<float>(component(random)), static_cast<float>(component(random)),
                             static_cast<float>(component(random))};
        const Vector3 through =
            mesh.bounds().center +
            Vector3::Scale(mesh.bounds().extents, Vector3{offset(random), offset(random), offset(random)});
        const Plane plane(normal, through);
        SCOPED_TRACE(::testing::Message()
                     << "normal (" << normal.x << ", " << normal.y << ", " << normal.z << ") through ("
                     << through.x << ", " << through.y << ", " << through.z << ")");
        const auto slice = SliceMesh(mesh, plane);
        if (!slice) {
            // One draw in 5 · 5 · 5 = 125 gives the normal (0, 0, 0), so about one or two of the
            // 200 planes are not valid. That is the sole accepted reason for a missing result.
            EXPECT_FALSE(plane.isValid());
            continue;
        }
        // ASSERT ends the test at the first plane that fails, and the trace above names it.
        ASSERT_EQ(ClosureFault(slice->negative), "");
        ASSERT_EQ(ClosureFault(slice->positive), "");
        ASSERT_NEAR(Volume(slice->negative) + Volume(slice->positive), whole, 1e-4 * whole);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, MeshSlicerRandomPlanesTest, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& info) { return info.param.name; });

class MeshSlicerTest : public ::testing::Test {
  protected:
    // The cap comes after the sub-meshes of the input, so for a part of a plain box, which has two
    // sub-meshes, this is 1.
    static int CapOf(const Mesh& part) { return part.subMeshCount() - 1; }
};

TEST_F(MeshSlicerTest, CapOfABoxCutAtAHeightIsItsFootprint) {
    const float w = 2.0f;
    const float h = 1.0f;
    const float d = 3.0f;
    const Mesh box = primitives::Box({w, h, d});
    // The heights stay strictly between −0.5 and 0.5, the bottom and top of the box; 0.49 leaves a
    // slab only 0.01 thick.
    for (const float y : {-0.4f, -0.1f, 0.0f, 0.25f, 0.49f}) {
        SCOPED_TRACE(y);
        const auto slice = SliceMesh(box, Plane(Vector3::up(), Vector3{0, y, 0}));
        ASSERT_TRUE(slice.has_value());
        EXPECT_NEAR(Area(slice->negative, CapOf(slice->negative)), w * d, 1e-5);
        EXPECT_NEAR(Area(slice->positive, CapOf(slice->positive)), w * d, 1e-5);
        // The box is centred on the origin, so the lower part is y + h / 2 high: at y = 0.25 its
        // volume is 6 · 0.75 = 4.5.
        EXPECT_NEAR(Volume(slice->negative), w * d * (y + h / 2), 1e-5);
    }
}

TEST_F(MeshSlicerTest, CapOfARingHasTheHoleCutOut) {
    const int segments = 16;
    const Mesh ring = Ring(2.0f, 1.0f, segments);
    const auto slice = SliceMesh(ring, Plane(Vector3::forward(), Vector3{0, 0, 0.5f}));
    ASSERT_TRUE(slice.has_value());
    // The area between two regular polygons of the ring's radii.
    const double annulus = 0.5 * segments * std::sin(2.0 * std::numbers::pi / segments) * (4.0 - 1.0);
    // The expected area is about 9.18. A cap that filled the hole would have about 12.25, the area
    // of the outer polygon alone.
    EXPECT_NEAR(Area(slice->negative, CapOf(slice->negative)), annulus, 1e-5);
    EXPECT_NEAR(Area(slice->positive, CapOf(slice->positive)), annulus, 1e-5);
}

TEST_F(MeshSlicerTest, FaceInThePlaneStaysWithThePartBehindIt) {
    // Cut at the height of the L's step: the step's top closes the lower part; the cap covers only
    // the left half, where the solid goes on upwards. Turning the plane over swaps the parts.
    for (const float up : {1.0f, -1.0f}) {
        SCOPED_TRACE(up);
        const auto slice = SliceMesh(LShape(), Plane(Vector3{0, up, 0}, Vector3{0, 1, 0}));
        ASSERT_TRUE(slice.has_value());
        // With up = −1 the normal points down, so the lower part is the positive one. The expected
        // areas and volumes stay the same, which shows that the step's top follows its solid and
        // not a fixed side of the plane.
        const Mesh& lower = up > 0 ? slice->negative : slice->positive;
        const Mesh& upper = up > 0 ? slice->positive : slice->negative;
        EXPECT_EQ(ClosureFault(lower), "");
        EXPECT_EQ(ClosureFault(upper), "");
        // An area of 1 and not 2: the step's own top already covers the other half, and a cap over
        // the full width would cover it twice.
        EXPECT_NEAR(Area(lower, CapOf(lower)), 1.0, 1e-6);
        EXPECT_NEAR(Area(upper, CapOf(upper)), 1.0, 1e-6);
        EXPECT_NEAR(Volume(lower), 2.0, 1e-6);
        EXPECT_NEAR(Volume(upper), 1.0, 1e-6);
    }
}

TEST_F(MeshSlicerTest, VerticesWithinEpsilonOfThePlaneCountAsOnIt) {
    // The subdivided box has rows of vertices at y = 0; a plane a hair away must not leave slivers.
    const Mesh box = primitives::Box({2, 1, 3}, 2);
    const auto exact = SliceMesh(box, Plane(Vector3::up(), 0.0f));
    const auto near = SliceMesh(box, Plane(Vector3::up(), 1e-7f));
    ASSERT_TRUE(exact.has_value());
    ASSERT_TRUE(near.has_value());
    // Were the second plane taken literally, the triangles touching the row at y = 0 would be
    // split into strips 1e-7 thick and the counts would differ.
    EXPECT_EQ(exact->negative.triangleCount(), near->negative.triangleCount());
    EXPECT_EQ(ClosureFault(near->negative), "");
    EXPECT_EQ(ClosureFault(near->positive), "");
    // No triangle was split: each lies on one side, and the cap fans over the eight points of
    // the side rows.
    EXPECT_EQ(exact->negative.triangleCount(), box.triangleCount() / 2 + 6);
}

TEST_F(MeshSlicerTest, InterpolatesNormalsAndTextureCoordinatesAlongCutEdges) {
    const Mesh cylinder = primitives::Cylinder(1.0f, 2.0f, 12);
    const auto slice = SliceMesh(cylinder, Plane(Vector3::up(), Vector3{0, 0.5f, 0}));
    ASSERT_TRUE(slice.has_value());
    // Twelve quads have 13 upright edges, counting the seam twice, and 12 diagonals, which makes
    // 25 cut points. The count holds only if the two triangles along an edge share its cut point
    // instead of each adding one.
    int cutVertices = 0;
    int onTheRim = 0;
    for (const Vertex& v : slice->positive.vertices()) {
        // Side walls have horizontal normals and the cap a vertical one, so a height of 0.5
        // together with normal.y = 0 picks out the points where wall edges were cut.
        if (std::fabs(v.position.y - 0.5f) > 1e-6f || v.normal.y != 0.0f) {
            continue;  // a vertex of the original, or of the cap
        }
        ++cutVertices;
        EXPECT_NEAR(v.uv.y, 0.75f, 1e-6f) << "a quarter of the way down from the top";
        // On a diagonal the blend joins two normals 30° apart in the ratio 1 : 3. Its length would
        // be about 0.975 if it were not normalized again.
        EXPECT_NEAR(v.normal.magnitude(), 1.0f, 1e-6f);
        // Cut points of upright edges lie on the unit circle. Those of diagonals lie on the chord
        // between two edges, at a radius of about 0.975, and are left out because their normal is
        // not equal to their position.
        if (std::fabs(std::hypot(v.position.x, v.position.z) - 1.0f) < 1e-6f) {
            ++onTheRim;
            EXPECT_NEAR(v.normal.x, v.position.x, 1e-6f) << "radial on a unit cylinder";
            EXPECT_NEAR(v.normal.z, v.position.z, 1e-6f);
        }
    }
    // Each side quad is crossed along its two upright edges and its diagonal; the seam's upright
    // edge has two copies (texture coordinate 0 and 1).
    EXPECT_EQ(cutVertices, 25);
    EXPECT_EQ(onTheRim, 13);
}

TEST_F(MeshSlicerTest, CapsFaceOutOfTheirPartWithPlanarTextureCoordinates) {
    const Plane plane(Vector3{1, 1, 0}, 0.1f);
    const auto slice = SliceMesh(primitives::Box({2, 2, 2}), plane);
    ASSERT_TRUE(slice.has_value());
    // The negative part lies behind the plane, so its cap looks along the normal; the cap of the
    // positive part looks the opposite way.
    for (const auto& [part, outward] :
         {std::pair{&slice->negative, plane.normal()}, std::pair{&slice->positive, -plane.normal()}}) {
        const auto cap = part->triangles(CapOf(*part));
        // With no triangles the loop below would pass without checking anything.
        ASSERT_FALSE(cap.empty());
        for (std::size_t i = 0; i < cap.size(); i += 3) {
            const Vertex& a = part->vertices()[cap[i]];
            // The cross product of two edges gives the direction set by the winding, which is
            // checked apart from the stored normal: either could be wrong while the other is
            // right.
            const Vector3 face = Cross(part->vertices()[cap[i + 1]].position - a.position,
                                       part->vertices()[cap[i + 2]].position - a.position);
            EXPECT_GT(Dot(face, outward), 0.0f);
            EXPECT_EQ(a.normal, outward);
        }
    }
    // Texture coordinates measure the plane in mesh units: two cap points a distance apart have
    // coordinates as far apart.
    const auto cap = slice->negative.triangles(CapOf(slice->negative));
    // Comparing distances leaves the origin and the rotation of the texture coordinates open and
    // fixes just their scale.
    const Vertex& a = slice->negative.vertices()[cap[0]];
    const Vertex& b = slice->negative.vertices()[cap[1]];
    EXPECT_NEAR((a.uv - b.uv).magnitude(), Vector3::Distance(a.position, b.position), 1e-5f);
}

TEST_F(MeshSlicerTest, KeepsEachTriangleInItsSubMesh) {
    const Mesh mesh = TwoMaterialBox();
    const auto slice = SliceMesh(mesh, Plane(Vector3::up(), 0.0f));
    ASSERT_TRUE(slice.has_value());
    // The top and bottom go whole to their sides; the four walls are split.
    EXPECT_EQ(slice->positive.triangles(1).size(), 6U);
    // Sub-mesh 1 starts with 12 indices, six for the top and six for the bottom, so 6 on each side
    // means that neither face was split or moved to another sub-mesh.
    EXPECT_EQ(slice->negative.triangles(1).size(), 6U);
    EXPECT_NEAR(Area(slice->positive, 0) + Area(slice->negative, 0), Area(mesh, 0), 1e-5);
}

// An empty mesh, a zero normal, an offset that is not a number and an infinite normal all end in
// an empty result, not in an exception.
TEST_F(MeshSlicerTest, BadInputGivesNoCut) {
    const Mesh box = primitives::Box({1, 1, 1});
    EXPECT_FALSE(SliceMesh(Mesh(), Plane(Vector3::up(), 0.0f)).has_value());
    EXPECT_FALSE(SliceMesh(box, Plane(Vector3::zero(), 0.0f)).has_value());
    EXPECT_FALSE(SliceMesh(box, Plane(Vector3::up(), std::nanf(""))).has_value());
    EXPECT_FALSE(SliceMesh(box, Plane(Vector3{INFINITY, 0, 0}, 0.0f)).has_value());
}

TEST_F(MeshSlicerTest, AnOpenMeshIsCutWithoutACap) {
    MeshBuilder builder;
    // C++ does not fix the order in which the four AddVertex calls run, so the vertex numbers may
    // vary. Each returned index still goes to its own corner of the quad.
    builder.AddQuad(builder.AddVertex({{-1, -1, 0}, {}, {}}), builder.AddVertex({{1, -1, 0}, {}, {}}),
                    builder.AddVertex({{1, 1, 0}, {}, {}}), builder.AddVertex({{-1, 1, 0}, {}, {}}));
    const auto slice = SliceMesh(std::move(builder).Build(), Plane(Vector3::up(), 0.0f));
    ASSERT_TRUE(slice.has_value());
    EXPECT_NEAR(Area(slice->negative, 0), 2.0, 1e-6);
    EXPECT_NEAR(Area(slice->positive, 0), 2.0, 1e-6);
    // The cap's sub-mesh exists even when it has no triangles, so its index stays valid.
    EXPECT_TRUE(slice->negative.triangles(1).empty()) << "the cut is an open line, which closes nothing";
}

TEST_F(MeshSlicerTest, DegenerateTrianglesAreCutWithoutFault) {
    MeshBuilder builder;
    const std::uint32_t a = builder.AddVertex({{-1, -1, 0}, {}, {}});
    const std::uint32_t b = builder.AddVertex({{1, 1, 0}, {}, {}});
    const std::uint32_t c = builder.AddVertex({{0, 0, 0}, {}, {}});
    // The three corners lie on the line y = x, with c exactly on the cutting plane, where the edge
    // from a to b crosses it too.
    builder.AddTriangle(a, b, c);  // no area, across the plane
    builder.AddTriangle(a, a, b);  // a repeated corner
    const auto slice = SliceMesh(std::move(builder).Build(), Plane(Vector3::up(), 0.0f));
    ASSERT_TRUE(slice.has_value());
    // Both parts must exist although neither has any area: the sides are decided by the vertices
    // and not by the size of the triangles.
    EXPECT_NEAR(Area(slice->negative, 0) + Area(slice->positive, 0), 0.0, 1e-7);
}

}  // namespace
}  // namespace mesh::testing

/*
 * Checks the ground-plane rectangle around the box colliders of an object and its children. Each
 * case describes a tree as a flat list of nodes, Build turns it into scene objects, and the single
 * test compares the rectangle of the root with the expected one. The cases settle which colliders
 * count: disabled ones do not, nor do those on or below an inactive child. The root's own boxes
 * count even when it is inactive.
 */
#include "app/services/geometry/SceneObjectExtensions.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/BoxCollider.h"
#include "platform/engine/Host.h"

namespace tessera {
namespace {

using math::Rect;
using math::Vector3;

struct Box {
    Vector3 center = Vector3::zero();
    Vector3 size = Vector3::one();
    bool enabled = true;
};

// One object of a tree; the first node is the root, every other names an earlier node as parent.
struct Node {
    // Index into the node list; a negative value means no parent.
    int parent = -1;
    Vector3 position = Vector3::zero();
    std::vector<Box> boxes = {};
    bool active = true;
};

struct TreeCase {
    std::string name;
    std::vector<Node> nodes;
    Rect expected;
};

// Found by gtest through the namespace of TreeCase, so a failure prints the case name and not raw
// bytes.
void PrintTo(const TreeCase& c, std::ostream* os) { *os << c.name; }

constexpr float kLargest = std::numeric_limits<float>::max();
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Spans -1 to 1 on each axis around its object, so a lone one at the origin gives the rectangle
// -1, -1, 2, 2.
const Box kUnit2{.size = {2, 2, 2}};

class SceneObjectExtensionsTest : public ::testing::TestWithParam<TreeCase> {
  public:
    engine::SceneObject& Build(const std::vector<Node>& nodes) {
        std::vector<engine::SceneObject*> objects;
        for (const Node& node : nodes) {
            // Objects are appended as they are created, so a parent must come earlier in the list;
            // a later index makes at() throw.
            engine::Transform* parent = node.parent < 0 ? nullptr : &objects.at(node.parent)->transform();
            engine::SceneObject& object = host.CreateObject("node" + std::to_string(objects.size()), parent);
            // Positions are relative to the parent. In BoxOnAGrandchildOnly, 10 on x and -4 on z
            // add up along the chain, so the 2 by 2 box starts at 9, -5.
            object.transform().setLocalPosition(node.position);
            for (const Box& box : node.boxes) {
                auto& collider = object.AddComponent<engine::BoxCollider>();
                collider.setCenter(box.center);
                collider.setSize(box.size);
                collider.setEnabled(box.enabled);
            }
            object.SetActive(node.active);
            objects.push_back(&object);
        }
        // The list must hold at least one node, as front() on an empty vector is undefined.
        return *objects.front();
    }

    // Declared before the host, which is constructed with it, and therefore destroyed after it.
    engine::ManualClock clock;
    engine::Host host{clock};
};

TEST_P(SceneObjectExtensionsTest, GetBoundsCoversTheCountedCollidersInTheGroundPlane) {
    EXPECT_EQ(SceneObjectExtensions::GetBounds(Build(GetParam().nodes)), GetParam().expected);
}

// In TwoBoxes the child spans 4 to 6 on x and z, so together with the root's box the width is 6 -
// (-1) = 7. NoColliders expects the inverted rectangle of an empty set of boxes. The last argument
// turns case names into test names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Trees, SceneObjectExtensionsTest,
    ::testing::Values(
        // Heights play no part.
        TreeCase{"OneBox",
                 {{.position = {1, 0, 2}, .boxes = {{.center = {0, 7, 0}, .size = {2, 9, 4}}}}},
                 {0, 0, 2, 4}},
        TreeCase{"TwoBoxes",
                 {{.boxes = {kUnit2}}, {.parent = 0, .position = {5, 3, 5}, .boxes = {kUnit2}}},
                 {-1, -1, 7, 7}},
        TreeCase{"BoxOnAGrandchildOnly",
                 {{},
                  {.parent = 0, .position = {10, 0, 0}},
                  {.parent = 1, .position = {0, 0, -4}, .boxes = {kUnit2}}},
                 {9, -5, 2, 2}},
        TreeCase{"InactiveChildIgnoredWithItsChildren",
                 {{.boxes = {kUnit2}},
                  {.parent = 0, .position = {50, 0, 50}, .boxes = {kUnit2}, .active = false},
                  {.parent = 1, .position = {-90, 0, 0}, .boxes = {kUnit2}}},
                 {-1, -1, 2, 2}},
        TreeCase{"DisabledColliderIgnored",
                 {{.boxes = {kUnit2, {.size = {50, 1, 50}, .enabled = false}}},
                  {.parent = 0, .position = {20, 0, 0}, .boxes = {{.enabled = false}}}},
                 {-1, -1, 2, 2}},
        TreeCase{
            "InactiveObjectKeepsItsOwnBoxesOnly",
            {{.boxes = {kUnit2}, .active = false}, {.parent = 0, .position = {20, 0, 0}, .boxes = {kUnit2}}},
            {-1, -1, 2, 2}},
        TreeCase{"NoColliders", {{}, {.parent = 0}}, {kLargest, kLargest, -kInfinity, -kInfinity}}),
    [](const ::testing::TestParamInfo<TreeCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tessera

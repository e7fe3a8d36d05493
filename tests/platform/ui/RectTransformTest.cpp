/*
 * Checks how anchors, pivots, offsets, rotation and scale combine into a rect and a screen point,
 * and how a wanted screen point is turned back into an anchored position. AnchorTest runs a table
 * of unscaled layouts through the forward path; the later tests use the fixture directly and add
 * canvas scale, object scale and rotation. The expected numbers rest on a canvas that covers a 400
 * x 300 pixel screen, has its pivot at the centre and counts y upwards. Computed floats are
 * compared with a tolerance, while exact equality is kept for positions that must be identical or
 * untouched.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/math/Quaternion.h"

namespace ui::testing {
namespace {

// The tolerance of 0.001 is absolute and applies to x and y separately, so rounding in chained
// float transforms does not fail a test.
void ExpectNear(math::Vector2 actual, math::Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

void ExpectNear(const math::Rect& actual, const math::Rect& expected) {
    ExpectNear(actual.position(), expected.position());
    ExpectNear(actual.size(), expected.size());
}

// One layout with its expected result. The size is the parent's size times (anchorMax -
// anchorMin), plus sizeDelta. The rect's min corner is minus pivot times size. The local position
// starts at the parent's min corner, goes to the point that lies the pivot's fraction of the way
// between the anchors, and adds anchoredPosition.
struct AnchorCase {
    const char* name;
    math::Vector2 parentPivot;
    math::Vector2 anchorMin;
    math::Vector2 anchorMax;
    math::Vector2 pivot;
    math::Vector2 anchoredPosition;
    math::Vector2 sizeDelta;
    // It is independent of where the child sits: moving a child changes localPosition and leaves
    // this rect as it was, as CentredPoint and CentredPointMoved show.
    math::Rect rect;              // expected, around the pivot
    // Measured from the parent's pivot, not its corner, so the same anchors give other numbers
    // when parentPivot changes.
    math::Vector2 localPosition;  // expected pivot in the parent's space
};

// Combines the fixture's host and canvas helpers with a table parameter, so that the scene is
// built afresh for each case.
class AnchorTest : public UiTest, public ::testing::WithParamInterface<AnchorCase> {};

// The parent is a 400 x 300 rect that fills the canvas.
TEST_P(AnchorTest, RectAndPositionFollowTheParentRect) {
    const AnchorCase& c = GetParam();
    engine::SceneObject& canvas = MakeCanvas("Canvas");
    engine::SceneObject& parentObject = host.CreateObject("Parent", &canvas.transform());
    auto& parent = parentObject.AddComponent<RectTransform>();
    // Anchors at opposite corners with a zero size delta make the parent exactly as large as the
    // canvas. Its size then stays 400 x 300 for any pivot, which the expected values depend on.
    parent.setAnchorMin({0.0f, 0.0f});
    parent.setAnchorMax({1.0f, 1.0f});
    parent.setSizeDelta({0.0f, 0.0f});
    parent.setPivot(c.parentPivot);

    auto& child = host.CreateObject("Child", &parentObject.transform()).AddComponent<RectTransform>();
    child.setAnchorMin(c.anchorMin);
    child.setAnchorMax(c.anchorMax);
    child.setPivot(c.pivot);
    child.setAnchoredPosition(c.anchoredPosition);
    child.setSizeDelta(c.sizeDelta);

    // The rect proves size and pivot, the local position proves anchors and offset. Both are
    // needed, since an error in the anchor point alone would leave the rect correct.
    ExpectNear(child.rect(), c.rect);
    ExpectNear(child.localPosition(), c.localPosition);
    // Wherever the parent's pivot is, the parent covers the screen, so the child's pivot lands
    // at the same screen point.
    const math::Vector2 parentMin{-c.parentPivot.x * 400.0f, -c.parentPivot.y * 300.0f};
    // Subtracting the parent's min corner turns a position relative to its pivot into one relative
    // to the screen's bottom left. For BottomLeftCorner that is (-190, -130) - (-200, -150) = (10,
    // 20), the anchored position itself, because the anchors are in that corner.
    ExpectNear(child.screenPosition(), c.localPosition - parentMin);
}

// TopBar: width 400 + 0, height 0 + 100; the anchors are at the parent's top, y = 150, and the
// offset of -10 gives 140. OffToTheRight: anchors 1 to 2 put the centre at 1.5 x 400 - 200 = 400,
// so anchors outside 0 to 1 must not be clamped. HorizontalStretchPivotRight: the parent spans x
// -400 to 0, the anchors are at -300 and -100, the width is 200 + 10 = 210, and pivot x = 1 picks
// the right anchor, -100.
INSTANTIATE_TEST_SUITE_P(Cases, AnchorTest,
                         ::testing::Values(AnchorCase{"CentredPoint",
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {0, 0},
                                                      {100, 50},
                                                      {-50, -25, 100, 50},
                                                      {0, 0}},
                                           AnchorCase{"CentredPointMoved",
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {30, -20},
                                                      {100, 50},
                                                      {-50, -25, 100, 50},
                                                      {30, -20}},
                                           AnchorCase{"Stretch",
                                                      {0.5f, 0.5f},
                                                      {0, 0},
                                                      {1, 1},
                                                      {0.5f, 0.5f},
                                                      {0, 0},
                                                      {0, 0},
                                                      {-200, -150, 400, 300},
                                                      {0, 0}},
                                           AnchorCase{"StretchWithMargins",
                                                      {0.5f, 0.5f},
                                                      {0, 0},
                                                      {1, 1},
                                                      {0.5f, 0.5f},
                                                      {0, 0},
                                                      {-20, -10},
                                                      {-190, -145, 380, 290},
                                                      {0, 0}},
                                           AnchorCase{"BottomLeftCorner",
                                                      {0.5f, 0.5f},
                                                      {0, 0},
                                                      {0, 0},
                                                      {0, 0},
                                                      {10, 20},
                                                      {50, 60},
                                                      {0, 0, 50, 60},
                                                      {-190, -130}},
                                           AnchorCase{"TopBar",
                                                      {0.5f, 0.5f},
                                                      {0, 1},
                                                      {1, 1},
                                                      {0.5f, 1},
                                                      {0, -10},
                                                      {0, 100},
                                                      {-200, -100, 400, 100},
                                                      {0, 140}},
                                           AnchorCase{"OffToTheRight",
                                                      {0.5f, 0.5f},
                                                      {1, 0},
                                                      {2, 1},
                                                      {0.5f, 0.5f},
                                                      {0, 0},
                                                      {0, 0},
                                                      {-200, -150, 400, 300},
                                                      {400, 0}},
                                           AnchorCase{"CoveredToTheLeft",
                                                      {0.5f, 0.5f},
                                                      {-1, 0},
                                                      {0, 1},
                                                      {0.5f, 0.5f},
                                                      {0, 0},
                                                      {0, 0},
                                                      {-200, -150, 400, 300},
                                                      {-400, 0}},
                                           AnchorCase{"ParentPivotAtCorner",
                                                      {0, 0},
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {0, 1},
                                                      {5, 5},
                                                      {40, 40},
                                                      {0, -40, 40, 40},
                                                      {205, 155}},
                                           AnchorCase{"HorizontalStretchPivotRight",
                                                      {1, 1},
                                                      {0.25f, 0.5f},
                                                      {0.75f, 0.5f},
                                                      {1, 0},
                                                      {0, 0},
                                                      {10, 30},
                                                      {-210, 0, 210, 30},
                                                      {-100, -150}}),
                         [](const ::testing::TestParamInfo<AnchorCase>& info) { return info.param.name; });

TEST_F(UiTest, CanvasScaleAndTransformScaleReachTheScreen) {
    engine::SceneObject& canvas = MakeCanvas("Canvas");
    auto& scaler = canvas.AddComponent<CanvasScaler>();
    scaler.setReferenceResolution({200.0f, 150.0f});  // scale factor 2: the canvas is 200 x 150 units
    engine::SceneObject& panel = MakeElement("Panel", canvas, {50, 25, 100, 100});
    // The scale changes the size of what is inside the panel but not the panel's own screen
    // position, because the pivot is the fixed point of the scaling.
    panel.transform().setLocalScale({0.5f, 0.5f, 1.0f});  // around its pivot, its min corner
    engine::SceneObject& button = MakeElement("Button", panel, {20, 20, 40, 40});

    // Panel: canvas (-100, -75) + (50, 25) = (-50, -50) units from the centre, 100 px to the
    // bottom left of (200, 150). Button: half of (20, 20) units further in, twice in pixels.
    ExpectNear(panel.GetComponent<RectTransform>()->screenPosition(), {100, 50});
    ExpectNear(button.GetComponent<RectTransform>()->screenPosition(), {120, 70});
    // The button is 40 units x 0.5 x 2 = 40 pixels wide and high on screen, so it covers x 120 to
    // 160 and y 70 to 110. Its min corner counts as inside.
    EXPECT_TRUE(ContainsScreenPoint(button, {120, 70}));
    EXPECT_TRUE(ContainsScreenPoint(button, {159.9f, 109.9f}));
    // The right edge is exclusive: x = 160 is already outside, so two elements that share an edge
    // do not both claim a point on it.
    EXPECT_FALSE(ContainsScreenPoint(button, {160, 100}));
    EXPECT_FALSE(ContainsScreenPoint(button, {119.9f, 80}));
}

TEST_F(UiTest, RotationTurnsTheHitArea) {
    engine::SceneObject& canvas = MakeCanvas("Canvas");
    engine::SceneObject& bar = MakeElement("Bar", canvas, {0, 0, 100, 10});
    auto& rect = *bar.GetComponent<RectTransform>();
    rect.setAnchorMin({0.5f, 0.5f});
    rect.setAnchorMax({0.5f, 0.5f});
    rect.setAnchoredPosition({0, 0});  // pivot (its min corner) at the screen centre (200, 150)
    // A quarter turn about the pivot takes local (x, y) to (-y, x). The 100 x 10 bar then stands
    // upright over x 190 to 200 and y 150 to 250.
    bar.transform().setLocalRotation(math::Quaternion::Euler({0, 0, 90}));

    EXPECT_TRUE(ContainsScreenPoint(bar, {195, 240}));
    // This point would hit the bar if it were not turned, when it would cover x 200 to 300 and y
    // 150 to 160. A hit test that ignored rotation would fail here.
    EXPECT_FALSE(ContainsScreenPoint(bar, {250, 155}));
}

TEST_F(UiTest, SetScreenPositionPutsThePivotThere) {
    engine::SceneObject& canvas = MakeCanvas("Canvas");
    canvas.AddComponent<CanvasScaler>().setReferenceResolution({800.0f, 600.0f});  // scale 0.5
    engine::SceneObject& panel = MakeElement("Panel", canvas, {100, 100, 300, 300});
    // Object scale 2 and canvas scale 0.5 cancel out, so one unit inside the panel is one pixel on
    // screen.
    panel.transform().setLocalScale({2.0f, 2.0f, 1.0f});
    auto& coin = *MakeElement("Coin", panel, {0, 0, 10, 10}).GetComponent<RectTransform>();
    // Anchoring the coin to the panel's top right makes the setter subtract an anchor point that
    // is not zero. The panel starts at pixel (50, 50) and is 300 pixels wide and high, so that
    // point is (350, 350).
    coin.setAnchorMin({1, 1});
    coin.setAnchorMax({1, 1});

    // The anchored position has to become (123 - 350, 45 - 350) = (-227, -305) for the pivot to
    // land on the wanted pixel.
    coin.setScreenPosition({123, 45});
    ExpectNear(coin.screenPosition(), {123, 45});

    // Scale 0 maps the whole panel to a single point, so no local position corresponds to a wanted
    // pixel. The call must then keep the old anchored position rather than divide by zero and
    // store an infinity or NaN.
    panel.transform().setLocalScale({0.0f, 0.0f, 1.0f});
    const math::Vector2 before = coin.anchoredPosition();
    coin.setScreenPosition({1, 1});
    EXPECT_EQ(coin.anchoredPosition(), before);
}

// Children with their own anchors and pivots under a turned, scaled and stretched parent.
TEST_F(UiTest, AChildScreenPlacerPlacesEachChildAsItsSetScreenPositionDoes) {
    engine::SceneObject& canvas = MakeCanvas("Canvas");
    canvas.AddComponent<CanvasScaler>().setReferenceResolution({800.0f, 600.0f});  // scale 0.5
    engine::SceneObject& parent = MakeElement("Panel", canvas, {100, 100, 300, 300});
    // Stretching adds half the canvas's 800 units to the width and all of its 600 to the height,
    // so the parent becomes 700 x 900 units.
    parent.GetComponent<RectTransform>()->setAnchorMax({0.5f, 1.0f});
    parent.transform().setLocalRotation(math::Quaternion::Euler({0, 0, 30}));
    // Unequal scales together with the 30 degree turn make the order of undoing them matter:
    // swapping the two steps gives a different local point.
    parent.transform().setLocalScale({2.0f, 1.5f, 1.0f});
    struct Child {
        math::Vector2 anchorMin, anchorMax, pivot, screenPosition;
    };
    // The children cover a corner anchor, a centred pivot with a target outside the screen, and
    // spread anchors. In the last, pivot (1, 0.25) picks the point 0.8 of the way across and 0.25
    // of the way up the parent as the origin of the anchored position.
    const Child children[] = {{{0, 0}, {0, 0}, {0, 0}, {123, 45}},
                              {{1, 1}, {1, 1}, {0.5f, 0.5f}, {-20, 310}},
                              {{0.2f, 0}, {0.8f, 1}, {1, 0.25f}, {200, 150}}};
    // One placer serves all three children and is built before they exist, so it may depend on the
    // parent alone. Anchors and pivot have to be read from the child passed to Place.
    const ChildScreenPlacer placer(parent);
    for (const Child& c : children) {
        auto& placed = *MakeElement("Placed", parent, {7, 8, 10, 10}).GetComponent<RectTransform>();
        auto& moved = *MakeElement("Moved", parent, {7, 8, 10, 10}).GetComponent<RectTransform>();
        // Both rects get the same anchors and pivot before either is positioned, because the
        // anchored position that reaches a given pixel depends on them.
        for (RectTransform* rect : {&placed, &moved}) {
            rect->setAnchorMin(c.anchorMin);
            rect->setAnchorMax(c.anchorMax);
            rect->setPivot(c.pivot);
        }
        placer.Place(placed, c.screenPosition);
        moved.setScreenPosition(c.screenPosition);
        // Exact equality on purpose: the two ways must yield the same floats, not just close ones.
        // The line after it checks the result against the wanted point, since both ways could
        // agree on a wrong one.
        EXPECT_EQ(placed.anchoredPosition(), moved.anchoredPosition());
        ExpectNear(placed.screenPosition(), c.screenPosition);
    }

    // A zero on one axis is enough to make the parent's mapping impossible to undo, even though y
    // still has scale 1.
    parent.transform().setLocalScale({0.0f, 1.0f, 1.0f});
    auto& child = *MakeElement("Child", parent, {7, 8, 10, 10}).GetComponent<RectTransform>();
    // A new placer is built after the scale change, so the result does not hinge on whether a
    // placer notices later changes to its parent.
    ChildScreenPlacer(parent).Place(child, {1, 1});
    // Neither axis may move: (7, 8) is the position the child was created with, and y must not be
    // updated on its own.
    EXPECT_EQ(child.anchoredPosition(), (math::Vector2{7, 8}));
}

TEST_F(UiTest, ObjectsWithoutRectTransformPassTheirLocalPositionOn) {
    engine::SceneObject& canvas = MakeCanvas("Canvas");
    engine::SceneObject& plain = host.CreateObject("Plain", &canvas.transform());
    // The z of 5 must have no effect on the two-dimensional screen position.
    plain.transform().setLocalPosition({10, 20, 5});
    auto& child = *MakeElement("Child", plain, {1, 2, 3, 4}).GetComponent<RectTransform>();

    // The object counts as a rect of zero size at its own origin, so a child's anchors add nothing
    // to its position, wherever they are.
    EXPECT_EQ(LocalRect(plain), (math::Rect{}));
    // Screen centre, then the plain object's offset, then the child's: (211, 172). There is no
    // scaler here, so one unit is one pixel.
    ExpectNear(child.screenPosition(), {200 + 10 + 1, 150 + 20 + 2});
}

}  // namespace
}  // namespace ui::testing

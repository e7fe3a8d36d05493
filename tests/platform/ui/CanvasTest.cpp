/*
 * Checks how a canvas turns the screen size into a scale factor and a logical size, and how group
 * settings combine down the object hierarchy. The tests build a small scene with the fixture's
 * helpers, apply setters and read the results straight back, without running a frame in between.
 * Each parameterized test draws its inputs and expected values from one struct, so a new case is
 * one more row in its table.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "UiFixture.h"
#include "platform/ui/CanvasGroup.h"

namespace ui::testing {
namespace {

using ::testing::HasSubstr;

struct ScalerCase {
    math::Vector2 reference;
    float match;
    int screenWidth;
    int screenHeight;
    float factor;
};

class CanvasScalerTest : public UiTest, public ::testing::WithParamInterface<ScalerCase> {};

// The match blends the log2 of the two ratios, not the ratios themselves. A 2160 x 1920 screen
// against 1080 x 1920 has ratios 2 and 1, so match 0.5 gives 2^0.5 = 1.4142, where a linear blend
// would give 1.5.
TEST_P(CanvasScalerTest, FactorBlendsWidthAndHeightRatiosLogarithmically) {
    const ScalerCase& c = GetParam();
    host.screen().setSize(c.screenWidth, c.screenHeight);
    engine::SceneObject& object = MakeCanvas("Canvas");
    auto& scaler = object.AddComponent<CanvasScaler>();
    scaler.setReferenceResolution(c.reference);
    scaler.setMatchWidthOrHeight(c.match);
    const Canvas& canvas = *object.GetComponent<Canvas>();

    EXPECT_NEAR(canvas.scaleFactor(), c.factor, 1e-5f);
    // The logical size is the screen size divided by the factor. For an empty screen only the
    // fallback factor of 1 is checked.
    if (c.screenWidth > 0) {
        EXPECT_NEAR(canvas.size().x, static_cast<float>(c.screenWidth) / c.factor, 1e-2f);
        EXPECT_NEAR(canvas.size().y, static_cast<float>(c.screenHeight) / c.factor, 1e-2f);
    }
}

// In the row with match -1 the ratios are 2 and 0.5. Without clamping, the blend would give 2^3 =
// 8 instead of 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, CanvasScalerTest,
    ::testing::Values(ScalerCase{{1080, 1920}, 0.0f, 1080, 1920, 1.0f},
                      ScalerCase{{1080, 1920}, 0.5f, 540, 960, 0.5f},
                      ScalerCase{{1080, 1920}, 0.0f, 2160, 1920, 2.0f},
                      ScalerCase{{1080, 1920}, 1.0f, 2160, 1920, 1.0f},
                      ScalerCase{{1080, 1920}, 0.5f, 2160, 1920, 1.4142135f},
                      ScalerCase{{1080, 1920}, 0.25f, 1080, 3840, 1.1892071f},
                      ScalerCase{{1080, 1920}, 7.0f, 2160, 3840, 2.0f},  // match clamped to 1
                      ScalerCase{{1080, 1920}, -1.0f, 2160, 960, 2.0f},  // match clamped to 0
                      ScalerCase{{1080, 1920}, 0.5f, 0, 0, 1.0f}));      // empty screen

TEST_F(UiTest, CanvasWithoutScalerHasFactorOne) {
    const Canvas& canvas = *MakeCanvas("Canvas").GetComponent<Canvas>();
    EXPECT_EQ(canvas.scaleFactor(), 1.0f);
    EXPECT_EQ(canvas.size(), (math::Vector2{400, 300}));
}

// One bad component on either axis is enough to refuse the whole value. Each refused call logs one
// error, and the last good value, 200 x 100, stays in force.
TEST_F(UiTest, NonPositiveReferenceResolutionIsLoggedAndIgnored) {
    auto& scaler = MakeCanvas("Canvas").AddComponent<CanvasScaler>();
    scaler.setReferenceResolution({200, 100});
    scaler.setReferenceResolution({0, 100});
    scaler.setReferenceResolution({200, -1});

    EXPECT_EQ(scaler.referenceResolution(), (math::Vector2{200, 100}));
    EXPECT_EQ(Errors().size(), 2u);
    EXPECT_THAT(Errors().front(), HasSubstr("reference resolution must be positive"));
}

// Groups on three generations; the effective values are read on the grandchild.
struct GroupSetting {
    float alpha;
    bool interactable;
    bool blocksRaycasts;
};

// An empty optional means that the object on that level gets no CanvasGroup at all, which is not
// the same as a group with neutral values.
struct GroupCase {
    const char* name;
    std::optional<GroupSetting> grandparent, parent, self;
    float alpha;
    bool interactable;
    bool blocksRaycasts;
};

class CanvasGroupTest : public UiTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(CanvasGroupTest, EffectiveValuesCombineEveryGroupAbove) {
    const GroupCase& c = GetParam();
    engine::SceneObject& grandparent = MakeCanvas("Grandparent");
    engine::SceneObject& parent = MakeElement("Parent", grandparent, {0, 0, 10, 10});
    engine::SceneObject& self = MakeElement("Self", parent, {0, 0, 10, 10});
    // Naming std::pair in the first element lets the compiler deduce the list's element type for
    // the two braced ones.
    for (auto [object, setting] :
         {std::pair{&grandparent, c.grandparent}, {&parent, c.parent}, {&self, c.self}}) {
        if (setting) {
            auto& group = object->AddComponent<CanvasGroup>();
            group.setAlpha(setting->alpha);
            group.setInteractable(setting->interactable);
            group.setBlocksRaycasts(setting->blocksRaycasts);
        }
    }

    EXPECT_FLOAT_EQ(CanvasGroup::AlphaInHierarchy(self), c.alpha);
    EXPECT_EQ(CanvasGroup::InteractableInHierarchy(self), c.interactable);
    EXPECT_EQ(CanvasGroup::BlocksRaycastsInHierarchy(self), c.blocksRaycasts);
}

// Alphas multiply (0.5 * 0.5 * 0.8 = 0.2), while each flag holds only if no group on the way up
// clears it. A group that says true therefore cannot undo an ancestor's false, and an alpha of 0
// leaves both flags alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, CanvasGroupTest,
    ::testing::Values(
        GroupCase{"NoGroups", {}, {}, {}, 1.0f, true, true},
        GroupCase{"OwnGroupOnly", {}, {}, GroupSetting{0.25f, true, true}, 0.25f, true, true},
        GroupCase{"AlphasMultiply", GroupSetting{0.5f, true, true}, GroupSetting{0.5f, true, true},
                  GroupSetting{0.8f, true, true}, 0.2f, true, true},
        GroupCase{"GrandparentNotInteractable",
                  GroupSetting{1.0f, false, true},
                  {},
                  GroupSetting{1.0f, true, true},
                  1.0f,
                  false,
                  true},
        GroupCase{"ParentLetsRaycastsThrough", {}, GroupSetting{1.0f, true, false}, {}, 1.0f, true, false},
        GroupCase{"FadedOutStillInteractive", GroupSetting{0.0f, true, true}, {}, {}, 0.0f, true, true},
        GroupCase{"OwnGroupSaysNoToBoth",
                  GroupSetting{0.5f, true, true},
                  {},
                  GroupSetting{1.0f, false, false},
                  0.5f,
                  false,
                  false}),
    [](const ::testing::TestParamInfo<GroupCase>& info) { return info.param.name; });

TEST(CanvasGroupAlphaTest, IsClampedToTheUnitRange) {
    // The group belongs to no scene object here; the alpha setter and getter work without one.
    CanvasGroup group;
    group.setAlpha(1.5f);
    EXPECT_EQ(group.alpha(), 1.0f);
    group.setAlpha(-0.5f);
    EXPECT_EQ(group.alpha(), 0.0f);
}

}  // namespace
}  // namespace ui::testing

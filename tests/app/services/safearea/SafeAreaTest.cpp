/*
 * Checks how the top and bottom insets of a screen become canvas sizes, and how cameras and
 * canvases are fitted to what remains. Screen values go through SafeAreaSystem into the SafeArea
 * and SafeAreaFactor components of the app context, where the fitters and SafeAreaUtil find them.
 * The system tests own their Contexts, while the height and fitter tests use the shared instance,
 * which is installed before use and reset to null afterwards. Tests that change a component
 * execute the matching system by hand before they look at the result.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/services/safearea/SafeAreaCamera.h"
#include "app/services/safearea/SafeAreaCanvas.h"
#include "app/services/safearea/SafeAreaSystem.h"
#include "app/services/safearea/SafeAreaUtil.h"
#include "ecs/events/app/AppEventSystems.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"
#include "platform/log/Logging.h"
#include "platform/log/MemoryAppender.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutElement.h"
#include "tests/app/services/TestGameConfig.h"

namespace tessera {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Expected values such as 67.8852 are rounded to a few decimals, so an exact comparison would
// fail. Neighbouring floats between 1024 and 2048 lie about 0.00012 apart, well within this
// margin.
constexpr float kTolerance = 1e-3f;

// Collects the error lines of every logger while it lives.
class ErrorLog {
  public:
    ErrorLog() { logging::AddAppender(_appender); }
    ~ErrorLog() { logging::RemoveAppender(_appender); }
    std::vector<std::string> Lines() const { return _appender->Lines(); }

  private:
    // The same appender is registered and removed, so the destructor takes out exactly what the
    // constructor put in and a later test starts with no lines.
    std::shared_ptr<logging::MemoryAppender> _appender = std::make_shared<logging::MemoryAppender>();
};

void ExpectNear(math::Vector2 actual, math::Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
}

struct FactorCase {
    const char* name;
    std::int32_t top, bottom, width, height;
    math::Vector2 reference;
    SafeAreaSizes expected;
};

class SafeAreaFactorTest : public ::testing::TestWithParam<FactorCase> {};

// The insets are added to the screen height and the reference height grows in the same proportion;
// the canvas border is then the pixel share of that grown height. With 150 pixels on a height of
// 2000 this gives 2000 * 2150 / 2000 = 2150 and 2150 * 150 / 2000 = 161.25. The width stays that
// of the reference.
TEST_P(SafeAreaFactorTest, ConvertsTheInsetsForTheReferenceResolution) {
    const FactorCase& c = GetParam();
    const SafeAreaSizes sizes =
        SafeAreaSystem::CalculateSafeAreaFactor(c.top, c.bottom, 0, 0, c.width, c.height, c.reference);
    ExpectNear(sizes.BorderScreenSize, c.expected.BorderScreenSize);
    ExpectNear(sizes.BorderCanvasSize, c.expected.BorderCanvasSize);
    ExpectNear(sizes.RequiredCanvasSize, c.expected.RequiredCanvasSize);
}

// The last case shows that the share is taken from the screen height and not from the reference:
// 1334 * 2150 / 2000 = 1434.05, and 1434.05 * 150 / 2000 = 107.5538.
INSTANTIATE_TEST_SUITE_P(
    Insets, SafeAreaFactorTest,
    ::testing::Values(
        FactorCase{"NoInsets", 0, 0, 1080, 1920, {1080, 1920}, {{0, 0}, {0, 0}, {1080, 1920}}},
        // 2000 + 150 pixels of screen: the canvas grows by the same 7.5 %.
        FactorCase{"TopAndBottom", 100, 50, 1000, 2000, {1000, 2000}, {{0, 150}, {0, 161.25f}, {1000, 2150}}},
        // 1920 * 2420 / 2340 and its 80 / 2340.
        FactorCase{"Notch", 80, 0, 1080, 2340, {1080, 1920}, {{0, 80}, {0, 67.8852f}, {1080, 1985.641f}}},
        FactorCase{"OtherReferenceResolution", 100, 50, 1000, 2000, {750, 1334},
                   {{0, 150}, {0, 107.5538f}, {750, 1434.05f}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A zero in either dimension counts as no size, even where the height alone would allow the
// division. The pixel border is still the sum 80 + 20, the canvas border is zero and the required
// size falls back to the plain reference.
TEST(SafeAreaFactorErrorTest, AScreenWithoutSizeIsAnErrorAndGetsNoCanvasBorder) {
    const ErrorLog errors;
    for (const auto& [width, height] : {std::pair{0, 1920}, std::pair{1080, 0}}) {
        const SafeAreaSizes sizes = SafeAreaSystem::CalculateSafeAreaFactor(80, 20, 0, 0, width, height, {1080, 1920});
        EXPECT_EQ(sizes, (SafeAreaSizes{{0, 100}, {0, 0}, {1080, 1920}}));
    }
    EXPECT_THAT(errors.Lines(), ElementsAre(HasSubstr("The screen has no size (0 x 1920)"),
                                            HasSubstr("The screen has no size (1080 x 0)")));
}

// The system over a screen of its own and a separate set of contexts.
class SafeAreaSystemTest : public ::testing::Test {
  protected:
    // This body runs after the members are built, so the system already exists when the config and
    // the screen size are set. That works because it takes both up in Initialize, which each test
    // calls itself once its screen is ready.
    SafeAreaSystemTest() {
        contexts.config().SetGameConfig(&gameConfig);
        screen.setSize(1080, 2340);
    }

    // A safe area over the whole width from `bottom` up to `topEdge`.
    static math::Rect Area(float bottom, float topEdge) { return {0.0f, bottom, 1080.0f, topEdge - bottom}; }

    Contexts contexts;
    testing::TestGameConfig gameConfig;
    engine::Screen screen;
    std::vector<std::string> reports;
    // Declared last because it is built from the contexts and the screen and its callback writes
    // to `reports`. Members are destroyed in reverse order, so the system goes first, while all of
    // these still exist.
    SafeAreaSystem system{contexts, screen, [this](const std::string& report) { reports.push_back(report); }};
};

struct InsetCase {
    const char* name;
    float bottomEdge, topEdge;
    std::int32_t top, bottom;
};

class SafeAreaInsetTest : public SafeAreaSystemTest, public ::testing::WithParamInterface<InsetCase> {};

// The safe area is reset to the whole screen after Initialize, so an inset that was read again
// later would show up as 0 and fail the cases with a notch.
TEST_P(SafeAreaInsetTest, ReadsTheTopAndBottomInsetsOnce) {
    const InsetCase& c = GetParam();
    screen.setSafeArea(Area(c.bottomEdge, c.topEdge));
    system.Initialize();
    screen.setSafeArea(Area(0, 2340));  // read once: later changes do not count

    const SafeAreaComponent& safeArea = contexts.app().safeArea();
    EXPECT_EQ(safeArea.Top, c.top);
    EXPECT_EQ(safeArea.Bottom, c.bottom);
    EXPECT_EQ(safeArea.Left, 0);
    EXPECT_EQ(safeArea.Right, 0);
    EXPECT_FLOAT_EQ(contexts.app().safeAreaFactor().BorderScreenSize.y, static_cast<float>(c.top + c.bottom));
}

// Insets are cut to whole pixels after the subtraction: 2340 - 2259.5 = 80.5 gives 80, and a
// bottom of 34.9 gives 34. A top inset of 300 is still accepted, but 2340 - 2039 = 301 is stored
// as 0, not limited to 300.
INSTANTIATE_TEST_SUITE_P(Screens, SafeAreaInsetTest,
                         ::testing::Values(InsetCase{"WholeScreen", 0, 2340, 0, 0},
                                           InsetCase{"Notch", 0, 2260, 80, 0},
                                           InsetCase{"NotchAndHomeBar", 34.9f, 2260, 80, 34},
                                           InsetCase{"FractionalTopEdge", 0, 2259.5f, 80, 0},
                                           InsetCase{"TopOfExactly300Stays", 0, 2040, 300, 0},
                                           InsetCase{"TopAbove300CountsAsNone", 0, 2039, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first check pins the factors without insets, so that the later growth to 2150 can only come
// from the replaced component and not from Initialize.
TEST_F(SafeAreaSystemTest, AChangeOfSafeAreaRecomputesTheFactors) {
    screen.setSize(1000, 2000);
    gameConfig.referenceResolution = {1000, 2000};
    system.Initialize();
    ExpectNear(contexts.app().safeAreaFactor().RequiredCanvasSize, {1000, 2000});

    contexts.app().ReplaceSafeArea(100, 50, 0, 0);
    static_cast<ecs::IExecuteSystem&>(system).Execute();
    ExpectNear(contexts.app().safeAreaFactor().BorderCanvasSize, {0, 161.25f});
    ExpectNear(contexts.app().safeAreaFactor().RequiredCanvasSize, {1000, 2150});
}

// The start values have to be remembered unrounded and unlimited: 2340 - 1999.5 = 340.5 is
// reported as 340 although the component holds 0. The last number comes from the screen at the
// time of the report, 2340 - 2259.5 = 80.5, cut to 80.
TEST_F(SafeAreaSystemTest, ReportsTheRawValuesOnceTheAppIsInitialized) {
    screen.setSafeArea(Area(34, 1999.5f));
    system.Initialize();
    AnyAppInitializedEventSystem appInitialized(contexts);
    // Running the event system while the flag is still unset must deliver nothing; the report
    // belongs to the initialized app, not to the start of the system.
    static_cast<ecs::IExecuteSystem&>(appInitialized).Execute();
    EXPECT_THAT(reports, IsEmpty());

    screen.setSafeArea(Area(0, 2259.5f));
    contexts.app().isAppInitialized(true);
    static_cast<ecs::IExecuteSystem&>(appInitialized).Execute();

    // Height, the top edge read at start, its inset before the 300 limit, the inset read now.
    EXPECT_THAT(reports, ElementsAre("2340,1999.5,340,80"));
    // The inset of 80 appears in the report only. The component keeps the 0 that the limit gave it
    // at the start.
    EXPECT_EQ(contexts.app().safeArea().Top, 0);
}

struct PhysicalHeightCase {
    const char* name;
    float borderScreen, borderCanvas;
    std::int32_t height;
    std::int32_t expected;
};

// Each case gets new shared contexts, so a factor set by one case cannot be seen by the next.
class PhysicalHeightTest : public ::testing::TestWithParam<PhysicalHeightCase> {
  protected:
    void SetUp() override { Contexts::sharedInstance(std::make_unique<Contexts>()); }
    void TearDown() override { Contexts::sharedInstance(nullptr); }
};

// The height is multiplied by the canvas border over the screen border, that is, by the canvas
// units per pixel, and the fraction is dropped: 100 * 161.25 / 150 = 107.5 gives 107.
TEST_P(PhysicalHeightTest, ScalesByTheVerticalBorder) {
    const PhysicalHeightCase& c = GetParam();
    Contexts::sharedInstance().app().SetSafeAreaFactor({0, c.borderScreen}, {0, c.borderCanvas}, {1000, 2000});
    EXPECT_EQ(SafeAreaUtil::CalculatePhysicalHeight(c.height), c.expected);
}

// Without a border the ratio would be 0 / 0, so the height has to come back unchanged. The largest
// 32-bit value also guards against a detour through float, which cannot hold 2147483647 exactly.
// In the last case the product is a thousand times too large for the result and must stop at the
// maximum instead of overflowing.
INSTANTIATE_TEST_SUITE_P(Borders, PhysicalHeightTest,
                         ::testing::Values(PhysicalHeightCase{"NoBorder", 0, 0, 80, 80},
                                           PhysicalHeightCase{"NoBorderKeepsLargeHeights", 0, 0, 2147483647,
                                                              2147483647},
                                           PhysicalHeightCase{"Truncated", 150, 161.25f, 100, 107},
                                           PhysicalHeightCase{"Zero", 150, 161.25f, 0, 0},
                                           PhysicalHeightCase{"Saturated", 1, 1000, 2147483647, 2147483647}),
                         [](const auto& info) { return std::string(info.param.name); });

// The fraction of the input counts until after the scaling: 100.9 * 1.075 = 108.47 gives 108,
// where cutting to 100 first would give 107. The negative value gives -108 and not -109, so it is
// no floor. A context without the component acts like one without a border. There is no fixture
// here, so the test installs and clears the shared contexts itself.
TEST(PhysicalHeightFloatTest, TruncatesTowardZero) {
    Contexts::sharedInstance(std::make_unique<Contexts>());
    EXPECT_EQ(SafeAreaUtil::CalculatePhysicalHeight(80.9f), 80) << "without SafeAreaFactor";
    Contexts::sharedInstance().app().SetSafeAreaFactor({0, 150}, {0, 161.25f}, {1000, 2000});
    EXPECT_EQ(SafeAreaUtil::CalculatePhysicalHeight(100.9f), 108);
    EXPECT_EQ(SafeAreaUtil::CalculatePhysicalHeight(-100.9f), -108);
    Contexts::sharedInstance(nullptr);
}

// Initialize creates a listener entity that the system removes when it is destroyed. If that
// entity is already gone and its object has been handed out again, the system must notice that it
// is no longer its own. The fixture's system is not initialized here, so the group holds a single
// listener.
TEST_F(SafeAreaSystemTest, LeavesTheEntityThatReusesItsDestroyedListenerAlone) {
    auto other = std::make_unique<SafeAreaSystem>(contexts, screen, nullptr);
    other->Initialize();
    AppEntity* listener = contexts.app().GetGroup(AppMatcher::AnyAppInitializedListener()).GetSingleEntity();
    listener->Destroy();
    AppEntity* stranger = contexts.app().CreateEntity();
    // Without the reuse the final check would pass for any implementation, so the test stops here
    // if the context hands out another object.
    ASSERT_EQ(stranger, listener) << "the destroyed listener is reused";

    other.reset();
    EXPECT_TRUE(stranger->isEnabled());
}

// Fitters in a scene, over the shared contexts, started by the host's first frame.
class SafeAreaFitterTest : public ::testing::Test {
  protected:
    // The shared contexts must be in place before a fitter starts. TearDown runs before the
    // fixture's members are destroyed, so the host outlives them.
    void SetUp() override { Contexts::sharedInstance(std::make_unique<Contexts>()); }
    void TearDown() override { Contexts::sharedInstance(nullptr); }

    AppContext& app() { return Contexts::sharedInstance().app(); }

    // An orthographic camera as the scene sets it up.
    static engine::Camera& AddCamera(engine::SceneObject& object, float orthographicSize) {
        auto& camera = object.AddComponent<engine::Camera>();
        camera.setOrthographic(true);
        camera.setOrthographicSize(orthographicSize);
        return camera;
    }

    engine::ManualClock clock;
    engine::Host host{clock};
};

struct CameraCase {
    const char* name;
    std::int32_t width, height, top, bottom;
    float size, y;  // the camera's starting size is 5 and its object's y 10
};

class SafeAreaCameraTest : public SafeAreaFitterTest, public ::testing::WithParamInterface<CameraCase> {};

// The camera shows a height of twice its size, so a starting size of 5 means a scene 10 units
// high. The fitter enlarges the size until the scene fits the safe area, then shifts the object
// vertically; x and z have to stay as they were.
TEST_P(SafeAreaCameraTest, FitsANineBySixteenSceneInsideTheSafeArea) {
    const CameraCase& c = GetParam();
    host.screen().setSize(c.width, c.height);
    app().SetSafeArea(c.top, c.bottom, 0, 0);
    engine::SceneObject& object = host.CreateObject("Main Camera");
    object.transform().setPosition({3, 10, -10});
    auto& camera = AddCamera(object, 5.0f);
    object.AddComponent<SafeAreaCamera>();
    host.runFrames(1);

    EXPECT_NEAR(camera.orthographicSize(), c.size, kTolerance);
    EXPECT_NEAR(object.transform().position().y, c.y, kTolerance);
    EXPECT_FLOAT_EQ(object.transform().position().x, 3);
    EXPECT_FLOAT_EQ(object.transform().position().z, -10);
}

// The shift is half the difference of the insets in scene units. In the first case 10 units cover
// 1800 pixels, so (120 - 0) / 2 * 10 / 1800 = 0.333 moves the camera up and the scene down, away
// from the top inset. Equal insets cancel out and only the size changes.
INSTANTIATE_TEST_SUITE_P(
    SafeAreas, SafeAreaCameraTest,
    ::testing::Values(
        // 1200 x 1800 is wider than 9:16: the scene keeps the safe area's height.
        CameraCase{"Wider", 1200, 1920, 120, 0, 5.0f * 1920 / 1800, 10 + 5.0f / 1800 * 120},
        // 1080 x 2220 is narrower: the scene is as wide as the safe area, 1920 high.
        CameraCase{"Narrower", 1080, 2340, 80, 40, 5.0f * 2340 / 1920, 10 + 5.0f / 1920 * 40},
        CameraCase{"EqualInsets", 1080, 2340, 60, 60, 5.0f * 2340 / 1920, 10},
        CameraCase{"ExactlyNineBySixteen", 1080, 1920, 0, 0, 5, 10}),
    [](const auto& info) { return std::string(info.param.name); });

// Each fit has to start from the size and position of the scene set-up, not from the result of the
// last fit. The first frame already raises the size from 5 to 6.094, so fitting that value again
// would give about 7.43.
TEST_F(SafeAreaFitterTest, TheCameraFollowsLaterChangesFromItsSceneSetUp) {
    host.screen().setSize(1080, 2340);
    app().SetSafeArea(0, 0, 0, 0);
    engine::SceneObject& object = host.CreateObject("Main Camera");
    object.transform().setPosition({0, 10, 0});
    auto& camera = AddCamera(object, 5.0f);
    object.AddComponent<SafeAreaCamera>();
    host.runFrames(1);
    AnySafeAreaEventSystem safeAreaEvents(Contexts::sharedInstance());

    // The same insets are applied twice, because a shift that added up would show only on the
    // second pass.
    for (int i = 0; i < 2; ++i) {
        app().ReplaceSafeArea(80, 40, 0, 0);
        static_cast<ecs::IExecuteSystem&>(safeAreaEvents).Execute();
    }
    EXPECT_NEAR(camera.orthographicSize(), 5.0f * 2340 / 1920, kTolerance);
    EXPECT_NEAR(object.transform().position().y, 10 + 5.0f / 1920 * 40, kTolerance);
}

// With no pixels there is no ratio to scale by, so the fitter must leave both values alone.
// Exactly one error line is expected.
TEST_F(SafeAreaFitterTest, ACameraOnAScreenWithoutSizeIsAnErrorAndStaysAsSetUp) {
    const ErrorLog errors;
    host.screen().setSize(0, 0);
    app().SetSafeArea(0, 0, 0, 0);
    engine::SceneObject& object = host.CreateObject("Main Camera");
    object.transform().setPosition({0, 10, 0});
    auto& camera = AddCamera(object, 5.0f);
    object.AddComponent<SafeAreaCamera>();
    host.runFrames(1);

    EXPECT_FLOAT_EQ(camera.orthographicSize(), 5);
    EXPECT_FLOAT_EQ(object.transform().position().y, 10);
    EXPECT_THAT(errors.Lines(), ElementsAre(HasSubstr("leaves nothing to fit the camera to")));
}

// The factors are set by hand, so no SafeAreaSystem is needed. The required size becomes the
// scaler's reference resolution, and each spacer gets its own inset converted to canvas units: the
// bottom one 161.25 * 50 / 150 = 53.75, cut to 53.
TEST_F(SafeAreaFitterTest, TheCanvasTakesTheRequiredSizeAndGivesItsSpacersTheInsetHeights) {
    app().SetSafeArea(100, 50, 0, 0);
    app().SetSafeAreaFactor({0, 150}, {0, 161.25f}, {1000, 2150});
    engine::SceneObject& canvas = host.CreateObject("Canvas");
    auto& scaler = canvas.AddComponent<ui::CanvasScaler>();
    auto& top = host.CreateObject("Top", &canvas.transform()).AddComponent<ui::LayoutElement>();
    auto& bottom = host.CreateObject("Bottom", &canvas.transform()).AddComponent<ui::LayoutElement>();
    auto& left = host.CreateObject("Left", &canvas.transform()).AddComponent<ui::LayoutElement>();
    auto& fitter = canvas.AddComponent<SafeAreaCanvas>();
    // The spacers are assigned before the first frame, in which the fitter starts. The right one
    // stays unset, which the fitter has to accept.
    fitter.Top = engine::WeakRef(top);
    fitter.Bottom = engine::WeakRef(bottom);
    fitter.Left = engine::WeakRef(left);
    host.runFrames(1);

    ExpectNear(scaler.referenceResolution(), {1000, 2150});
    EXPECT_FLOAT_EQ(top.preferredHeight(), 107);  // 161.25 * 100 / 150, truncated
    EXPECT_FLOAT_EQ(bottom.preferredHeight(), 53);
    EXPECT_FLOAT_EQ(left.preferredHeight(), 0);
}

// The first frame must leave the camera at 5 and still register the fitter as a listener. The
// event that follows SetSafeArea then does the first fit.
TEST_F(SafeAreaFitterTest, AFitterThatStartsBeforeTheSafeAreaIsKnownWaitsForIt) {
    host.screen().setSize(1080, 2340);
    AnySafeAreaEventSystem safeAreaEvents(Contexts::sharedInstance());
    engine::SceneObject& object = host.CreateObject("Main Camera");
    auto& camera = AddCamera(object, 5.0f);
    object.AddComponent<SafeAreaCamera>();
    host.runFrames(1);
    EXPECT_FLOAT_EQ(camera.orthographicSize(), 5);

    app().SetSafeArea(80, 40, 0, 0);
    static_cast<ecs::IExecuteSystem&>(safeAreaEvents).Execute();
    EXPECT_NEAR(camera.orthographicSize(), 5.0f * 2340 / 1920, kTolerance);
}

// The listener entity belongs to the fitter and has to go with it; one left behind would call a
// component that no longer exists. The count is read one frame after Destroy.
TEST_F(SafeAreaFitterTest, ADestroyedFitterHearsNoMoreChanges) {
    app().SetSafeArea(0, 0, 0, 0);
    engine::SceneObject& object = host.CreateObject("Main Camera");
    AddCamera(object, 5.0f);
    object.AddComponent<SafeAreaCamera>();
    host.runFrames(1);
    EXPECT_EQ(app().GetGroup(AppMatcher::AnySafeAreaListener()).count(), 1);

    host.Destroy(object);
    host.runFrames(1);
    EXPECT_EQ(app().GetGroup(AppMatcher::AnySafeAreaListener()).count(), 0);
}

// The same ownership rule as for the system, here for a fitter. No safe area is set, so the fitter
// is still waiting, yet it already has its listener entity.
TEST_F(SafeAreaFitterTest, AFitterLeavesTheEntityThatReusesItsDestroyedListenerAlone) {
    engine::SceneObject& object = host.CreateObject("Main Camera");
    AddCamera(object, 5.0f);
    object.AddComponent<SafeAreaCamera>();
    host.runFrames(1);
    AppEntity* listener = app().GetGroup(AppMatcher::AnySafeAreaListener()).GetSingleEntity();
    listener->Destroy();
    AppEntity* stranger = app().CreateEntity();
    ASSERT_EQ(stranger, listener) << "the destroyed listener is reused";

    host.Destroy(object);
    host.runFrames(1);
    EXPECT_TRUE(stranger->isEnabled());
}

}  // namespace
}  // namespace tessera

/*
 * Drives the event system with queued pointer input and checks which handlers are called and in
 * what order. A test builds images on a canvas, attaches listeners, queues presses, moves and
 * releases, and runs a frame, which is when the queued input is delivered. The listeners of a test
 * append to one shared log, so the expected lists also fix the order between different objects.
 * The raycast tests skip input altogether and ask FindTopmostGraphic directly what lies under a
 * point.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Raycaster.h"

namespace ui::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

using Log = std::vector<std::string>;

// Records "<tag>.<Event>" for every press callback it gets.
class Listener : public engine::Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerExitHandler {
  public:
    // The log is kept by reference, so several listeners write into one sequence; the tag tells
    // their entries apart.
    Listener(Log& log, std::string tag) : log_(log), tag_(std::move(tag)) {}

    void OnPointerDown(const PointerEventData& data) override { Record("Down", data); }
    void OnPointerUp(const PointerEventData& data) override { Record("Up", data); }
    void OnPointerClick(const PointerEventData& data) override { Record("Click", data); }
    void OnPointerExit(const PointerEventData& data) override { Record("Exit", data); }

    // One copy per callback, in the order of arrival. With a single listener in the scene, an
    // index here matches the same index in the log.
    std::vector<PointerEventData> data;
    // Optional hook through which a test destroys objects or throws in the middle of an event.
    std::function<void(const std::string& event)> onEvent;

  protected:
    // The entry and the data are stored before the hook runs, so a hook that throws still leaves
    // its event in the log. The hook must stay last because it may destroy this very object, after
    // which no member may be touched.
    void Record(const std::string& event, const PointerEventData& eventData) {
        log_.push_back(tag_ + "." + event);
        data.push_back(eventData);
        if (onEvent) {
            onEvent(event);
        }
    }

  private:
    Log& log_;
    std::string tag_;
};

// Records the drag callbacks too.
class DragListener : public Listener, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
  public:
    using Listener::Listener;
    void OnBeginDrag(const PointerEventData& data) override { Record("BeginDrag", data); }
    void OnDrag(const PointerEventData& data) override { Record("Drag", data); }
    void OnEndDrag(const PointerEventData& data) override { Record("EndDrag", data); }
};

// Hears only drags, as a swipe area does.
class DragOnly : public engine::Component,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
  public:
    explicit DragOnly(Log& log) : log_(log) {}
    void OnBeginDrag(const PointerEventData&) override { log_.push_back("Swipe.BeginDrag"); }
    void OnDrag(const PointerEventData&) override { log_.push_back("Swipe.Drag"); }
    void OnEndDrag(const PointerEventData&) override { log_.push_back("Swipe.EndDrag"); }

  private:
    Log& log_;
};

// Handles only presses, as a touch surface does.
class PressListener : public engine::Component, public IPointerDownHandler, public IPointerUpHandler {
  public:
    explicit PressListener(Log& log) : log_(log) {}
    void OnPointerDown(const PointerEventData&) override { log_.push_back("Surface.Down"); }
    void OnPointerUp(const PointerEventData&) override { log_.push_back("Surface.Up"); }

  private:
    Log& log_;
};

class EventSystemTest : public UiTest {
  public:
    // The canvas is made before any test body runs, so it counts as the earlier one whenever
    // another canvas has the same sorting order.
    EventSystemTest() {
        eventSystem = &host.CreateObject("EventSystem").AddComponent<EventSystem>();
        canvas = &MakeCanvas("Canvas");
    }

    Listener& Listen(engine::SceneObject& object, const std::string& tag) {
        return object.AddComponent<Listener>(log, tag);
    }
    DragListener& ListenWithDrags(engine::SceneObject& object, const std::string& tag) {
        return object.AddComponent<DragListener>(log, tag);
    }

    // These three only queue input. Nothing reaches a handler until Frame() runs, and several
    // events queued before it are handled in order within that one frame.
    void Down(math::Vector2 at) { host.input().QueuePointerDown(at); }
    void Move(math::Vector2 at) { host.input().QueuePointerMove(at); }
    void Up(math::Vector2 at) { host.input().QueuePointerUp(at); }
    void Frame() { host.runFrames(1); }

    Log log;
    EventSystem* eventSystem = nullptr;
    engine::SceneObject* canvas = nullptr;
};

// --- Which element is hit --------------------------------------------------------------------

// Canvas "Low" (order 0, made first): Back (whole screen) > Panel (100..300 x 100..200) > Button
// (150..250 x 120..180), then Cover (0..100 x 0..300) as Back's later sibling. Canvas "High"
// (order 5): Badge (200..220 x 140..160).
using Objects = std::map<std::string, engine::SceneObject*>;

// The arrange step changes the finished scene before the ray is cast, so each case states only how
// it differs from the common layout.
struct RaycastCase {
    const char* name;
    std::function<void(const Objects&)> arrange;
    math::Vector2 point;
    const char* hit;  // null: nothing
};

class RaycastTest : public EventSystemTest, public ::testing::WithParamInterface<RaycastCase> {};

// Rectangles are given relative to the parent: Button at (50, 20) inside Panel at (100, 100)
// starts at (150, 120) on the screen. Creation order matters as well, since Cover lies above Back
// only because it is made after it under the same canvas.
TEST_P(RaycastTest, TopmostTargetWins) {
    Objects objects{{"Low", canvas}, {"High", &MakeCanvas("High", 5)}};
    objects["Badge"] = &MakeImage("Badge", *objects["High"], {200, 140, 20, 20});
    objects["Back"] = &MakeImage("Back", *canvas, {0, 0, 400, 300});
    objects["Panel"] = &MakeImage("Panel", *objects["Back"], {100, 100, 200, 100});
    objects["Button"] = &MakeImage("Button", *objects["Panel"], {50, 20, 100, 60});
    objects["Cover"] = &MakeImage("Cover", *canvas, {0, 0, 100, 300});
    GetParam().arrange(objects);

    const Graphic* hit = FindTopmostGraphic(host, GetParam().point);
    if (GetParam().hit == nullptr) {
        // The streamed message is evaluated only when the check fails, that is when hit is not
        // null, so the dereference is never reached with a null pointer.
        EXPECT_EQ(hit, nullptr) << hit->sceneObject().name();
    } else {
        // ASSERT leaves the test on null, which protects the dereference that follows.
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->sceneObject().name(), GetParam().hit);
    }
}

// Cases without a change still need something callable, because calling an empty std::function
// throws.
auto Nothing = [](const Objects&) {};

// The points are chosen for what overlaps there. (210, 150) lies in Badge, Button, Panel and Back,
// so canvas order decides; (160, 130) lies in the last three but outside Badge, so removing Button
// reveals Panel, and removing Panel with its child reveals Back. (50, 150) lies in Cover and Back
// and tests sibling order.
INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastTest,
    ::testing::Values(
        RaycastCase{"ChildAboveParent", Nothing, {160, 130}, "Button"},
        RaycastCase{"ParentAroundChild", Nothing, {110, 110}, "Panel"},
        RaycastCase{"RootBelowAll", Nothing, {350, 250}, "Back"},
        RaycastCase{"LaterSiblingAbove", Nothing, {50, 150}, "Cover"},
        RaycastCase{"LastSiblingAbove",
                    [](const Objects& o) { o.at("Back")->transform().SetAsLastSibling(); },
                    {50, 150},
                    "Back"},
        RaycastCase{"HigherCanvasAbove", Nothing, {210, 150}, "Badge"},
        RaycastCase{"LowerSortOrderGoesBelow",
                    [](const Objects& o) { o.at("High")->GetComponent<Canvas>()->setSortingOrder(-1); },
                    {210, 150},
                    "Button"},
        RaycastCase{"EqualSortOrderLaterCanvasAbove",
                    [](const Objects& o) { o.at("High")->GetComponent<Canvas>()->setSortingOrder(0); },
                    {210, 150},
                    "Badge"},
        RaycastCase{"RaisedEarlierCanvasAbove",
                    [](const Objects& o) { o.at("Low")->GetComponent<Canvas>()->setSortingOrder(6); },
                    {210, 150},
                    "Button"},
        RaycastCase{"InactiveObjectSkipped",
                    [](const Objects& o) { o.at("Button")->SetActive(false); },
                    {160, 130},
                    "Panel"},
        RaycastCase{"InactiveParentHidesChildren",
                    [](const Objects& o) { o.at("Panel")->SetActive(false); },
                    {160, 130},
                    "Back"},
        RaycastCase{"DisabledImageSkipped",
                    [](const Objects& o) { o.at("Button")->GetComponent<Image>()->setEnabled(false); },
                    {160, 130},
                    "Panel"},
        RaycastCase{"NotARaycastTarget",
                    [](const Objects& o) { o.at("Button")->GetComponent<Image>()->setRaycastTarget(false); },
                    {160, 130},
                    "Panel"},
        RaycastCase{
            "TransparentImageStillHit",
            [](const Objects& o) { o.at("Button")->GetComponent<Image>()->setColor(math::Color::clear()); },
            {160, 130},
            "Button"},
        RaycastCase{
            "GroupLettingRaycastsThrough",
            [](const Objects& o) { o.at("Panel")->AddComponent<CanvasGroup>().setBlocksRaycasts(false); },
            {160, 130},
            "Back"},
        RaycastCase{
            "NotInteractableStillHit",
            [](const Objects& o) { o.at("Panel")->AddComponent<CanvasGroup>().setInteractable(false); },
            {160, 130},
            "Button"},
        RaycastCase{"InactiveCanvasSkipped",
                    [](const Objects& o) { o.at("High")->SetActive(false); },
                    {210, 150},
                    "Button"},
        RaycastCase{"OffScreen", Nothing, {-1, 150}, nullptr}),
    [](const ::testing::TestParamInfo<RaycastCase>& info) { return info.param.name; });

// As a plain child, Under would lie above Back. Its own canvas takes it out of that order: sorting
// order -1 puts it below the parent's graphics and 1 puts it above them.
TEST_F(EventSystemTest, NestedCanvasIsALayerOfItsOwn) {
    engine::SceneObject& back = MakeImage("Back", *canvas, {0, 0, 400, 300});
    engine::SceneObject& nested = host.CreateObject("Nested", &back.transform());
    nested.AddComponent<Canvas>().setSortingOrder(-1);
    MakeImage("Under", nested, {0, 0, 400, 300});

    EXPECT_EQ(FindTopmostGraphic(host, {10, 10})->sceneObject().name(), "Back");
    nested.GetComponent<Canvas>()->setSortingOrder(1);
    EXPECT_EQ(FindTopmostGraphic(host, {10, 10})->sceneObject().name(), "Under");
}

// --- Event sequences ---------------------------------------------------------------------------

TEST_F(EventSystemTest, PressAndReleaseOverTheSameElementIsAClick) {
    Listen(MakeImage("Button", *canvas, {100, 100, 100, 50}), "Button");
    Down({110, 110});
    Frame();
    EXPECT_THAT(log, ElementsAre("Button.Down"));
    Move({120, 115});
    Up({125, 115});
    Frame();
    EXPECT_THAT(log, ElementsAre("Button.Down", "Button.Up", "Button.Click", "Button.Exit"));
}

// Up goes to the element that was pressed, wherever the release happens. B gets no click because
// the press did not start there, but it does get an Exit, as the pointer was over it when it was
// lifted.
TEST_F(EventSystemTest, ReleaseElsewhereIsNoClickAndLeavingSendsExit) {
    Listen(MakeImage("A", *canvas, {0, 0, 100, 100}), "A");
    Listen(MakeImage("B", *canvas, {200, 0, 100, 100}), "B");
    Down({50, 50});
    Move({60, 50});
    Frame();
    EXPECT_THAT(log, ElementsAre("A.Down"));
    Move({250, 50});
    Frame();
    EXPECT_THAT(log, ElementsAre("A.Down", "A.Exit"));
    Up({250, 50});
    Frame();
    EXPECT_THAT(log, ElementsAre("A.Down", "A.Exit", "A.Up", "B.Exit"));
}

// What counts for the click is where the release lands, not the path to it. A hears Exit twice:
// once on leaving and once after the release.
TEST_F(EventSystemTest, ComingBackBeforeTheReleaseStillClicks) {
    Listen(MakeImage("A", *canvas, {0, 0, 100, 100}), "A");
    Down({50, 50});
    Move({150, 50});
    Move({50, 60});
    Up({50, 60});
    Frame();
    EXPECT_THAT(log, ElementsAre("A.Down", "A.Exit", "A.Up", "A.Click", "A.Exit"));
}

// Down, Up and Click stop at the first ancestor that handles them, so Row stays silent while Cell
// listens. Exit does not stop there: the pointer leaves Icon, Cell and Row together, and each
// listener among them is told.
TEST_F(EventSystemTest, EventsBubbleToTheNearestHandlingAncestor) {
    engine::SceneObject& row = MakeImage("Row", *canvas, {0, 0, 400, 100});
    Listen(row, "Row");
    engine::SceneObject& cell = MakeImage("Cell", row, {0, 0, 100, 100});
    Listener& cellListener = Listen(cell, "Cell");
    MakeImage("Icon", cell, {10, 10, 20, 20});  // no handlers of its own

    Down({15, 15});
    Up({15, 15});
    Frame();
    EXPECT_THAT(log, ElementsAre("Cell.Down", "Cell.Up", "Cell.Click", "Cell.Exit", "Row.Exit"));

    log.clear();
    cellListener.setEnabled(false);  // a disabled handler is passed over
    Down({15, 15});
    Up({15, 15});
    Frame();
    EXPECT_THAT(log, ElementsAre("Row.Down", "Row.Up", "Row.Click", "Row.Exit"));
}

TEST_F(EventSystemTest, TouchSurfaceBehindTheUiHearsPressesAnywhereElse) {
    engine::SceneObject& touchCanvas = MakeCanvas("TouchCanvas", -10);
    engine::SceneObject& surface = host.CreateObject("Surface", &touchCanvas.transform());
    auto& rect = surface.AddComponent<RectTransform>();
    // Anchors at opposite corners with a zero size delta stretch the surface over its whole
    // canvas.
    rect.setAnchorMin({0, 0});
    rect.setAnchorMax({1, 1});
    rect.setSizeDelta({0, 0});
    // A fully transparent image is still a raycast target, so the surface catches presses without
    // being seen.
    surface.AddComponent<Image>().setColor(math::Color::clear());
    surface.AddComponent<PressListener>(log);
    Listen(MakeImage("Pause", *canvas, {350, 250, 50, 50}), "Pause");

    // At (10, 10) the upper canvas has no graphic, so the press falls through to the surface at
    // order -10. The second tap hits Pause, and the surface hears nothing of it.
    Down({10, 10});
    Up({10, 10});
    Down({375, 275});
    Up({375, 275});
    Frame();
    EXPECT_THAT(log, ElementsAre("Surface.Down", "Surface.Up", "Pause.Down", "Pause.Up", "Pause.Click",
                                 "Pause.Exit"));
}

// The two group flags act at different stages. A group that is not interactable is still hit, so
// the press ends there and Below hears nothing; a group that does not block raycasts is not hit at
// all, so the press goes to Below although Popup is interactable again.
TEST_F(EventSystemTest, NotInteractableGroupSwallowsThePointer) {
    Listen(MakeImage("Below", *canvas, {0, 0, 400, 300}), "Below");
    engine::SceneObject& popup = MakeImage("Popup", *canvas, {100, 100, 200, 100});
    Listen(popup, "Popup");
    auto& group = popup.AddComponent<CanvasGroup>();
    group.setInteractable(false);

    Down({150, 150});
    Up({150, 150});
    Frame();
    EXPECT_THAT(log, IsEmpty());

    group.setInteractable(true);
    group.setBlocksRaycasts(false);
    Down({150, 150});
    Up({150, 150});
    Frame();
    EXPECT_THAT(log, ElementsAre("Below.Down", "Below.Up", "Below.Click", "Below.Exit"));
}

TEST_F(EventSystemTest, DragBeginsAtTheThresholdAndNotBefore) {
    DragListener& area = ListenWithDrags(MakeImage("Area", *canvas, {0, 0, 400, 300}), "Area");
    Down({100, 100});
    // Each of these points is 9 px from the press. The second move alone covers almost 13 px,
    // which shows that the distance is measured from the press position and not along the path.
    Move({109, 100});
    Move({100, 109});
    Frame();
    EXPECT_THAT(log, ElementsAre("Area.Down"));

    // 6 squared plus 8 squared is 100, so the distance equals the threshold, and that is enough to
    // begin. The same move sends both BeginDrag and the first Drag.
    Move({106, 108});  // exactly 10 px from the press
    Move({120, 108});
    Up({125, 110});
    Frame();
    // The same object handles press and drag, so it keeps its click.
    EXPECT_THAT(log, ElementsAre("Area.Down", "Area.BeginDrag", "Area.Drag", "Area.Drag", "Area.Up",
                                 "Area.Click", "Area.EndDrag", "Area.Exit"));
    // The entries are Down, BeginDrag, Drag, Drag, Up, Click, EndDrag and Exit, so 2 and 3 are the
    // drags and 6 is the end. The size is asserted first to keep the indexing in range.
    ASSERT_EQ(area.data.size(), 8u);
    const PointerEventData& firstDrag = area.data[2];
    EXPECT_EQ(firstDrag.position, (math::Vector2{106, 108}));
    // The delta counts from the previous pointer event at (100, 109), not from the press.
    EXPECT_EQ(firstDrag.delta, (math::Vector2{6, -1}));
    EXPECT_TRUE(firstDrag.dragging);
    EXPECT_EQ(area.data[3].delta, (math::Vector2{14, 0}));
    const PointerEventData& end = area.data[6];
    EXPECT_EQ(end.position, (math::Vector2{125, 110}));
    // The release moved the pointer from (120, 108) to (125, 110). That last step sends no Drag of
    // its own and shows up only in the EndDrag delta.
    EXPECT_EQ(end.delta, (math::Vector2{5, 2}));
    EXPECT_EQ(end.pressPosition, (math::Vector2{100, 100}));
}

// 29 px is still a press and 30 px begins the drag, so a custom threshold is inclusive just like
// the default one.
TEST_F(EventSystemTest, DragThresholdIsSettable) {
    ListenWithDrags(MakeImage("Area", *canvas, {0, 0, 400, 300}), "Area");
    eventSystem->setDragThreshold(30);
    Down({100, 100});
    Move({129, 100});
    Frame();
    EXPECT_THAT(log, ElementsAre("Area.Down"));
    Move({130, 100});
    Frame();
    EXPECT_THAT(log, ElementsAre("Area.Down", "Area.BeginDrag", "Area.Drag"));
}

// Button handles no drags, so the drag bubbles to Swipe. Because another object takes over, Button
// gets its Up between BeginDrag and the first Drag and no Click later, although the release is
// still over it. Its Exit comes last because the pointer never left it.
TEST_F(EventSystemTest, DraggingFromAButtonGivesItsUpAndCancelsTheClick) {
    engine::SceneObject& swipeArea = MakeImage("Swipe", *canvas, {0, 0, 400, 300});
    swipeArea.AddComponent<DragOnly>(log);
    Listen(MakeImage("Button", swipeArea, {100, 100, 100, 100}), "Button");

    Down({150, 150});
    Move({170, 150});
    Move({180, 150});
    Up({160, 150});
    Frame();
    EXPECT_THAT(log, ElementsAre("Button.Down", "Swipe.BeginDrag", "Button.Up", "Swipe.Drag", "Swipe.Drag",
                                 "Swipe.EndDrag", "Button.Exit"));
}

// The second Down closes the open press with Up and Exit before it starts its own. Only the press
// that gets a real release ends in a click.
TEST_F(EventSystemTest, ANewPressEndsTheOpenOneWithoutAClick) {
    Listen(MakeImage("A", *canvas, {0, 0, 100, 100}), "A");
    Down({50, 50});
    Down({60, 60});
    Up({60, 60});
    Frame();
    EXPECT_THAT(log, ElementsAre("A.Down", "A.Up", "A.Exit", "A.Down", "A.Up", "A.Click", "A.Exit"));
}

TEST_F(EventSystemTest, MovesAndReleasesWithoutAPressAreIgnored) {
    Listen(MakeImage("A", *canvas, {0, 0, 100, 100}), "A");
    Move({50, 50});
    Up({50, 50});
    Frame();
    EXPECT_THAT(log, IsEmpty());
}

// Second sits on the same object but is not called once First has destroyed it. The move and the
// release that follow find no pressed object, so they add nothing to the log.
TEST_F(EventSystemTest, HandlerDestroyingItsObjectEndsItsEvents) {
    engine::SceneObject& doomed = MakeImage("Doomed", *canvas, {0, 0, 100, 100});
    Listener& first = Listen(doomed, "First");
    Listen(doomed, "Second");
    first.onEvent = [this, &doomed](const std::string& event) {
        if (event == "Down") {
            host.DestroyImmediate(doomed);
        }
    };
    Down({50, 50});
    Move({80, 50});
    Up({80, 50});
    Frame();
    EXPECT_THAT(log, ElementsAre("First.Down"));
}

// A handler that destroys the event system's own object: the pointer event being handled still
// reaches its handlers, the frame's later events are dropped.
struct EventSystemLossCase {
    // Serves both as the event on which the hook fires and as the name of the test case.
    const char* destroyingEvent;
    std::vector<std::string> expected;
};

class EventSystemLossTest : public EventSystemTest,
                            public ::testing::WithParamInterface<EventSystemLossCase> {};

// The closing Down is what makes the Click and Exit cases meaningful: they destroy the system
// during the release, whose remaining callbacks still arrive, and only a further event can show
// that the rest of the frame is dropped.
TEST_P(EventSystemLossTest, HandlerDestroyingTheEventSystemStopsIt) {
    engine::SceneObject& area = MakeImage("Area", *canvas, {0, 0, 400, 300});
    ListenWithDrags(area, "Area").onEvent = [this](const std::string& event) {
        if (event == GetParam().destroyingEvent) {
            // The pointer is not valid after this call. That is fine here because the chosen event
            // occurs once in each expected sequence, so the hook does not come this way again.
            host.DestroyImmediate(eventSystem->sceneObject());
        }
    };
    Down({50, 50});
    Move({80, 50});
    Up({80, 50});
    Down({50, 50});
    Frame();
    EXPECT_EQ(log, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Events, EventSystemLossTest,
    ::testing::Values(EventSystemLossCase{"Down", {"Area.Down"}},
                      EventSystemLossCase{"BeginDrag", {"Area.Down", "Area.BeginDrag", "Area.Drag"}},
                      EventSystemLossCase{"Click",
                                          {"Area.Down", "Area.BeginDrag", "Area.Drag", "Area.Up",
                                           "Area.Click", "Area.EndDrag", "Area.Exit"}},
                      EventSystemLossCase{"Exit",
                                          {"Area.Down", "Area.BeginDrag", "Area.Drag", "Area.Up",
                                           "Area.Click", "Area.EndDrag", "Area.Exit"}}),
    [](const ::testing::TestParamInfo<EventSystemLossCase>& info) {
        return std::string(info.param.destroyingEvent);
    });

// The exception is contained per handler: Second still gets the same Click, and First itself goes
// on to receive Exit. First.Click is in the log because the entry is written before the hook
// throws.
TEST_F(EventSystemTest, ThrowingHandlerIsLoggedAndTheOthersStillHear) {
    engine::SceneObject& button = MakeImage("Button", *canvas, {0, 0, 100, 100});
    Listen(button, "First").onEvent = [](const std::string& event) {
        if (event == "Click") {
            throw std::runtime_error("boom");
        }
    };
    Listen(button, "Second");
    Down({50, 50});
    Up({50, 50});
    Frame();
    EXPECT_THAT(log, ElementsAre("First.Down", "Second.Down", "First.Up", "Second.Up", "First.Click",
                                 "Second.Click", "First.Exit", "Second.Exit"));
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_THAT(Errors()[0], HasSubstr("boom"));
}

// One queued key press is reported for the frame that handles it. The next frame, with no new
// input, clears the flag, so a caller has to read it every frame.
TEST_F(EventSystemTest, BackKeyIsAnEdgeOfOneFrame) {
    host.input().QueueBackKey();
    Frame();
    EXPECT_TRUE(eventSystem->backKeyWentDown());
    Frame();
    EXPECT_FALSE(eventSystem->backKeyWentDown());
}

}  // namespace
}  // namespace ui::testing

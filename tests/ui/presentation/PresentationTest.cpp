/*
 * Tests popups and screens by the transitions they play, which each view writes to a shared log.
 * The fixture makes a canvas entity, registers builders for the modals as resources and hangs the
 * modal systems on an object that runs them once per frame. A test creates modal entities or feeds
 * in keys and touches, runs frames so that views are built and transitions play, then compares the
 * log, the go-back entries and the Modal entities left. A view exists after a frame has run, so
 * tests open first, run frames next and look the view up last.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/views/AddViewFromResourcesSystem.h"
#include "app/views/AssetCache.h"
#include "app/views/EntityView.h"
#include "app/views/ViewGameContextExtension.h"
#include "ecs/ContextsExtensions.h"
#include "ecs/Feature.h"
#include "ecs/events/game/GameCleanupSystems.h"
#include "ecs/events/game/GameEventSystems.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "tests/ui/UiTest.h"
#include "ui/buttons/UiImageButton.h"
#include "ui/elements/UiBackground.h"
#include "ui/elements/UiImage.h"
#include "ui/elements/UiObjects.h"
#include "ui/modals/GoBackSystem.h"
#include "ui/modals/ModalSystems.h"
#include "ui/presentation/BackAreaView.h"
#include "ui/presentation/IModalDelegate.h"
#include "ui/presentation/ModalUiViews.h"
#include "ui/presentation/UiPopupBackground.h"
#include "ui/presentation/UiScrollView.h"

namespace tessera::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

using Log = std::vector<std::string>;

// Lets an entity stand for the canvas object through IView; it adds nothing to EntityView.
class CanvasView final : public EntityView {};

// Writes "<name>.<transition>" when a transition starts and "<name>.Listening" or ".Deaf" when its
// inputs change.
template <class TBase>
class Recording : public TBase, public IModalDelegate {
  public:
    using typename TBase::OnComplete;
    // The log is held by reference, so the views of a test write into one list and the order
    // between two views can be checked, not just the order within one.
    explicit Recording(Log& log) : _log(log) {}

    // The note comes before the base call in each of these four overrides. A popup without
    // animation completes its show within its first frame, and the log must still read Show before
    // Listening.
    void Show(OnComplete onComplete = {}) override {
        Note("Show");
        TBase::Show(std::move(onComplete));
    }
    void Hide(OnComplete onComplete = {}) override {
        Note("Hide");
        TBase::Hide(std::move(onComplete));
    }
    void Suspend(OnComplete onComplete = {}) override {
        Note("Suspend");
        TBase::Suspend(std::move(onComplete));
    }
    void Resume(OnComplete onComplete = {}) override {
        Note("Resume");
        TBase::Resume(std::move(onComplete));
    }
    // A view reports through these two when its inputs change: on once a show or resume has ended,
    // off as soon as a hide or suspend begins. The tests rely on that difference in timing.
    void AddListeners() override { _log.push_back(this->name() + ".Listening"); }
    void RemoveListeners() override { _log.push_back(this->name() + ".Deaf"); }

  private:
    // The base is a template parameter, so name() has to be reached through this; a bare call
    // would not be looked up there.
    void Note(const char* what) { _log.push_back(this->name() + "." + what); }
    Log& _log;
};

// Runs the modal part of the root systems once per frame, in the behaviour step.
class SystemsRunner final : public engine::Behaviour {
  public:
    // Points to the fixture's systems without owning them. Update dereferences it, so it has to be
    // set before the next frame runs.
    Feature* systems = nullptr;

  protected:
    void Update() override {
        // Cleanup follows Execute, so whatever the clean-up systems remove can still be seen by
        // the systems that execute late in the same frame.
        systems->Execute();
        systems->Cleanup();
    }
};

// Holds the canvas, the registered modals, the systems and the log for the tests below. Derived
// fixtures reuse it and differ in their parameters or in the modals they open beforehand.
class PresentationTest : public UiTest {
  protected:
    PresentationTest() {
        // The assets are static state, reset here and again in the destructor so that one test's
        // resources do not reach the next.
        Assets::Reset();
        // Popups and screens get different durations: at 60 frames per second 0.25 s is 15 frames
        // and 0.5 s is 30. The linear ease for screens lets a test work out where a sliding screen
        // is after a given number of frames.
        theme.PopupAnimationDurationValue = 0.25f;
        theme.ScreenAnimationDurationValue = 0.5f;
        theme.PopupAnimationEaseValue = tween::Ease::OutBack;
        theme.ScreenAnimationEaseValue = tween::Ease::Linear;
        UseTheme(theme);

        canvas.AddComponent<ui::RectTransform>();
        auto& canvasView = canvas.AddComponent<CanvasView>();
        GameEntity* canvasEntity = game().CreateEntity();
        // Marks this entity as the canvas for the modals made by CreateAppPopup and
        // CreateAppScreen.
        canvasEntity->isAppCanvas(true);
        canvasEntity->AddView(engine::WeakRef<IView>(canvasView));

        // The builder runs when a view is created, not here, so it sees the fixture's state at
        // that moment. The resource name also becomes the view's name, which is how PopupA appears
        // in the log.
        for (const char* name : {"PopupA", "PopupB", "PopupC"}) {
            host.resources().Register(name, [this](engine::SceneObject& root) { BuildPopup(root); });
        }
        for (const char* name : {"ScreenA", "ScreenB"}) {
            host.resources().Register(name, [this](engine::SceneObject& root) { BuildScreen(root); });
        }

        // The order matters. The back key is handled first, then the modal stacks are updated,
        // then missing views are created, and the event systems tell the views last. That way a
        // back key leads to a Hide in the very frame that reads it, which the two-category test
        // checks.
        systems.Add(std::make_unique<GoBackSystem>(Contexts::sharedInstance(), host.input()));
        systems.Add(std::make_unique<ModalSystems>(
            Contexts::sharedInstance(),
            std::initializer_list{ModalCategory::Screen, ModalCategory::Popup, ModalCategory::ModalPopup}));
        systems.Add(std::make_unique<AddViewFromResourcesSystem>(Contexts::sharedInstance()));
        systems.Add(std::make_unique<AppEventSystems>(Contexts::sharedInstance()));
        systems.Add(std::make_unique<GameEventSystems>(Contexts::sharedInstance()));
        systems.Add(std::make_unique<GameCleanupSystems>(Contexts::sharedInstance()));
        systems.Initialize();
        // The runner joins the host only after Initialize, so no frame can execute systems that
        // are not initialised.
        host.CreateObject("Systems").AddComponent<SystemsRunner>().systems = &systems;
    }
    ~PresentationTest() override { Assets::Reset(); }

    static GameContext& game() { return Contexts::sharedInstance().game(); }

    // A popup: a canvas group, a themed panel and a back button in its top-right corner.
    void BuildPopup(engine::SceneObject& root) {
        auto& rect = root.AddComponent<ui::RectTransform>();
        rect.setSizeDelta({300, 200});
        auto& group = root.AddComponent<ui::CanvasGroup>();
        UiObjects::AddElement(root);
        UiImage& panel = UiObjects::AddImage(root);
        // Positions count from the popup's centre: the button covers x 100 to 140 and y 50 to 90,
        // inside a panel that reaches 150 and 100.
        UiImageButton& back =
            UiImageButton::Create(root, "Back", UiRect::Centered({120, 70}, {40, 40}), "Cross");
        auto& popup = root.AddComponent<UiPopup>();
        popup.Popup = engine::WeakRef(panel);
        popup.BackButton = engine::WeakRef(back);
        popup.CanvasGroup = engine::WeakRef(group);
        // Read at build time, so a test that wants popups without animation has to clear the flag
        // before it opens them.
        popup.Animate = animate;
        // Added last, when the UiPopup and the references it holds are already in place for the
        // view to use.
        root.AddComponent<Recording<ModalUiPopup>>(log);
    }

    // A full-screen page with a back button in its top-left corner.
    void BuildScreen(engine::SceneObject& root) {
        auto& rect = root.AddComponent<ui::RectTransform>();
        // With no size of its own the page takes its extent from its anchors, so moving the
        // anchors is enough to slide it.
        rect.setSizeDelta({0, 0});
        UiObjects::AddElement(root);
        UiObjects::AddImage(root);
        // The button covers x -190 to -150 and y 100 to 140 from the centre of the 400 x 300
        // screen. The swipe area below ends at y 30, so a touch meets one or the other.
        UiImageButton& back =
            UiImageButton::Create(root, "Back", UiRect::Centered({-170, 120}, {40, 40}), "Arrow");
        root.AddComponent<UiScreen>().BackButton = engine::WeakRef(back);
        root.AddComponent<Recording<ModalUiScreen>>(log);
        // The swipe area: the lower left corner, clear of the back button.
        UiObjects::CreateImage(root, "BackArea", {{0, 0}, {0.1f, 0.6f}, {0, 0}, {}, {0, 0}})
            .sceneObject()
            .AddComponent<BackAreaView>();
    }

    // Returns the entity at once, but its view is created by the systems in a later frame; until
    // then ViewOf gives null.
    GameEntity* OpenPopup(const std::string& name) {
        return ViewGameContextExtension::CreateAppPopup(game(), name, false);
    }
    GameEntity* OpenScreen(const std::string& name) {
        return ViewGameContextExtension::CreateAppScreen(game(), name, false);
    }
    // The key is only queued by the first call, so a frame has to follow for GoBackSystem to read
    // it. Transitions it starts are still running on return.
    void BackKey() {
        host.input().QueueBackKey();
        host.runFrames(1);
    }
    // Frames enough for any transition to end.
    void Settle() { host.runFrames(40); }

    std::size_t GoBackEntries() { return app().goBackActions().Value->size(); }
    template <class TView>
    static TView* ViewOf(GameEntity* entity) {
        // Gives null both for an entity without a view and for a view of another type.
        return entity->hasView() ? dynamic_cast<TView*>(entity->view().Value.get()) : nullptr;
    }

    TestTheme theme;
    Log log;
    bool animate = true;
    Feature systems;
};

TEST_F(PresentationTest, OnePopupShowsAndTheBackKeyClosesIt) {
    OpenPopup("PopupA");
    // One frame creates the view and starts the show. The inputs stay off until the animation has
    // ended, so Listening is missing here.
    host.runFrames(1);
    EXPECT_THAT(log, ElementsAre("PopupA.Show"));
    // Settle runs 40 frames, about 0.67 s, which outlasts the popup's 0.25 s and a screen's 0.5 s.
    Settle();
    EXPECT_THAT(log, ElementsAre("PopupA.Show", "PopupA.Listening"));
    EXPECT_EQ(GoBackEntries(), 1u);

    BackKey();
    Settle();
    EXPECT_THAT(log, ElementsAre("PopupA.Show", "PopupA.Listening", "PopupA.Hide", "PopupA.Deaf"));
    EXPECT_EQ(GoBackEntries(), 0u);
    // The closed popup's entity must be gone too, not just its view hidden.
    EXPECT_EQ(game().GetGroup(GameMatcher::Modal()).count(), 0);
}

// When two popups of one stack arrive together, the covered one plays no transition at all. Its
// first one is the Resume after the top closes, and since it comes from a show that an entry is
// made, it then lies open without one.
TEST_F(PresentationTest, OfTwoPopupsOpenedInOneFrameTheLaterShowsAndTheBackKeyClosesIt) {
    GameEntity* a = OpenPopup("PopupA");
    GameEntity* b = OpenPopup("PopupB");
    Settle();
    EXPECT_THAT(log, ElementsAre("PopupB.Show", "PopupB.Listening"));
    EXPECT_TRUE(b->isTopModal());

    BackKey();
    Settle();
    EXPECT_THAT(log, ElementsAre("PopupB.Show", "PopupB.Listening", "PopupA.Resume", "PopupB.Hide",
                                 "PopupB.Deaf", "PopupA.Listening"));
    EXPECT_TRUE(a->isTopModal());
    EXPECT_EQ(GoBackEntries(), 0u) << "a resume adds no entry";
}

// The flag decides which modal is created first; the other one is expected on top.
struct TwoCategoriesCase {
    const char* name;
    bool popupFirst;
};

class TwoCategoriesTest : public PresentationTest, public ::testing::WithParamInterface<TwoCategoriesCase> {};

// A screen and a popup opened in one frame: the later one lies on top, and the back key closes it.
TEST_P(TwoCategoriesTest, TheBackKeyClosesTheModalOnTop) {
    GameEntity* first = GetParam().popupFirst ? OpenPopup("PopupA") : OpenScreen("ScreenA");
    GameEntity* second = GetParam().popupFirst ? OpenScreen("ScreenA") : OpenPopup("PopupA");
    Settle();
    // The name is copied before the back key is pressed, while the entity still has its view.
    const std::string top = ViewOf<ModalEntityView>(second)->name();
    // Later siblings are drawn over earlier ones, so the higher index is the one on top.
    EXPECT_GT(ViewOf<ModalEntityView>(second)->transform().GetSiblingIndex(),
              ViewOf<ModalEntityView>(first)->transform().GetSiblingIndex());
    log.clear();
    BackKey();
    // No Resume appears for the modal beneath. Screens and popups lie in separate stacks, so
    // opening the second did not suspend the first.
    EXPECT_THAT(log, ElementsAre(top + ".Hide", top + ".Deaf"));
}

// The case name becomes part of the test's name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Orders, TwoCategoriesTest,
                         ::testing::Values(TwoCategoriesCase{"PopupFirst", true},
                                           TwoCategoriesCase{"ScreenFirst", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The new popup starts its show before the old one is suspended, and on closing the old one
// resumes before the top hides. In both directions the arriving popup listens last, when its own
// transition has ended.
TEST_F(PresentationTest, APopupOnAPopupSuspendsItAndResumesItWhenClosed) {
    OpenPopup("PopupA");
    Settle();
    OpenPopup("PopupB");
    Settle();
    EXPECT_THAT(log, ElementsAre("PopupA.Show", "PopupA.Listening", "PopupB.Show", "PopupA.Suspend",
                                 "PopupA.Deaf", "PopupB.Listening"));
    log.clear();
    BackKey();
    Settle();
    EXPECT_THAT(log, ElementsAre("PopupA.Resume", "PopupB.Hide", "PopupB.Deaf", "PopupA.Listening"));
    BackKey();
    Settle();
    EXPECT_EQ(game().GetGroup(GameMatcher::Modal()).count(), 0) << "the covered popup kept its entry";
}

TEST_F(PresentationTest, ABackKeyWithoutEntriesDoesNothing) {
    BackKey();
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(PresentationTest, APopupWithoutAnActiveBackButtonSwallowsTheBackKey) {
    OpenScreen("ScreenA");
    Settle();
    // Registered inside the test because it varies the normal popup: the back button is switched
    // off while the object is built, so it is already inactive when the popup shows.
    host.resources().Register("Blocking", [this](engine::SceneObject& root) {
        BuildPopup(root);
        root.GetComponent<UiPopup>()->BackButton->sceneObject().SetActive(false);
    });
    GameEntity* popup = OpenPopup("Blocking");
    Settle();
    BackKey();
    Settle();
    EXPECT_FALSE(popup->isDestroyed());
    // The screen beneath has a working back button, so a key that slipped past the popup would
    // close it and leave one modal.
    EXPECT_EQ(game().GetGroup(GameMatcher::Modal()).count(), 2);
}

// The entry was made while the button was active. Hiding has to remove it whatever state the
// button is in by then, or a later back key would meet an entry for a closed popup.
TEST_F(PresentationTest, APopupWhoseBackButtonWasHiddenAfterItShowedLeavesNoEntry) {
    GameEntity* popup = OpenPopup("PopupA");
    Settle();
    ViewOf<ModalUiPopup>(popup)->Popup()->BackButton->sceneObject().SetActive(false);
    popup->isDestroyed(true);
    Settle();
    EXPECT_EQ(GoBackEntries(), 0u);
}

TEST_F(PresentationTest, WithoutAnimationShowAndHideTakeNoTimeButSuspendAndResumeDo) {
    // Has to come before OpenPopup, because the builder copies the flag into the popup.
    animate = false;
    GameEntity* a = OpenPopup("PopupA");
    host.runFrames(1);
    EXPECT_THAT(log, ElementsAre("PopupA.Show", "PopupA.Listening")) << "shown within its first frame";
    auto* group = ViewOf<ModalUiPopup>(a)->Popup()->CanvasGroup.get();
    EXPECT_EQ(group->alpha(), 1.0f);

    OpenPopup("PopupB");
    host.runFrames(1);
    EXPECT_GT(group->alpha(), 0.0f) << "the suspend takes the theme's duration";
    // Together with the frame before, this makes 16 frames or about 0.27 s, just past the 0.25 s
    // of the suspend.
    host.runFrames(15);
    EXPECT_EQ(group->alpha(), 0.0f);
    EXPECT_FALSE(ViewOf<ModalUiPopup>(a)->sceneObject().activeSelf()) << "a covered popup is inactive";
}

TEST_F(PresentationTest, AHideThatInterruptsAShowLeavesNoListenerAndNoEntry) {
    GameEntity* popup = OpenPopup("PopupA");
    // Two of the show's 15 frames, so the destroy request arrives in the middle of it.
    host.runFrames(2);
    // Looked up while the entity still has its view. One frame later the hide is still playing, so
    // the button can still be examined.
    UiImageButton* back = ViewOf<ModalUiPopup>(popup)->Popup()->BackButton.get();
    popup->isDestroyed(true);
    host.runFrames(1);
    EXPECT_FALSE(back->RespondsToInteraction()) << "no click listener left on the back button";
    Settle();
    // Deaf appears although Listening did not: a delegate has to accept RemoveListeners without an
    // AddListeners before it.
    EXPECT_THAT(log, ElementsAre("PopupA.Show", "PopupA.Hide", "PopupA.Deaf")) << "the show never completed";
    EXPECT_EQ(GoBackEntries(), 0u);
}

TEST_F(PresentationTest, AScreenSlidesInWithTheThemesDurationAndItsBackButtonClosesIt) {
    GameEntity* screen = OpenScreen("ScreenA");
    host.runFrames(1);
    auto* rect = ViewOf<ModalUiScreen>(screen)->sceneObject().GetComponent<ui::RectTransform>();
    host.runFrames(15);  // half of 0.5 s, linear
    // The left anchor runs from 1 to 0 as the screen comes in from the right. One frame moves it
    // by 1/30, about 0.033, so the tolerance allows for one frame more or less.
    EXPECT_NEAR(rect->anchorMin().x, 0.5f, 0.04f);
    Settle();
    EXPECT_EQ(rect->anchorMin(), (math::Vector2{0, 0}));
    EXPECT_EQ(rect->anchorMax(), (math::Vector2{1, 1}));

    // The centre of the back button, as BuildScreen places it.
    Tap({-170, 120});
    Settle();
    EXPECT_THAT(log, ElementsAre("ScreenA.Show", "ScreenA.Listening", "ScreenA.Hide", "ScreenA.Deaf"));
    EXPECT_EQ(game().GetGroup(GameMatcher::Modal()).count(), 0);
}

TEST_F(PresentationTest, ViewsDestroyedByTheEngineMidTransitionLeaveNothingToCall) {
    GameEntity* screen = OpenScreen("ScreenA");
    Settle();
    GameEntity* popup = OpenPopup("PopupA");
    // Leaves the popup early in its show, with an animation that still has a completion to call,
    // while the screen has long settled.
    host.runFrames(3);
    host.Destroy(ViewOf<ModalUiPopup>(popup)->sceneObject());
    host.Destroy(ViewOf<ModalUiScreen>(screen)->sceneObject());
    host.runFrames(1);
    EXPECT_EQ(GoBackEntries(), 0u);
    BackKey();  // under AddressSanitizer: no use of the freed views
    Settle();
    // The entities outlive their views here, so closing them has to work with no view left to
    // hide.
    popup->isDestroyed(true);
    screen->isDestroyed(true);
    Settle();
}

// Two screens, the upper one swiped from the back area at (20, 100) by `pixels` to the right.
class BackSwipeTest : public PresentationTest {
  protected:
    // The lower screen settles before the upper one opens, so it has shown, been suspended and
    // become inactive. Clearing the log leaves just what the swipe causes.
    BackSwipeTest() {
        below = OpenScreen("ScreenA");
        Settle();
        top = OpenScreen("ScreenB");
        Settle();
        log.clear();
    }

    // Each value is a distance from the start point, not from the previous one: {100, 220} ends
    // 220 pixels to the right. The finger stays down until ReleaseAt.
    void Drag(std::initializer_list<float> pixels) {
        Press(kStart);
        for (const float x : pixels) {
            Move(kStart + math::Vector2{x, 0});
        }
    }
    // The gap to the last Drag value gives the direction at release: the same value is a resting
    // finger, a larger one moves right, a smaller one left.
    void ReleaseAt(float pixels) { Release(kStart + math::Vector2{pixels, 0}); }
    float AnchorOf(GameEntity* entity) {
        return ViewOf<ModalUiScreen>(entity)->sceneObject().GetComponent<ui::RectTransform>()->anchorMin().x;
    }
    engine::SceneObject& ObjectOf(GameEntity* entity) { return ViewOf<ModalUiScreen>(entity)->sceneObject(); }

    static constexpr math::Vector2 kStart{-180, -50};
    GameEntity* below = nullptr;
    GameEntity* top = nullptr;
};

TEST_F(BackSwipeTest, TheScreensFollowTheFingerAndARestingReleasePastHalfCloses) {
    Drag({100, 220});
    // The screen is 400 pixels wide, so 220 pixels put the upper screen at 0.55. The lower one
    // stays a full width to its left, at -0.45.
    EXPECT_NEAR(AnchorOf(top), 220.0f / 400.0f, 1e-4f);
    EXPECT_TRUE(ObjectOf(below).activeSelf());
    EXPECT_NEAR(AnchorOf(below), -1.0f + 220.0f / 400.0f, 1e-4f);
    EXPECT_THAT(log, ElementsAre("ScreenB.Deaf", "ScreenA.Deaf"))
        << "the first drag step takes the listeners off";

    ReleaseAt(220);
    Settle();
    // The first two lines come from the drag. The hide then takes the upper screen's listeners off
    // a second time, and the lower screen gets its own back once its resume has ended.
    EXPECT_THAT(log, ElementsAre("ScreenB.Deaf", "ScreenA.Deaf", "ScreenA.Resume", "ScreenB.Hide",
                                 "ScreenB.Deaf", "ScreenA.Listening"));
    EXPECT_EQ(AnchorOf(below), 0.0f);
}

TEST_F(BackSwipeTest, AReleaseWhileMovingRightClosesBeforeHalf) {
    Drag({60, 80});
    // At 90 of 400 pixels the screen is not even a quarter across, so the 10 pixels of rightward
    // movement decide, not the position.
    ReleaseAt(90);
    Settle();
    EXPECT_THAT(log, ::testing::Contains("ScreenB.Hide"));
}

TEST_F(BackSwipeTest, AReleaseWhileMovingLeftSnapsBackBeyondHalfAndRestoresTheListeners) {
    Drag({300});
    // Here position and direction disagree: 290 pixels is 0.725, well past half, but the finger is
    // moving left and that wins.
    ReleaseAt(290);
    Settle();
    EXPECT_THAT(log, ElementsAre("ScreenB.Deaf", "ScreenA.Deaf", "ScreenB.Resume", "ScreenA.Suspend",
                                 "ScreenA.Deaf", "ScreenB.Listening"));
    EXPECT_EQ(AnchorOf(top), 0.0f);
    EXPECT_FALSE(ObjectOf(below).activeSelf());
}

TEST_F(BackSwipeTest, DraggingLeftOfTheStartClampsAtZero) {
    Drag({40, -60});
    // Unclamped, 60 pixels to the left would put the anchor at -0.15.
    EXPECT_EQ(AnchorOf(top), 0.0f);
}

TEST_F(BackSwipeTest, AScreenThatCannotGoBackMovesNothing) {
    ViewOf<ModalUiScreen>(top)->Screen()->BackButton->sceneObject().SetActive(false);
    Drag({100, 250});
    ReleaseAt(250);
    Settle();
    EXPECT_EQ(AnchorOf(top), 0.0f);
    EXPECT_FALSE(ObjectOf(below).activeSelf());
    // An empty log shows that the swipe was refused from its first step: even the listeners stayed
    // on.
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(PresentationTest, ASwipeOnACanvasScaledFromAnotherResolutionTracksTheFinger) {
    auto& scaler = canvas.AddComponent<ui::CanvasScaler>();
    scaler.setReferenceResolution({800, 600});  // 0.5 on this 400 x 300 screen
    GameEntity* screen = OpenScreen("ScreenA");
    Settle();
    Press({-180, -50});
    Move({-80, -50});
    auto* rect = ViewOf<ModalUiScreen>(screen)->sceneObject().GetComponent<ui::RectTransform>();
    // The canvas is 800 units wide here, so 100 pixels are 200 units and the anchor is 200 / 800 =
    // 0.25. Dividing pixels by units would give 0.125.
    EXPECT_NEAR(rect->anchorMin().x, 100.0f / 400.0f, 1e-4f) << "100 of the screen's 400 pixels";
    Release({-80, -50});
    Settle();
    EXPECT_EQ(rect->anchorMin().x, 0.0f) << "a resting release before half snaps back";
}

TEST_F(PresentationTest, TheDimmerLiesBelowTheTopPopupWhileItsStackHoldsAny) {
    theme.PopupBackgroundValue = {"Dim", {0, 0, 0, 0.6f}};
    UseTheme(theme);
    engine::SceneObject& object = UiObjects::Create(canvas, "Dimmer", UiRect::Stretch());
    UiObjects::AddImage(object);
    UiObjects::AddElement(object);
    auto& background = object.AddComponent<UiBackground>();
    auto& dimmer = object.AddComponent<UiPopupBackground>();
    dimmer.Background = engine::WeakRef(background);
    // With no popup open the dimmer switches its own object off.
    EXPECT_FALSE(object.activeSelf());

    GameEntity* popup = OpenPopup("PopupA");
    host.runFrames(1);
    EXPECT_TRUE(object.activeSelf());
    // Directly beneath the popup, with no sibling between them, so that it dims all that lies
    // lower.
    EXPECT_EQ(object.transform().GetSiblingIndex() + 1,
              ViewOf<ModalUiPopup>(popup)->transform().GetSiblingIndex());
    // With the frame above that is 11 frames, about 0.18 s, against a fade of about 0.17 s.
    host.runFrames(10);  // 0.25 / 1.5 s
    EXPECT_NEAR(background.Alpha(), 0.6f, 1e-4f);
    EXPECT_EQ(background.Sprite(), "Dim");

    popup->isDestroyed(true);
    // After 8 frames, 0.13 s, the fade is still under way; after 18, 0.3 s, it has ended and the
    // object is inactive again.
    host.runFrames(8);
    EXPECT_GT(background.Alpha(), 0.0f) << "it fades out more slowly";
    host.runFrames(10);
    EXPECT_FALSE(object.activeSelf());
}

// One frame of requests: popups to open (by resource name) and to close (by that name).
struct ModalFrame {
    std::vector<std::string> open;
    std::vector<std::string> close;
};

// One row of the table: the requests frame by frame, the transitions they must cause and the popup
// a final back key must close.
struct ViewSequenceCase {
    const char* name;
    std::vector<ModalFrame> frames;
    std::vector<std::string> transitions;  // in order, each "<view>.<transition>"
    std::string backKeyCloses;             // empty: nothing
};

class ViewSequenceTest : public PresentationTest, public ::testing::WithParamInterface<ViewSequenceCase> {
  protected:
    // Drops the Listening and Deaf lines, so that the table can list the transitions alone.
    std::vector<std::string> Transitions() const {
        std::vector<std::string> transitions;
        for (const std::string& line : log) {
            if (line.find(".Listening") == std::string::npos && line.find(".Deaf") == std::string::npos) {
                transitions.push_back(line);
            }
        }
        return transitions;
    }
};

TEST_P(ViewSequenceTest, EachViewPlaysItsTransitionsAndTheBackKeyClosesTheTop) {
    std::map<std::string, GameEntity*> opened;
    for (const ModalFrame& frame : GetParam().frames) {
        // Closing comes before opening, and both happen before a frame runs, so the systems see
        // them as one step. The map keeps the pointer after a close, so a case may close a name
        // once per opening; at() throws for a name that was not opened.
        for (const std::string& name : frame.close) {
            opened.at(name)->isDestroyed(true);
        }
        for (const std::string& name : frame.open) {
            opened[name] = OpenPopup(name);
        }
        Settle();
    }
    EXPECT_THAT(Transitions(), ElementsAreArray(GetParam().transitions));

    log.clear();
    BackKey();
    Settle();
    const std::string& closed = GetParam().backKeyCloses;
    std::vector<std::string> hidden;
    for (const std::string& transition : Transitions()) {
        if (transition.ends_with(".Hide")) {
            // Cuts off the five characters of ".Hide", so "PopupA.Hide" becomes "PopupA".
            hidden.push_back(transition.substr(0, transition.size() - 5));
        }
    }
    // Compares the whole list, so a second popup closing by the same key would fail as well.
    EXPECT_THAT(hidden, closed.empty() ? std::vector<std::string>{} : std::vector<std::string>{closed});
}

// Two rows are easy to misread. In CloseOneBelowTheTop the covered popup hides straight from its
// suspended state, without a Resume. In CloseAndOpenInOneFrame PopupC takes the place of PopupB,
// so PopupA stays covered and is told to suspend a second time.
INSTANTIATE_TEST_SUITE_P(
    Sequences, ViewSequenceTest,
    ::testing::Values(
        ViewSequenceCase{"OpenOne", {{{"PopupA"}, {}}}, {"PopupA.Show"}, "PopupA"},
        // The earlier one never showed, so it has no entry until it shows.
        ViewSequenceCase{"TwoInOneFrame", {{{"PopupA", "PopupB"}, {}}}, {"PopupB.Show"}, "PopupB"},
        ViewSequenceCase{"CloseTheTop",
                         {{{"PopupA"}, {}}, {{"PopupB"}, {}}, {{}, {"PopupB"}}},
                         {"PopupA.Show", "PopupB.Show", "PopupA.Suspend", "PopupA.Resume", "PopupB.Hide"},
                         "PopupA"},
        ViewSequenceCase{"CloseOneBelowTheTop",
                         {{{"PopupA"}, {}}, {{"PopupB"}, {}}, {{}, {"PopupA"}}},
                         {"PopupA.Show", "PopupB.Show", "PopupA.Suspend", "PopupA.Hide"},
                         "PopupB"},
        ViewSequenceCase{
            "CloseTheLast", {{{"PopupA"}, {}}, {{}, {"PopupA"}}}, {"PopupA.Show", "PopupA.Hide"}, ""},
        ViewSequenceCase{
            "CloseAndOpenInOneFrame",
            {{{"PopupA"}, {}}, {{"PopupB"}, {}}, {{"PopupC"}, {"PopupB"}}},
            {"PopupA.Show", "PopupB.Show", "PopupA.Suspend", "PopupC.Show", "PopupA.Suspend", "PopupB.Hide"},
            "PopupC"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, AScrollViewGivesItsScrollBarsTheThemesLook) {
    TestTheme theme;
    theme.ScrollbarSpriteValue = "Bar";
    theme.ScrollbarColorValue = {0.5f, 0.5f, 0.5f, 1};
    UseTheme(theme);
    engine::SceneObject& object = UiObjects::Create(canvas, "Scroll", UiRect::Stretch());
    UiObjects::AddElement(object);
    auto& vertical = UiObjects::Create(object, "Vertical", UiRect::Stretch()).AddComponent<ui::Image>();
    auto& scroll = object.AddComponent<UiScrollView>();
    // Set after the component was added, so the look has to be applied once more before the bar
    // can show it.
    scroll.VerticalScrollbar = engine::WeakRef(vertical);
    scroll.Element()->SetIsEnabled(false);  // a notification re-applies the look
    EXPECT_EQ(vertical.sprite(), "Bar");
    EXPECT_EQ(vertical.color(), theme.ScrollbarColorValue);
}

}  // namespace
}  // namespace tessera::testing

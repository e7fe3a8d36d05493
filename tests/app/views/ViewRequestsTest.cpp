/*
 * Follows view requests through whole passes: a test creates a request entity, Pass lets the view
 * system build or reuse a view, and marking the entity destroyed retires that view in a later
 * step. Pooled views are parked under their name and handed out again, while the others are
 * destroyed by the host. The rest covers what happens when a parent, a resource, a pool or the
 * view itself is gone. Counts of built and parked views tell reuse from a fresh build.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "app/views/ViewGameContextExtension.h"
#include "platform/engine/WeakRef.h"
#include "tests/app/views/ViewsTestSupport.h"

namespace tessera::testing {
namespace {

using Extension = ViewGameContextExtension;

// Runs its action at its first turn.
class Once final : public ecs::IExecuteSystem {
  public:
    explicit Once(std::function<void()> action) : action_(std::move(action)) {}
    void Execute() override {
        if (action_) {
            // The exchange empties action_ before the call, so a later turn does nothing, even one
            // reached from inside the action.
            std::exchange(action_, {})();
        }
    }

  private:
    std::function<void()> action_;
};

// A listener that asks for a pooled "Panel" when it hears a Hit.
class RequestOnHit final : public IAnyHitListener {
  public:
    explicit RequestOnHit(GameContext& game) : game_(game) {}
    void OnAnyHit(GameEntity* /*entity*/) override {
        request = Extension::CreateAppCanvasView(game_, "Panel", true);
    }

    GameEntity* request = nullptr;

  private:
    GameContext& game_;
};

TEST_F(ViewsTest, PooledViewsOfOneNameAreReusedLastRetiredFirst) {
    GameEntity* first = Extension::CreateAppCanvasView(contexts_.game(), "Panel", true);
    GameEntity* second = Extension::CreateAppCanvasView(contexts_.game(), "Panel", true);
    Pass();
    IView* firstView = ViewOf(first);
    IView* secondView = ViewOf(second);
    ASSERT_NE(firstView, nullptr);
    ASSERT_NE(secondView, nullptr);
    EXPECT_NE(firstView, secondView);
    EXPECT_EQ(firstView->name(), "Panel");
    EXPECT_EQ(Pooled("Panel"), 0);

    first->isDestroyed(true);
    // Each view is retired in a pass of its own, which fixes the parking order: first at the
    // bottom, second on top.
    Pass();
    second->isDestroyed(true);
    Pass();
    EXPECT_EQ(Pooled("Panel"), 2);
    EXPECT_FALSE(firstView->sceneObject().activeSelf());
    EXPECT_FALSE(secondView->sceneObject().activeSelf());

    GameEntity* third = Extension::CreateAppCanvasView(contexts_.game(), "Panel", true);
    Pass();
    GameEntity* fourth = Extension::CreateAppCanvasView(contexts_.game(), "Panel", true);
    Pass();
    // The view parked last comes out first. Four requests are served by two builds, so built_
    // stays at 2.
    EXPECT_EQ(ViewOf(third), secondView);
    EXPECT_EQ(ViewOf(fourth), firstView);
    EXPECT_EQ(built_, 2);
    EXPECT_TRUE(secondView->sceneObject().activeSelf());
    // A reused view must be linked to its new entity, or it would go on following the retired one.
    EXPECT_EQ(static_cast<EntityView*>(secondView)->LinkedEntity(), third);
}

TEST_F(ViewsTest, AReusedViewHangsUnderTheParentOfTheNewRequestAsItsLastChild) {
    PanelView* left = MakeView("Left");
    PanelView* right = MakeView("Right");
    // Takes index 0 under Right, so a view added as last child must land at index 1 and make the
    // child count 2.
    host_.CreateObject("Sibling", &right->transform());

    GameEntity* request = Extension::CreateCanvasView(contexts_.game(), "Panel", ViewRef(left), true);
    Pass();
    IView* view = ViewOf(request);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->sceneObject().transform().parent(), &left->transform());
    request->isDestroyed(true);
    Pass();

    GameEntity* again = Extension::CreateCanvasView(contexts_.game(), "Panel", ViewRef(right), true);
    Pass();
    ASSERT_EQ(ViewOf(again), view);
    const engine::Transform& transform = view->sceneObject().transform();
    EXPECT_EQ(transform.parent(), &right->transform());
    EXPECT_EQ(right->transform().childCount(), 2);
    EXPECT_EQ(transform.GetSiblingIndex(), 1);
    EXPECT_EQ(left->transform().childCount(), 0);
}

TEST_F(ViewsTest, ARequestWithoutParentHangsItsViewAtTheSceneRoot) {
    GameEntity* underCanvas = Extension::CreateAppCanvasView(contexts_.game(), "Panel", true);
    Pass();
    IView* pooledView = ViewOf(underCanvas);
    underCanvas->isDestroyed(true);
    Pass();

    for (const bool pooled : {true, false}) {
        // Built by hand because CreateCanvasView adds a Parent component even for a null parent,
        // and this case needs an entity without one.
        GameEntity* request = contexts_.game().CreateEntity();
        request->AddAsset("Panel");
        request->isPooled(pooled);
        Pass();
        IView* view = ViewOf(request);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->sceneObject().transform().parent(), nullptr);
        // The pooled request runs first and takes the parked view, which must leave the canvas for
        // the scene root; the unpooled one must get a different view.
        EXPECT_EQ(pooled, view == pooledView);
    }
}

TEST_F(ViewsTest, ARetiredViewThatIsNotPooledIsDestroyedAtTheEndOfTheFrame) {
    GameEntity* request = Extension::CreateAppCanvasView(contexts_.game(), "Panel", false);
    Pass();
    ASSERT_NE(ViewOf(request), nullptr);
    const engine::WeakRef<engine::SceneObject> object(ViewOf(request)->sceneObject());

    request->isDestroyed(true);
    Pass();
    // Retiring only schedules the destruction; the object lives until the host runs a frame.
    EXPECT_TRUE(object);
    host_.runFrames(1);
    EXPECT_FALSE(object);
    // Minus one means that no pool of this name exists: an unpooled request does not create one.
    EXPECT_EQ(Pooled("Panel"), -1);
    EXPECT_EQ(contexts_.game().retainedEntitiesCount(), 0);
}

TEST_F(ViewsTest, ARequestThatAlreadyHasAViewIsIgnored) {
    GameEntity* entity = contexts_.game().CreateEntity();
    entity->AddView(ViewRef(appCanvas_));
    // The view is already there when the Asset arrives, so the entity must keep it and nothing may
    // be built.
    entity->AddAsset("Panel");
    Pass();
    EXPECT_EQ(ViewOf(entity), appCanvas_);
    EXPECT_EQ(built_, 0);
}

TEST_F(ViewsTest, ARequestBeforeTheViewSystemIsShownInThatPassOneMadeByAListenerInTheNext) {
    RequestOnHit listener(contexts_.game());
    contexts_.game().CreateEntity()->AddAnyHitListener(&listener);
    // The before() group runs ahead of the view system, so a request made here is seen in the same
    // pass.
    before().Add(std::make_unique<Once>([this] {
        // Retired in the same pass: only a view built in this pass can hear it and go to its pool.
        Extension::CreateAppCanvasView(contexts_.game(), "Panel", true)->isDestroyed(true);
        // Listeners are called by the event systems, after the view system has had its turn, so
        // the request made by the listener waits for the next pass.
        contexts_.game().CreateEntity()->isHit(true);
    }));

    Pass();
    EXPECT_EQ(Pooled("Panel"), 1);
    ASSERT_NE(listener.request, nullptr);
    EXPECT_FALSE(listener.request->hasView());

    Pass();
    EXPECT_TRUE(listener.request->hasView());
    // The second pass takes the view parked in the first, which empties the pool and leaves built_
    // at 1.
    EXPECT_EQ(Pooled("Panel"), 0);
    EXPECT_EQ(built_, 1);
}

class GoneParentTest : public ViewsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(GoneParentTest, AParentDestroyedBeforeTheRequestsTurnMeansTheSceneRootAndIsLogged) {
    const bool pooled = GetParam();
    GameEntity* parentRequest = Extension::CreateAppCanvasView(contexts_.game(), "Panel", false);
    Pass();
    const ViewRef parent = parentRequest->view().Value;
    GameEntity* child = Extension::CreateCanvasView(contexts_.game(), "Panel", parent, pooled);
    // Destroyed after the request was made and before its turn, so the stored reference is gone,
    // which differs from a null parent and is logged.
    host_.DestroyImmediate(parent->sceneObject());
    EXPECT_TRUE(parentRequest->view().Value.gone());

    Pass();
    IView* view = ViewOf(child);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->sceneObject().transform().parent(), nullptr);
    EXPECT_TRUE(Logged("The parent view of \"Panel\" is gone; the view is placed at the scene root"));
}

TEST_P(GoneParentTest, AGoneAppCanvasStillTakesRequestsAndTheirViewsGoToTheSceneRoot) {
    // Only the view dies; the canvas entity remains, so the request can still be created and the
    // loss shows up when the view is placed.
    host_.DestroyImmediate(appCanvas_->sceneObject());
    GameEntity* request = Extension::CreateAppCanvasView(contexts_.game(), "Panel", GetParam());
    Pass();
    ASSERT_NE(ViewOf(request), nullptr);
    EXPECT_EQ(ViewOf(request)->sceneObject().transform().parent(), nullptr);
    EXPECT_TRUE(Logged("The parent view of \"Panel\" is gone"));
}

INSTANTIATE_TEST_SUITE_P(PooledOrNot, GoneParentTest, ::testing::Bool());

class MissingResourceTest : public ViewsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(MissingResourceTest, IsLoggedAtEveryRequestAndSkippedWhileThePassGoesOn) {
    const bool pooled = GetParam();
    // Requested ahead of the good one, so the view found below shows that the miss did not end the
    // pass.
    GameEntity* missing = Extension::CreateAppCanvasView(contexts_.game(), "Nope", pooled);
    GameEntity* found = Extension::CreateAppCanvasView(contexts_.game(), "Panel", pooled);
    Pass();
    EXPECT_FALSE(missing->hasView());
    EXPECT_TRUE(found->hasView());
    EXPECT_TRUE(Logged("[WARN]"));
    EXPECT_TRUE(Logged("AssetCache: Loaded Nope but was null"));

    // The miss is remembered.
    log_->Clear();
    // Registering the resource after the miss must not help, since the failed load is remembered;
    // the cleared log proves that the message was written again.
    host_.resources().Register("Nope", [](engine::SceneObject& root) { root.AddComponent<PanelView>(); });
    GameEntity* again = Extension::CreateAppCanvasView(contexts_.game(), "Nope", pooled);
    Pass();
    EXPECT_FALSE(again->hasView());
    EXPECT_TRUE(Logged("AssetCache: Loaded Nope but was null"));
}

INSTANTIATE_TEST_SUITE_P(PooledOrNot, MissingResourceTest, ::testing::Bool());

TEST_F(ViewsTest, AResourceWithoutAViewIsLoggedAndItsCopyDestroyed) {
    host_.resources().Register("Bare", [](engine::SceneObject&) {});
    // Without a parent the copy would stand at the scene root, so an unchanged count after the
    // pass shows that it was removed.
    const int roots = host_.scenes().activeScene().rootCount();
    GameEntity* request = contexts_.game().CreateEntity();
    request->AddAsset("Bare");
    Pass();
    EXPECT_FALSE(request->hasView());
    EXPECT_TRUE(Logged("The resource \"Bare\" has no view"));
    EXPECT_EQ(host_.scenes().activeScene().rootCount(), roots);
}

TEST_F(ViewsTest, APooledViewWhoseNameHasNoPoolIsLoggedAndDestroyed) {
    GameEntity* request = Extension::CreateAppCanvasView(contexts_.game(), "Panel", true);
    Pass();
    IView* view = ViewOf(request);
    const engine::WeakRef<engine::SceneObject> object(view->sceneObject());
    // The pool is looked up by the view's name at retirement, so a renamed view finds none and is
    // destroyed instead of parked.
    view->name("Renamed");
    request->isDestroyed(true);
    Pass();
    host_.runFrames(1);
    EXPECT_TRUE(Logged("No pool is named \"Renamed\""));
    EXPECT_FALSE(object);
    EXPECT_EQ(Pooled("Panel"), 0);
}

TEST_F(ViewsTest, AViewDestroyedByTheEngineStopsListeningAndReleasesItsEntity) {
    GameEntity* request = Extension::CreateAppCanvasView(contexts_.game(), "Panel", true);
    Pass();
    // The view goes before its entity does. It has to drop its listener and its hold on the
    // entity, or the entity would stay retained after cleanup.
    host_.DestroyImmediate(ViewOf(request)->sceneObject());
    EXPECT_FALSE(request->hasGameDestroyedListener());
    EXPECT_TRUE(request->view().Value.gone());

    request->isDestroyed(true);
    Pass();
    EXPECT_EQ(contexts_.game().retainedEntitiesCount(), 0);
    EXPECT_EQ(Pooled("Panel"), 0);
}

TEST_F(ViewsTest, AParkedViewDestroyedByTheEngineLeavesItsPool) {
    GameEntity* first = Extension::CreateAppCanvasView(contexts_.game(), "Panel", true);
    GameEntity* second = Extension::CreateAppCanvasView(contexts_.game(), "Panel", true);
    Pass();
    IView* kept = ViewOf(first);
    IView* doomed = ViewOf(second);
    first->isDestroyed(true);
    second->isDestroyed(true);
    Pass();
    ASSERT_EQ(Pooled("Panel"), 2);

    // A parked view that dies must leave the pool, which goes from 2 to 1, or a later request
    // could be handed a dead view.
    host_.DestroyImmediate(doomed->sceneObject());
    EXPECT_EQ(Pooled("Panel"), 1);
    GameEntity* next = Extension::CreateAppCanvasView(contexts_.game(), "Panel", true);
    Pass();
    EXPECT_EQ(ViewOf(next), kept);
}

}  // namespace
}  // namespace tessera::testing

/*
 * Tests cutting a scene object into two new ones across threads. SliceAsync starts the cut, a
 * worker thread hands the completion to the poster, and PostedActions keeps it until the test runs
 * it on its own thread. Only then are the halves built and the callback called, which adds to the
 * recorded results. The original object goes at the end of the frame, so tests that check its
 * removal run one frame after the completion. The cases cover transforms, components carried over,
 * repeated and competing cuts, and targets that cannot be cut or vanish.
 */
#include "platform/mesh/Sliceable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/BoxCollider.h"
#include "platform/engine/WeakRef.h"
#include "platform/mesh/MeshFilter.h"
#include "platform/mesh/MeshRenderer.h"
#include "platform/mesh/Primitives.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "tests/platform/engine/EngineFixture.h"

namespace mesh {
namespace {

using engine::SceneObject;
using math::Quaternion;
using math::Vector3;

// Stands in for the main-thread dispatcher: keeps posted actions until the test runs them.
class PostedActions {
  public:
    // The returned function keeps a pointer to this object and is called from worker threads, so
    // this object must outlive the slicer that holds it.
    AsyncMeshSlicer::Poster poster() {
        return [this](AsyncMeshSlicer::Action action) {
            const std::lock_guard lock(mutex_);
            actions_.push_back(std::move(action));
            threads_.push_back(std::this_thread::get_id());
            posted_.notify_all();
        };
    }

    // Waits until `count` actions have been posted in all, then runs the ones not run yet.
    void RunOncePosted(std::size_t count) {
        // The actions run from a copy after the lock is released. An action that posts again would
        // otherwise lock the same mutex twice on one thread and hang.
        std::vector<AsyncMeshSlicer::Action> pending;
        {
            std::unique_lock lock(mutex_);
            // The time limit turns a completion that never comes into a failure instead of a hang.
            // A failed ASSERT leaves only this function, so callers go on and have to check the
            // results themselves.
            ASSERT_TRUE(
                posted_.wait_for(lock, std::chrono::seconds(10), [&] { return actions_.size() >= count; }))
                << actions_.size() << " of " << count << " posted";
            // Actions are copied and stay in the list, because its size is the number posted so
            // far. A second cut in the same test is therefore awaited with a count of 2, not 1.
            pending.assign(actions_.begin() + static_cast<std::ptrdiff_t>(run_), actions_.end());
            run_ = actions_.size();
        }
        for (const auto& action : pending) {
            action();
        }
    }

    // Returns a copy taken under the lock, since a worker may still be adding to the list.
    std::vector<std::thread::id> threads() {
        const std::lock_guard lock(mutex_);
        return threads_;
    }

  private:
    std::mutex mutex_;
    std::condition_variable posted_;
    std::vector<AsyncMeshSlicer::Action> actions_;
    std::vector<std::thread::id> threads_;
    std::size_t run_ = 0;
};

class SliceableTest : public engine::testing::EngineTest {
  protected:
    // A 2 × 1 × 3 box, drawn with "Wood", with a collider, under the object "Stack".
    SceneObject& MakePlank() {
        SceneObject& plank = Create("Plank", &stack);
        plank.AddComponent<MeshFilter>().setMesh(std::make_shared<const Mesh>(primitives::Box({2, 1, 3})));
        plank.AddComponent<MeshRenderer>().setMaterials({"Wood"});
        plank.AddComponent<engine::BoxCollider>();
        plank.AddComponent<Sliceable>(slicer).setCapMaterial("CutWood");
        return plank;
    }

    // Cuts and waits for the result, which is recorded.
    void Cut(SceneObject& object, const Plane& plane) {
        // This only starts the cut. The callback adds to results when RunOncePosted runs the
        // completion, so results stays unchanged until then.
        object.GetComponent<Sliceable>()->SliceAsync(
            plane, [this](const SliceResult& result) { results.push_back(result); });
    }

    static const Mesh& MeshOf(const SceneObject* object) {
        // The object must have a MeshFilter with a mesh. The reference is good for as long as the
        // filter keeps that mesh.
        return *object->GetComponent<MeshFilter>()->mesh();
    }

    PostedActions posted;
    // Declared after posted, which its poster points to. Members are destroyed in reverse order,
    // so the slicer goes first.
    AsyncMeshSlicer slicer{posted.poster()};
    SceneObject& stack = Create("Stack");
    std::vector<SliceResult> results;
};

TEST_F(SliceableTest, ReplacesTheObjectByTwoHalvesBuiltOnTheMainThread) {
    stack.transform().setLocalPosition({0, 5, 0});
    SceneObject& plank = MakePlank();
    plank.transform().setLocalPosition({1, 0, 0});
    plank.transform().setLocalScale({2, 2, 2});
    const engine::WeakRef<SceneObject> original(plank);

    Cut(plank, Plane(Vector3::up(), Vector3{0, 5.2f, 0}));
    // This holds even if the worker has already finished, because completions run only inside
    // RunOncePosted.
    EXPECT_TRUE(results.empty()) << "nothing before the main thread runs the completion";
    posted.RunOncePosted(1);

    ASSERT_EQ(results.size(), 1U);
    const SliceResult result = results.front();
    ASSERT_TRUE(result.sliced());
    // The recorded id is that of the thread that called the poster.
    EXPECT_NE(posted.threads().front(), std::this_thread::get_id()) << "the cut ran on a worker thread";
    EXPECT_EQ(result.negative->name(), "Plank_neg");
    EXPECT_EQ(result.positive->name(), "Plank_pos");
    for (SceneObject* half : {result.negative, result.positive}) {
        // The halves take over the parent and the local transform unchanged, so their vertices
        // remain in the original's local space and nothing jumps.
        EXPECT_EQ(half->transform().parent(), &stack.transform());
        EXPECT_EQ(half->transform().localPosition(), (Vector3{1, 0, 0}));
        EXPECT_EQ(half->transform().localScale(), (Vector3{2, 2, 2}));
        // The cap is the last sub-mesh, so its material comes last as well.
        EXPECT_THAT(half->GetComponent<MeshRenderer>()->materials(),
                    ::testing::ElementsAre("Wood", "CutWood"));
        const auto* collider = half->GetComponent<engine::BoxCollider>();
        ASSERT_NE(collider, nullptr);
        // The collider is fitted to each half instead of copied: the lower one spans y from −0.5
        // to 0.1, so its centre is at −0.2 and its height 0.6.
        EXPECT_EQ(collider->center(), MeshOf(half).bounds().center);
        EXPECT_EQ(collider->size(), MeshOf(half).bounds().size());
    }
    // World y 5.2 is local y 0.1 at scale 2.
    EXPECT_NEAR(MeshOf(result.negative).bounds().max().y, 0.1f, 1e-5f);
    EXPECT_NEAR(MeshOf(result.positive).bounds().min().y, 0.1f, 1e-5f);
    EXPECT_TRUE(original) << "the object goes at the end of the frame";
    // Destruction takes effect when the frame ends. Before that the original is still a child of
    // the stack beside its halves.
    host.runFrames(1);
    EXPECT_FALSE(original);
    EXPECT_EQ(stack.transform().childCount(), 2);
}

struct Pose {
    std::string name;
    Vector3 eulerDegrees;
    Vector3 scale;
};

void PrintTo(const Pose& pose, std::ostream* os) { *os << pose.name; }

// SliceableTest already derives from testing::Test. TestWithParam would bring in a second copy of
// that base, so only the parameter interface is added.
class SliceablePoseTest : public SliceableTest, public ::testing::WithParamInterface<Pose> {};

TEST_P(SliceablePoseTest, KeepsEachHalfOnItsSideOfTheWorldPlane) {
    SceneObject& plank = MakePlank();
    plank.transform().setLocalPosition({3, -1, 2});
    plank.transform().setLocalRotation(Quaternion::Euler(GetParam().eulerDegrees));
    plank.transform().setLocalScale(GetParam().scale);
    // The plane passes 0.1 from the plank's position in x and in y, which is inside the plank in
    // each of the poses below.
    const Plane plane(Vector3{1, 2, -0.5f}, Vector3{3.1f, -0.9f, 2.0f});

    Cut(plank, plane);
    posted.RunOncePosted(1);

    ASSERT_EQ(results.size(), 1U);
    ASSERT_TRUE(results.front().sliced());
    for (const auto& [half, sign] :
         {std::pair{results.front().negative, -1.0f}, std::pair{results.front().positive, 1.0f}}) {
        ASSERT_FALSE(MeshOf(half).empty());
        for (const Vertex& vertex : MeshOf(half).vertices()) {
            // The vertices are taken back to world space and measured against the plane as it was
            // given. This catches a wrong conversion of the plane to local space, above all under
            // uneven scale, where a normal does not transform like a direction.
            const float distance =
                plane.GetDistanceToPoint(half->transform().TransformPoint(vertex.position));
            // Multiplying by the sign turns "not above the plane" for the negative half into the
            // same comparison as for the positive one.
            EXPECT_GE(distance * sign, -1e-4f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Poses, SliceablePoseTest,
                         ::testing::Values(Pose{"Unturned", {0, 0, 0}, {1, 1, 1}},
                                           Pose{"Turned", {30, 90, -45}, {1, 1, 1}},
                                           Pose{"StretchedAndTurned", {0, 0, 90}, {3, 0.5f, 1}},
                                           Pose{"Mirrored", {10, 0, 0}, {-1, 1, 2}}),
                         [](const ::testing::TestParamInfo<Pose>& info) { return info.param.name; });

TEST_F(SliceableTest, EachHalfGetsARigidBodyLikeTheOriginal) {
    // Named so that it lives until the test ends; a temporary would be gone before the first body
    // is added.
    const physics::PhysicsWorld world(host);
    // RunOncePosted counts over the whole test, so the second round has to wait for 2.
    std::size_t cuts = 0;
    for (const bool kinematic : {true, false}) {
        SCOPED_TRACE(kinematic);
        // Drops the halves of the previous round, so that front() below is the result of this one.
        results.clear();
        SceneObject& plank = MakePlank();
        auto& body = plank.AddComponent<physics::Rigidbody>();
        body.setKinematic(kinematic);
        body.setMass(3.0f);
        body.setUseGravity(false);
        body.setDrag(0.25f);
        body.setVelocity({1, 2, 3});
        body.setAngularVelocity({0, 1, 0});

        Cut(plank, Plane(Vector3::up(), 0.0f));
        posted.RunOncePosted(++cuts);

        ASSERT_EQ(results.size(), 1U);
        for (SceneObject* half : {results.front().negative, results.front().positive}) {
            const auto* carried = half->GetComponent<physics::Rigidbody>();
            ASSERT_NE(carried, nullptr);
            EXPECT_TRUE(carried->isSimulated());
            EXPECT_EQ(carried->isKinematic(), kinematic);
            EXPECT_EQ(carried->mass(), 3.0f);
            EXPECT_FALSE(carried->useGravity());
            EXPECT_EQ(carried->drag(), 0.25f);
            // A kinematic body is expected to report no motion although both velocities were set
            // on the original.
            EXPECT_EQ(carried->velocity(), kinematic ? Vector3::zero() : (Vector3{1, 2, 3}));
            EXPECT_EQ(carried->angularVelocity(), kinematic ? Vector3::zero() : Vector3::up());
        }
        // Ends the frame so that this round's original is gone before the next plank is made.
        host.runFrames(1);
    }
}

TEST_F(SliceableTest, HalvesCanBeCutAgain) {
    SceneObject& plank = MakePlank();
    Cut(plank, Plane(Vector3::up(), 0.0f));
    posted.RunOncePosted(1);
    ASSERT_EQ(results.size(), 1U);
    // The reference stays good through the second cut because the upper half, though replaced, is
    // removed only by runFrames below.
    SceneObject& upper = *results.front().positive;
    ASSERT_NE(upper.GetComponent<Sliceable>(), nullptr);
    EXPECT_EQ(upper.GetComponent<Sliceable>()->capMaterial(), "CutWood");

    // No frame has run since the first cut, so the plank is still in the scene here. The single
    // frame afterwards removes both the plank and the upper half.
    Cut(upper, Plane(Vector3::right(), 0.0f));
    posted.RunOncePosted(2);
    host.runFrames(1);

    ASSERT_EQ(results.size(), 2U);
    ASSERT_TRUE(results.back().sliced());
    EXPECT_EQ(results.back().positive->name(), "Plank_pos_pos");
    // A second cut adds another cap instead of extending the first, so the cap material appears
    // once for each cut.
    EXPECT_THAT(results.back().positive->GetComponent<MeshRenderer>()->materials(),
                ::testing::ElementsAre("Wood", "CutWood", "CutWood"));
    EXPECT_EQ(stack.transform().childCount(), 3) << "the lower half and the two quarters";
}

TEST_F(SliceableTest, APlaneThatMissesLeavesTheObjectAlone) {
    SceneObject& plank = MakePlank();
    const engine::WeakRef<SceneObject> original(plank);

    Cut(plank, Plane(Vector3::up(), Vector3{0, 0.5f, 0}));  // touches the top face only
    // A miss is also reported through a posted completion, so the callback is called with a result
    // that holds no objects.
    posted.RunOncePosted(1);
    host.runFrames(1);

    ASSERT_EQ(results.size(), 1U);
    EXPECT_FALSE(results.front().sliced());
    EXPECT_EQ(results.front().negative, nullptr);
    EXPECT_TRUE(original);
    EXPECT_EQ(stack.transform().childCount(), 1);
}

TEST_F(SliceableTest, AnObjectWithoutAMeshIsNotCut) {
    SceneObject& empty = Create("Empty", &stack);
    empty.AddComponent<Sliceable>(slicer);

    Cut(empty, Plane(Vector3::up(), 0.0f));
    // Waiting for one posted action shows that the answer comes by the usual way even when there
    // is no mesh to cut.
    posted.RunOncePosted(1);

    ASSERT_EQ(results.size(), 1U);
    EXPECT_FALSE(results.front().sliced());
}

TEST_F(SliceableTest, ATargetDestroyedBeforeTheCutCompletesGetsNoHalves) {
    SceneObject& plank = MakePlank();
    Cut(plank, Plane(Vector3::up(), 0.0f));
    // The reference plank must not be used after this. The worker may be cutting or already done,
    // but the completion cannot have run, as this thread runs it.
    host.DestroyImmediate(plank);

    posted.RunOncePosted(1);

    // The completion is still posted, yet it neither builds halves nor calls the callback.
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(stack.transform().childCount(), 0);
}

TEST_F(SliceableTest, OnlyTheFirstOfTwoPendingCutsReplacesTheObject) {
    SceneObject& plank = MakePlank();
    Cut(plank, Plane(Vector3::up(), 0.0f));
    Cut(plank, Plane(Vector3::right(), 0.0f));

    // Both completions run before the frame ends, while the plank still exists. The second must
    // therefore recognize that the object has already been replaced and not just that it is gone.
    posted.RunOncePosted(2);
    host.runFrames(1);

    ASSERT_EQ(results.size(), 1U);
    // Tells which cut won: the horizontal one leaves a lower half that ends at y = 0, while the
    // vertical one would leave a half reaching up to 0.5.
    EXPECT_NEAR(MeshOf(results.front().negative).bounds().max().y, 0.0f, 1e-6f);
    EXPECT_EQ(stack.transform().childCount(), 2);
}

// Carries the colliders of the object's children too, and records the steps.
class ChildCollidersSliceable : public Sliceable {
  public:
    // Keeps a reference to the caller's list, which must outlive the component.
    ChildCollidersSliceable(AsyncMeshSlicer& slicer, std::vector<std::string>& log)
        : Sliceable(slicer), log_(log) {}

  protected:
    // Chooses the colliders that the halves will receive by searching the children as well.
    SliceData PrepareData(const Plane& plane) override {
        log_.push_back("PrepareData");
        return {plane, StaticComponentManager(sceneObject(), plane,
                                              sceneObject().GetComponentsInChildren<engine::Collider>())};
    }
    void OnSliceFinished(const SliceResult& result) override {
        log_.push_back(result.sliced() ? "OnSliceFinished(sliced)" : "OnSliceFinished(missed)");
    }
    // Logs and then leaves the building of the halves to the base class, so only the order of the
    // steps is observed.
    SliceResult GetNewObjects() override {
        log_.push_back("GetNewObjects");
        return Sliceable::GetNewObjects();
    }

  private:
    std::vector<std::string>& log_;
};

TEST_F(SliceableTest, SubclassesShapeTheStepsOfACut) {
    SceneObject& rock = Create("Rock", &stack);
    rock.AddComponent<MeshFilter>().setMesh(
        std::make_shared<const Mesh>(primitives::Cylinder(1.0f, 2.0f, 8)));
    // The collider sits on the child and the rock itself has none, so a collider on a half can
    // only come from the search in PrepareData.
    Create("Shell", &rock).AddComponent<engine::BoxCollider>();
    std::vector<std::string> steps;
    SliceResult result;
    rock.AddComponent<ChildCollidersSliceable>(slicer, steps)
        .SliceAsync(Plane(Vector3::up(), 0.0f), [&](const SliceResult& r) {
            steps.push_back("callback");
            result = r;
        });

    posted.RunOncePosted(1);

    // The halves exist before OnSliceFinished is called, and the callback comes last, after the
    // subclass has seen the result.
    EXPECT_THAT(
        steps, ::testing::ElementsAre("PrepareData", "GetNewObjects", "OnSliceFinished(sliced)", "callback"));
    ASSERT_TRUE(result.sliced());
    EXPECT_NE(result.positive->GetComponent<engine::BoxCollider>(), nullptr)
        << "the child's collider carried over";
    EXPECT_EQ(result.positive->GetComponent<MeshRenderer>(), nullptr) << "no renderer to carry over";
}

// An empty function is refused on construction, before any cut could finish with no way to hand
// back its result.
TEST(AsyncMeshSlicerTest, NeedsAPoster) { EXPECT_THROW(AsyncMeshSlicer({}), std::invalid_argument); }

}  // namespace
}  // namespace mesh

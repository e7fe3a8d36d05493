/*
 * Checks which callbacks behaviours get, and in what order, as objects are created, enabled, moved
 * and destroyed, between frames and in the middle of one. Most cases sit in kOrderCases: a
 * scenario drives the fixture, recorders write to the log, and the whole log must equal the
 * expected list. Awake and OnEnable run at once when a behaviour is added to an active object,
 * while Start and Update wait for a frame. The other tests cover what that table does not, such as
 * when references expire and which classes count as having an Update.
 */
#include <stdexcept>
#include <string>
#include <utility>

#include "tests/platform/engine/EngineFixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// An action that enables or disables the recorder of `object`.
std::function<void(Recorder&)> SetEnabledOf(SceneObject& object, bool enabled) {
    // Looks the recorder up when the action runs, because several scenarios build the action
    // before `object` has a recorder. The object is held by reference and has to be alive at that
    // time.
    return [&object, enabled](Recorder&) { object.GetComponent<Recorder>()->setEnabled(enabled); };
}

struct OrderCase {
    std::string name;
    // A free lambda is no member of the fixture, so it works through the public members of
    // EngineTest.
    std::function<void(EngineTest&)> scenario;
    Log expected;
    friend void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }
};

class CallbackOrderTest : public EngineTest, public ::testing::WithParamInterface<OrderCase> {};

const OrderCase kOrderCases[] = {
    {"AddedToActiveObject",
     [](EngineTest& t) {
         t.Record(t.Create("a"), "a");
         t.host.runFrames(2);
     },
     {"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update"}},
    {"AddedToInactiveObjectWaitsForActivation",
     [](EngineTest& t) {
         SceneObject& a = t.Create("a");
         // Inactive before the recorder is added, which puts off even Awake until the activation.
         a.SetActive(false);
         t.Record(a, "a");
         t.host.runFrames(1);
         // Nothing stands before this marker in the expected log, so the frame above ran without
         // callbacks.
         t.log.push_back("activate");
         a.SetActive(true);
         t.host.runFrames(1);
     },
     {"activate", "a.Awake", "a.OnEnable", "a.Start", "a.Update"}},
    {"AwakeThatDeactivatesItsObjectSkipsOnEnable",
     [](EngineTest& t) {
         // Awake runs while the recorder is being added. By the time OnEnable would follow, the
         // object is inactive, so neither it nor Start and Update are called.
         t.Record(t.Create("a"), "a", {{"Awake", [](Recorder& r) { r.sceneObject().SetActive(false); }}});
         t.host.runFrames(1);
     },
     {"a.Awake"}},
    {"StartRunsOnceAcrossDisableAndEnable",
     [](EngineTest& t) {
         Recorder& a = t.Record(t.Create("a"), "a");
         t.host.runFrames(1);
         a.setEnabled(false);
         t.host.runFrames(1);
         // Start has already run, so the next frame goes straight to Update.
         a.setEnabled(true);
         t.host.runFrames(1);
     },
     {"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.OnDisable", "a.OnEnable", "a.Update"}},
    {"DisabledBeforeFirstFrameStartsWhenEnabled",
     [](EngineTest& t) {
         Recorder& a = t.Record(t.Create("a"), "a");
         // Turned off before its first frame, the recorder still has its Start to come, and gets
         // it in the first frame after it is enabled.
         a.setEnabled(false);
         t.host.runFrames(1);
         t.log.push_back("enable");
         a.setEnabled(true);
         t.host.runFrames(1);
     },
     {"a.Awake", "a.OnEnable", "a.OnDisable", "enable", "a.OnEnable", "a.Start", "a.Update"}},
    {"DeactivatingParentDisablesChildrenWithoutNewAwake",
     [](EngineTest& t) {
         SceneObject& p = t.Create("p");
         t.Record(p, "p");
         t.Record(t.Create("c", &p), "c");
         t.host.runFrames(1);
         // Both switches take effect at once, without a frame, and go through the parent before
         // the child.
         p.SetActive(false);
         p.SetActive(true);
     },
     {"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable", "p.Start", "c.Start", "p.Update", "c.Update",
      "p.OnDisable", "c.OnDisable", "p.OnEnable", "c.OnEnable"}},
    {"InactiveChildStaysDisabledWhenParentActivates",
     [](EngineTest& t) {
         SceneObject& p = t.Create("p");
         SceneObject& c = t.Create("c", &p);
         // The child's own inactive state survives the parent being switched off and on. As the
         // child is never active, its recorder does not even awake.
         c.SetActive(false);
         t.Record(c, "c");
         p.SetActive(false);
         p.SetActive(true);
         t.host.runFrames(1);
     },
     {}},
    {"MovingUnderInactiveParentDisablesAndBackEnables",
     [](EngineTest& t) {
         SceneObject& hidden = t.Create("hidden");
         hidden.SetActive(false);
         SceneObject& a = t.Create("a");
         t.Record(a, "a");
         // The object's own active state is untouched; what changes is that of its parents. The
         // callbacks come from the move itself, as no frame is run.
         a.transform().SetParent(&hidden.transform());
         a.transform().SetParent(nullptr);
     },
     {"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable"}},
    {"DestroyIsDeferredToEndOfFrame",
     [](EngineTest& t) {
         SceneObject& b = t.Create("b");
         // "a" updates again in the second frame, when "b" is already freed, so a plain reference
         // would dangle there; the weak one reads as empty.
         t.Record(t.Create("a"), "a", {{"Update", [b = WeakRef<SceneObject>(b)](Recorder& r) {
                                            if (b) {
                                                r.sceneObject().host().Destroy(*b.get());
                                            }
                                        }}});
         t.Record(b, "b");
         t.host.runFrames(2);
     },
     {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start", "a.Update", "b.Update",
      "b.OnDisable", "b.OnDestroy", "a.Update"}},
    {"DestroyTakesChildrenParentsFirstDisablesBeforeDestroys",
     [](EngineTest& t) {
         SceneObject& p = t.Create("p");
         t.Record(p, "p");
         t.Record(t.Create("c", &p), "c");
         // Asked for before the first frame, yet both recorders still start and update, because
         // the destruction waits for the end of that frame. The whole subtree is disabled before
         // any of it is destroyed.
         t.host.Destroy(p);
         t.host.runFrames(1);
     },
     {"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable", "p.Start", "c.Start", "p.Update", "c.Update",
      "p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}},
    {"DestroyFromOnDestroyHappensInTheSameFrame",
     [](EngineTest& t) {
         SceneObject& b = t.Create("b");
         t.Record(b, "b");
         SceneObject& a = t.Create("a");
         // This request arrives while the frame is already destroying objects, so that step has to
         // go on until no requests are left. If "b" were put off to the next frame, it would log a
         // second Update.
         t.Record(a, "a", {{"OnDestroy", [&b](Recorder& r) { r.sceneObject().host().Destroy(b); }}});
         t.host.Destroy(a);
         t.host.runFrames(2);
     },
     {"b.Awake", "b.OnEnable", "a.Awake", "a.OnEnable", "b.Start", "a.Start", "b.Update", "a.Update",
      "a.OnDisable", "a.OnDestroy", "b.OnDisable", "b.OnDestroy"}},
    {"NeverAwokenObjectGetsNoCallbacksWhenDestroyed",
     [](EngineTest& t) {
         SceneObject& a = t.Create("a");
         a.SetActive(false);
         t.Record(a, "a");
         // OnDestroy is paired with Awake: a recorder that never awoke is freed without a
         // callback.
         t.host.DestroyImmediate(a);
         t.host.runFrames(1);
     },
     {}},
    {"ObjectCreatedDuringUpdateStartsNextFrame",
     [](EngineTest& t) {
         bool created = false;
         // `mutable` lets the lambda keep `created` in its own copy between calls, so only the
         // first Update creates "n".
         t.Record(t.Create("a"), "a", {{"Update", [&t, created](Recorder&) mutable {
                                            if (!std::exchange(created, true)) {
                                                // "n" awakes at once in the middle of the first
                                                // frame, but that frame's Start pass is over, so its
                                                // Start and Update come in the second.
                                                t.Record(t.Create("n"), "n");
                                            }
                                        }}});
         t.host.runFrames(2);
     },
     {"a.Awake", "a.OnEnable", "a.Start", "a.Update", "n.Awake", "n.OnEnable", "n.Start", "a.Update",
      "n.Update"}},
    {"DisabledDuringUpdatePassMissesItsUpdate",
     [](EngineTest& t) {
         SceneObject& b = t.Create("b");
         // "a" was added first and so updates first; "b" is off before its turn comes.
         t.Record(t.Create("a"), "a", {{"Update", SetEnabledOf(b, false)}});
         t.Record(b, "b");
         t.host.runFrames(1);
     },
     {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start", "a.Update", "b.OnDisable"}},
    {"DestroyedImmediatelyDuringUpdatePassMissesItsUpdate",
     [](EngineTest& t) {
         SceneObject& b = t.Create("b");
         // "b" is freed while the update pass is under way, so the pass has to cope with an entry
         // that vanishes before its turn.
         t.Record(t.Create("a"), "a",
                  {{"Update", [&b](Recorder& r) { r.sceneObject().host().DestroyImmediate(b); }}});
         t.Record(b, "b");
         t.host.runFrames(1);
     },
     {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start", "a.Update", "b.OnDisable",
      "b.OnDestroy"}},
    {"EnabledDuringUpdatePassStartsNextFrame",
     [](EngineTest& t) {
         SceneObject& b = t.Create("b");
         // "b" has not started yet, and the Start pass is over when it is enabled. Start must come
         // before Update, so it gets neither in this frame, although its turn in the update pass
         // is still ahead.
         t.Record(t.Create("a"), "a", {{"Update", SetEnabledOf(b, true)}});
         t.Record(b, "b").setEnabled(false);
         t.host.runFrames(2);
     },
     {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "b.OnDisable", "a.Start", "a.Update", "b.OnEnable",
      "b.Start", "a.Update", "b.Update"}},
    {"EnabledDuringStartPassBeforeItsTurnStartsThisFrame",
     [](EngineTest& t) {
         SceneObject& b = t.Create("b");
         // The turn of "b" in the Start pass is still to come, so it starts and updates in this
         // same frame.
         t.Record(t.Create("a"), "a", {{"Start", SetEnabledOf(b, true)}});
         t.Record(b, "b").setEnabled(false);
         t.host.runFrames(1);
     },
     {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "b.OnDisable", "a.Start", "b.OnEnable", "b.Start",
      "a.Update", "b.Update"}},
    {"EnabledDuringStartPassAfterItsTurnStartsNextFrame",
     [](EngineTest& t) {
         SceneObject& a = t.Create("a");
         t.Record(a, "a").setEnabled(false);
         // Here the turn of "a" has passed. It has to wait for the second frame for both its Start
         // and its Update, where it again comes ahead of "b".
         t.Record(t.Create("b"), "b", {{"Start", SetEnabledOf(a, true)}});
         t.host.runFrames(2);
     },
     {"a.Awake", "a.OnEnable", "a.OnDisable", "b.Awake", "b.OnEnable", "b.Start", "a.OnEnable", "b.Update",
      "a.Start", "a.Update", "b.Update"}},
    {"DisabledDuringStartPassMissesItsStartAndUpdate",
     [](EngineTest& t) {
         SceneObject& b = t.Create("b");
         // Turned off ahead of its turn, "b" is passed over by the Start pass and by the update
         // pass that follows.
         t.Record(t.Create("a"), "a", {{"Start", SetEnabledOf(b, false)}});
         t.Record(b, "b");
         t.host.runFrames(1);
     },
     {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.OnDisable", "a.Update"}},
    {"ReEnabledDuringUpdatePassBeforeItsTurnGetsItsUpdate",
     [](EngineTest& t) {
         SceneObject& b = t.Create("b");
         // This action runs in both frames. In the first, "b" is already enabled and the call logs
         // nothing; in the second, "b" has started before, so it can update as soon as its turn
         // comes.
         t.Record(t.Create("a"), "a", {{"Update", SetEnabledOf(b, true)}});
         Recorder& recorder = t.Record(b, "b");
         t.host.runFrames(1);
         recorder.setEnabled(false);
         t.host.runFrames(1);
     },
     {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start", "a.Update", "b.Update",
      "b.OnDisable", "a.Update", "b.OnEnable", "b.Update"}},
    {"ReEnabledDuringUpdatePassAfterItsTurnGetsNoSecondUpdate",
     [](EngineTest& t) {
         SceneObject& a = t.Create("a");
         t.Record(a, "a");
         t.Record(t.Create("b"), "b", {{"Update", [&a](Recorder&) {
                                            // "a" has had its turn when "b" switches it off and on
                                            // again. The pass does not go back for it, so it keeps
                                            // to one Update per frame.
                                            auto* recorder = a.GetComponent<Recorder>();
                                            recorder->setEnabled(false);
                                            recorder->setEnabled(true);
                                        }}});
         t.host.runFrames(1);
     },
     {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start", "a.Update", "b.Update",
      "a.OnDisable", "a.OnEnable"}},
    {"ReEnabledKeepsItsPlaceInTheOrder",
     [](EngineTest& t) {
         Recorder& a = t.Record(t.Create("a"), "a");
         t.Record(t.Create("b"), "b");
         t.host.runFrames(1);
         // Being enabled again must not move "a" to the end of the order, so its Update still
         // comes ahead of that of "b".
         a.setEnabled(false);
         a.setEnabled(true);
         t.host.runFrames(1);
     },
     {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start", "a.Update", "b.Update",
      "a.OnDisable", "a.OnEnable", "a.Update", "b.Update"}},
};

TEST_P(CallbackOrderTest, FollowsTheDocumentedOrder) {
    GetParam().scenario(*this);
    EXPECT_THAT(log, ElementsAreArray(GetParam().expected));
    // An exception thrown in a callback is caught and logged by the host and would not fail the
    // test by itself.
    EXPECT_THAT(Errors(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Scenarios, CallbackOrderTest, ::testing::ValuesIn(kOrderCases),
                         [](const auto& info) { return info.param.name; });

using LifecycleTest = EngineTest;

TEST_F(LifecycleTest, DestroyedObjectReadsAsGoneOnlyAfterStepSix) {
    SceneObject& a = Create("a");
    Recorder& recorder = Record(a, "a");
    const WeakRef<SceneObject> object(a);
    const WeakRef<Recorder> component(recorder);
    // A second witness beside WeakRef: it expires when the object's lifetime ends, and the lambda
    // below can test it in mid-frame.
    const std::weak_ptr<void> lifetime = a.lifetime();
    bool aliveAtTweenStep = false;
    host.setTweenUpdater([&](float, float) { aliveAtTweenStep = !lifetime.expired(); });

    host.Destroy(a);
    // Destroy only files a request, so references still read as alive until the frame carries it
    // out.
    EXPECT_TRUE(object);
    host.runFrames(1);

    // The tween step comes before the destruction in a frame, so the object must still exist
    // there.
    EXPECT_TRUE(aliveAtTweenStep);
    EXPECT_TRUE(lifetime.expired());
    EXPECT_FALSE(object);
    EXPECT_EQ(component.get(), nullptr);
    EXPECT_EQ(host.scenes().activeScene().rootCount(), 0);
}

// "c" is asked for by itself and again as part of "p", and "p" is asked for twice, yet each must
// get a single OnDestroy.
TEST_F(LifecycleTest, DestroyingTwiceOrWithParentDestroysOnce) {
    SceneObject& p = Create("p");
    Record(p, "p");
    SceneObject& c = Create("c", &p);
    Record(c, "c");
    host.Destroy(c);
    host.Destroy(p);
    host.Destroy(p);
    host.runFrames(1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "c.OnDestroy"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "p.OnDestroy"), 1);
}

TEST_F(LifecycleTest, ExceptionInCallbackIsLoggedAndTheFrameGoesOn) {
    Record(Create("a"), "a", {{"Update", [](Recorder&) { throw std::runtime_error("boom"); }}});
    Record(Create("b"), "b");
    host.runFrames(2);
    // "b" updates after "a", so its two updates show that a throw ends only the callback it came
    // from. "a" stays enabled and throws again in the second frame, hence the two errors.
    EXPECT_EQ(std::count(log.begin(), log.end(), "b.Update"), 2);
    EXPECT_THAT(Errors(), ElementsAre("Exception in Update: boom", "Exception in Update: boom"));
}

TEST_F(LifecycleTest, ChildAddedUnderDyingParentIsFreedWithoutCallbacks) {
    SceneObject& p = Create("p");
    WeakRef<SceneObject> late;
    Record(p, "p", {{"OnDestroy", [this, &late](Recorder& r) {
                         // The parent is already being torn down, so the new child is freed along
                         // with it, and its recorder gets neither Awake nor OnDestroy.
                         SceneObject& child = Create("late", &r.sceneObject());
                         Record(child, "late");
                         late = WeakRef<SceneObject>(child);
                     }}});
    host.DestroyImmediate(p);
    EXPECT_THAT(log, ElementsAre("p.Awake", "p.OnEnable", "p.OnDisable", "p.OnDestroy"));
    // The reference was set inside OnDestroy; reading as empty here shows that the late child did
    // not outlive its parent.
    EXPECT_FALSE(late);
}

// Behaviours that declare Update in each of the ways a class can, or not at all.
class Tagged : public Behaviour {
  public:
    Tagged(Log& log, std::string tag) : log_(log), tag_(std::move(tag)) {}

  protected:
    // Logged by all the classes below, so a class without an Update still shows that it takes part
    // in the Start pass.
    void Start() override { Note("Start"); }
    void Note(const std::string& callback) { log_.push_back(tag_ + "." + callback); }

  private:
    Log& log_;
    std::string tag_;
};
// The using-declaration is private here, but inherited constructors keep the access they have in
// Tagged, so AddComponent can still build the object.
class WithoutUpdate : public Tagged {
    using Tagged::Tagged;
};
class PublicUpdate : public Tagged {
  public:
    using Tagged::Tagged;
    void Update() override { Note("Update"); }
};
class ProtectedUpdate : public Tagged {
  public:
    using Tagged::Tagged;

  protected:
    void Update() override { Note("Update"); }
};
// Access is checked against the class through which a virtual function is called, so Behaviour's
// callers still reach this private override.
class PrivateUpdate : public Tagged {
  public:
    using Tagged::Tagged;

  private:
    void Update() override { Note("Update"); }
};
// Declares no Update itself, but the one it inherits is an override and so has to count.
class InheritedUpdate : public ProtectedUpdate {
    using ProtectedUpdate::ProtectedUpdate;
};
// Makes the base's Update public without overriding it, so a test that only looks for the name in
// this class would be misled.
class BaseUpdateInPublic : public Tagged {
  public:
    using Tagged::Tagged;
    using Behaviour::Update;
};

// The trait has to go by whether an override exists, whatever its access. A wrong false would
// leave a behaviour out of the update walk without any error, so each form is pinned down at
// compile time.
static_assert(!Behaviour::kDefinesUpdate<WithoutUpdate>);
static_assert(!Behaviour::kDefinesUpdate<BaseUpdateInPublic>);
static_assert(Behaviour::kDefinesUpdate<PublicUpdate>);
static_assert(Behaviour::kDefinesUpdate<ProtectedUpdate>);
static_assert(Behaviour::kDefinesUpdate<PrivateUpdate>);
static_assert(Behaviour::kDefinesUpdate<InheritedUpdate>);

// Only behaviours with an Update of their own are in the frame's update walk; it keeps their order of
// addition, and every behaviour starts.
TEST_F(LifecycleTest, EveryBehaviourWithAnUpdateOfItsOwnUpdatesInTheOrderOfAddition) {
    SceneObject& a = Create("a");
    SceneObject& b = Create("b");
    // The additions switch between the two objects, so an order sorted by object would differ from
    // the order of addition.
    a.AddComponent<WithoutUpdate>(log, "none");
    b.AddComponent<PrivateUpdate>(log, "private");
    a.AddComponent<InheritedUpdate>(log, "inherited");
    b.AddComponent<BaseUpdateInPublic>(log, "base");
    a.AddComponent<ProtectedUpdate>(log, "protected");
    Behaviour& toggled = b.AddComponent<PublicUpdate>(log, "public");
    host.runFrames(1);
    log.push_back("--");
    // `toggled` is off while "a" goes off and on, so the behaviours come back in another order
    // than they were added. The second frame must still update them in their old places and start
    // none again.
    toggled.setEnabled(false);
    a.SetActive(false);
    a.SetActive(true);
    toggled.setEnabled(true);
    host.runFrames(1);
    EXPECT_THAT(log, ElementsAre("none.Start", "private.Start", "inherited.Start", "base.Start", "protected.Start",
                                 "public.Start", "private.Update", "inherited.Update", "protected.Update",
                                 "public.Update", "--", "private.Update", "inherited.Update",
                                 "protected.Update", "public.Update"));
}

}  // namespace
}  // namespace engine::testing

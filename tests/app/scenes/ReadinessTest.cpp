/*
 * Tests the steps by which the app becomes ready: pending services finish, the consent gate opens,
 * scenes are preloaded, and both readiness flags together make the app initialized. Single systems
 * are run by hand with their input flags set directly on the app context. The launch and consent
 * tests instead run frames on a host, because there the frame in which something happens is what
 * counts. The steps meet only in the shared contexts, which the fixture replaces for each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/config/ConfigError.h"
#include "app/config/ISceneConfig.h"
#include "app/scenes/AllScenesPreloadedSystem.h"
#include "app/scenes/AllServicesInitializedSystem.h"
#include "app/scenes/AppInitializedSystem.h"
#include "app/scenes/AppSceneRoot.h"
#include "app/scenes/PendingInitializations.h"
#include "app/scenes/PreloadScenesFromBuildSettingsSystem.h"
#include "app/scenes/SceneFeature.h"
#include "app/views/AssetCache.h"
#include "app/views/EntityView.h"
#include "ecs/Feature.h"
#include "ecs/events/app/AppCleanupSystems.h"
#include "ecs/events/app/AppEventSystems.h"
#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Logging.h"
#include "platform/log/MemoryAppender.h"
#include "tests/app/scenes/FeatureDriver.h"

namespace tessera::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatEq;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The end is exclusive, so {1, 3} stands for the build indices 1 and 2. The config context is
// given a pointer to the range, which must stay alive while systems read it.
class SceneRange final : public ISceneConfig {
  public:
    SceneRange(std::int32_t start, std::int32_t end) : start_(start), end_(end) {}
    std::int32_t StartIndex() const override { return start_; }
    std::int32_t EndIndex() const override { return end_; }

  private:
    std::int32_t start_;
    std::int32_t end_;
};

class CanvasView final : public EntityView {};

// The shared contexts, fresh for one test.
struct FreshSharedContexts {
    FreshSharedContexts() { Contexts::sharedInstance(std::make_unique<Contexts>()); }
    ~FreshSharedContexts() { Contexts::sharedInstance(nullptr); }
};

// A host with the app canvas and the scenes 1 and 2; the scene range is [1, 3).
class ReadinessTest : public ::testing::Test {
  protected:
    ReadinessTest() {
        // The asset cache and the list of appenders outlive a single test, so both are put right
        // here and again in the destructor.
        Assets::Reset();
        logging::AddAppender(log_);
        for (const int index : {1, 2}) {
            host_.scenes().Register(index, "Scene" + std::to_string(index),
                                    [](engine::Scene& scene) { scene.CreateObject("Content"); });
        }
        contexts_.config().SetSceneConfig(&range_);
        GameEntity* canvas = contexts_.game().CreateEntity();
        canvas->isAppCanvas(true);
        // The canvas needs a view because the consent popup is expected to have that view as its
        // parent.
        canvas->AddView(&host_.CreateObject("AppCanvas").AddComponent<CanvasView>());
    }
    ~ReadinessTest() override {
        logging::RemoveAppender(log_);
        Assets::Reset();
    }

    // Returns null when no entity carries the build index, which the tests take to mean that no
    // load was started for it.
    AppEntity* LoadOf(int buildIndex) {
        for (AppEntity* entity :
             contexts_.app().GetGroup(AppMatcher::SceneBuildIndex()).GetEntities(buffer_)) {
            if (entity->sceneBuildIndex().Value == buildIndex) {
                return entity;
            }
        }
        return nullptr;
    }

    // Must stay the first member: it replaces the shared contexts before contexts_ binds to them,
    // and drops them after the other members are gone. Declared later, it would leave contexts_
    // referring to the previous instance.
    FreshSharedContexts fresh_;
    Contexts& contexts_ = Contexts::sharedInstance();
    SceneRange range_{1, 3};
    engine::ManualClock clock_;
    engine::Host host_{clock_};
    std::shared_ptr<logging::MemoryAppender> log_ = std::make_shared<logging::MemoryAppender>();
    std::vector<AppEntity*> buffer_;
};

TEST_F(ReadinessTest, FinishingTwiceOrWithoutRegisteringDoesNothing) {
    AppContext& app = contexts_.app();
    // Only the addresses matter, as the identities of three initializers. All hold 0, so comparing
    // by value would mix them up.
    const int first = 0;
    const int second = 0;
    const int stranger = 0;
    PendingInitializations::Register(app, &first);
    PendingInitializations::Register(app, &second);
    ecs::Group<AppEntity>& pending = app.GetGroup(AppMatcher::PendingInitialization());

    // An address that was never registered removes nothing, so both entries stay. Finishing
    // `first` a second time must likewise leave the entry of `second` alone.
    PendingInitializations::Finish(app, &stranger);
    EXPECT_EQ(pending.count(), 2);
    PendingInitializations::Finish(app, &first);
    EXPECT_EQ(pending.count(), 1);
    PendingInitializations::Finish(app, &first);
    ASSERT_EQ(pending.count(), 1);
    EXPECT_EQ(pending.GetSingleEntity()->pendingInitialization().Value, &second);
}

TEST_F(ReadinessTest, AllServicesAreInitializedWhenTheLastPendingOneFinishes) {
    AppContext& app = contexts_.app();
    const int first = 0;
    const int second = 0;
    PendingInitializations::Register(app, &first);
    PendingInitializations::Register(app, &second);
    AllServicesInitializedSystem system(contexts_);

    system.Initialize();
    EXPECT_FALSE(app.areAllServicesInitialized());
    // One of two is finished, so the flag has to stay unset even after a pass; only the end of
    // `second` brings the count to zero.
    PendingInitializations::Finish(app, &first);
    system.Execute();
    EXPECT_FALSE(app.areAllServicesInitialized());
    PendingInitializations::Finish(app, &second);
    system.Execute();
    EXPECT_TRUE(app.areAllServicesInitialized());
}

TEST_F(ReadinessTest, WithNothingPendingServicesAreInitializedAtInitialize) {
    AllServicesInitializedSystem system(contexts_);
    // No Finish will follow here, so waiting for one would leave the flag unset for good.
    // Initialize has to set it by itself.
    system.Initialize();
    EXPECT_TRUE(contexts_.app().areAllServicesInitialized());
}

struct FlagOrder {
    const char* name;
    // An empty inner list is a pass in which nothing changes. {{Services}, {}, {Scenes}} sets one
    // flag before pass 0 and the other before pass 2, so the app is expected initialized after
    // pass 2 and not after passes 0 and 1.
    std::vector<std::vector<void (AppContext::*)(bool)>> passes;  // flags set before each pass
};

class AppInitializedTest : public ReadinessTest, public ::testing::WithParamInterface<FlagOrder> {};

TEST_P(AppInitializedTest, IsSetInThePassOfTheSecondFlag) {
    AppContext& app = contexts_.app();
    AppInitializedSystem system(contexts_);
    const auto& passes = GetParam().passes;
    for (std::size_t pass = 0; pass < passes.size(); ++pass) {
        for (const auto set : passes[pass]) {
            (app.*set)(true);
        }
        system.Execute();
        // Only the last pass completes the pair of flags, so true is expected there and false in
        // each pass before it.
        EXPECT_EQ(app.isAppInitialized(), pass + 1 == passes.size()) << "pass " << pass;
    }
}

// The getter and the setter share a name, so the cast is needed to pick the overload that takes a
// bool.
constexpr auto Services = static_cast<void (AppContext::*)(bool)>(&AppContext::areAllServicesInitialized);
constexpr auto Scenes = static_cast<void (AppContext::*)(bool)>(&AppContext::areAllScenesPreloaded);

INSTANTIATE_TEST_SUITE_P(Orders, AppInitializedTest,
                         ::testing::Values(FlagOrder{"ServicesFirst", {{Services}, {}, {Scenes}}},
                                           FlagOrder{"ScenesFirst", {{Scenes}, {}, {Services}}},
                                           FlagOrder{"SamePass", {{Scenes, Services}}}),
                         [](const auto& info) { return std::string(info.param.name); });

// What the readiness flags and scene loads are at the end of a pass.
struct Snapshot {
    int frame = 0;
    bool consent = false;
    std::vector<float> progress;  // of the loads under way
    int loadedScenes = 0;
    bool scenesPreloaded = false;
    bool servicesInitialized = false;
    bool appInitialized = false;
    bool rootActive = false;
};

// Added as the last system, so its Execute sees what the others did in the same frame.
// FeatureDriver calls Cleanup only after that, so a snapshot shows the state before the cleanup.
class Recorder final : public ecs::IExecuteSystem {
  public:
    Recorder(Contexts& contexts, engine::Host& host, std::vector<Snapshot>& snapshots)
        : contexts_(contexts), host_(host), snapshots_(snapshots) {}

    void Execute() override {
        AppContext& app = contexts_.app();
        Snapshot snapshot;
        snapshot.frame = host_.time().frameCount();
        snapshot.consent = app.isContinueWithGdprConsent();
        for (AppEntity* load : app.GetGroup(AppMatcher::SceneBuildIndex()).GetEntities(buffer_)) {
            // A load without progress adds no entry, so an empty list means that no load is under
            // way: none has started yet or all are done.
            if (load->hasProgress()) {
                snapshot.progress.push_back(load->progress().Value);
            }
            snapshot.loadedScenes += load->hasScene() && load->scene().Value != nullptr ? 1 : 0;
        }
        snapshot.scenesPreloaded = app.areAllScenesPreloaded();
        snapshot.servicesInitialized = app.areAllServicesInitialized();
        snapshot.appInitialized = app.isAppInitialized();
        snapshot.rootActive = root->sceneObject().activeSelf();
        snapshots_.push_back(snapshot);
    }

    // Set after construction because the scene root is made later. It must be set before the first
    // frame, since Execute uses it without a check.
    AppSceneRoot* root = nullptr;

  private:
    Contexts& contexts_;
    engine::Host& host_;
    std::vector<Snapshot>& snapshots_;
    std::vector<AppEntity*> buffer_;
};

TEST_F(ReadinessTest, ALaunchWithoutConsentPopupFollowsTheFrameTimeline) {
    const int service = 0;
    // This pending service holds the services flag back until the test finishes it by hand.
    PendingInitializations::Register(contexts_.app(), &service);
    std::vector<Snapshot> snapshots;
    Feature systems;
    systems.Add(std::make_unique<AllServicesInitializedSystem>(contexts_));
    systems.Add(std::make_unique<SceneFeature>(contexts_));
    // Placed after the systems for services and scenes, so that it can react in the same pass in
    // which the second flag is set; frame 6 relies on this.
    systems.Add(std::make_unique<AppInitializedSystem>(contexts_));
    systems.Add(std::make_unique<AppEventSystems>(contexts_));
    systems.Add(std::make_unique<AppCleanupSystems>(contexts_));
    Recorder& recorder = systems.Add(std::make_unique<Recorder>(contexts_, host_, snapshots));
    host_.CreateObject("AppController").AddComponent<FeatureDriver>(contexts_, systems);
    recorder.root = &host_.CreateObject("AppSceneRoot").AddComponent<AppSceneRoot>(false);

    host_.runFrames(4);
    PendingInitializations::Finish(contexts_.app(), &service);  // by a service answering after frame 4
    host_.runFrames(2);

    ASSERT_EQ(snapshots.size(), 6u);
    // The snapshot at index i belongs to frame i + 1, so snapshots[4] below is frame 5.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(snapshots[static_cast<std::size_t>(i)].frame, i + 1);
    }
    const float third = 1.0f / 3.0f;
    const float twoThirds = 2.0f / 3.0f;
    // Frames 1 and 2: the consent gate waits one frame after the first.
    EXPECT_FALSE(snapshots[1].consent);
    // The gate opens during frame 2, but after that frame's pass, so the preload first sees the
    // consent in frame 3.
    EXPECT_THAT(snapshots[1].progress, IsEmpty());
    // Frame 3: the loads start and their first progress is copied.
    EXPECT_TRUE(snapshots[2].consent);
    EXPECT_THAT(snapshots[2].progress, ElementsAre(FloatEq(0.0f), FloatEq(0.0f)));
    // Both loads advance by a third per frame: 0 in frame 3, 1/3 in frame 4, 2/3 in frame 5, and
    // done by frame 6.
    EXPECT_THAT(snapshots[3].progress, ElementsAre(FloatEq(third), FloatEq(third)));
    // Frame 5: the pass after the service finished.
    EXPECT_FALSE(snapshots[3].servicesInitialized);
    EXPECT_TRUE(snapshots[4].servicesInitialized);
    EXPECT_THAT(snapshots[4].progress, ElementsAre(FloatEq(twoThirds), FloatEq(twoThirds)));
    // The services are ready here but the scenes are not, so one flag alone must not initialize
    // the app.
    EXPECT_FALSE(snapshots[4].appInitialized);
    // Frame 6: both scenes loaded in the last frame; the app is initialized and its root hidden.
    EXPECT_FALSE(snapshots[4].scenesPreloaded);
    EXPECT_TRUE(snapshots[5].scenesPreloaded);
    EXPECT_EQ(snapshots[5].loadedScenes, 2);
    EXPECT_THAT(snapshots[5].progress, IsEmpty());
    EXPECT_TRUE(snapshots[5].appInitialized);
    EXPECT_TRUE(snapshots[4].rootActive);
    EXPECT_FALSE(snapshots[5].rootActive);
    EXPECT_EQ(contexts_.app().GetGroup(AppMatcher::Preloading()).count(), 0);

    // Once the game is ready, unused resources are unloaded.
    contexts_.app().isGameReady(true);
    host_.runFrames(1);
    EXPECT_EQ(host_.resources().unloadUnusedAssetsCalls(), 1);
}

// The first fields set the scene up: `age` is the stored answer, nullopt when there is none, and
// `popupExists` tells whether the popup can be loaded. `continues` and `popup` are the expected
// outcome; both false means that the app keeps waiting.
struct GateCase {
    const char* name;
    bool affected;
    std::optional<GdprStatus> age;
    bool popupExists;
    bool continues;
    bool popup;
};

class ConsentGateTest : public ReadinessTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(ConsentGateTest, DecidesOneFrameAfterTheFirst) {
    const GateCase& gate = GetParam();
    AppContext& app = contexts_.app();
    app.isUserAffectedByGdpr(gate.affected);
    if (gate.age) {
        app.SetGdprAge(*gate.age);
    }
    if (gate.popupExists) {
        // Only the popup's presence matters, so it is registered with an empty builder.
        host_.resources().Register(std::string(AppSceneRoot::ConsentPopup), [](engine::SceneObject&) {});
    }
    host_.CreateObject("AppSceneRoot").AddComponent<AppSceneRoot>(false);
    // The popup is requested by creating a game entity with an asset, so the size of this group is
    // the number of requests.
    ecs::Group<GameEntity>& requests = contexts_.game().GetGroup(GameMatcher::Asset());

    host_.runFrames(1);
    // After the first frame the gate has neither opened nor asked for the popup, whatever the
    // user's state.
    EXPECT_FALSE(app.isContinueWithGdprConsent());
    EXPECT_EQ(requests.count(), 0);

    host_.runFrames(1);
    EXPECT_EQ(app.isContinueWithGdprConsent(), gate.continues);
    ASSERT_EQ(requests.count(), gate.popup ? 1 : 0);
    if (gate.popup) {
        GameEntity* popup = requests.GetSingleEntity();
        EXPECT_EQ(popup->asset().Value, "GdprPopup");
        EXPECT_TRUE(popup->isModal());
        EXPECT_EQ(popup->modalCategory().Value, ModalCategory::Popup);
        EXPECT_FALSE(popup->isPooled());
        EXPECT_EQ(popup->parent().Value, contexts_.game().appCanvasEntity()->view().Value);
    }
    // Neither outcome occurs when the popup is needed but missing. That is the one case in which
    // the log must name it; in the others the line must be absent.
    const bool waits = !gate.continues && !gate.popup;
    bool logged = false;
    for (const std::string& line : log_->Lines()) {
        logged = logged || line.find("The consent popup \"GdprPopup\" is missing") != std::string::npos;
    }
    EXPECT_EQ(logged, waits);

    // The decision is made once: further frames must not request the popup again.
    host_.runFrames(3);
    EXPECT_EQ(requests.count(), gate.popup ? 1 : 0);
}

// For an affected user only OptIn opens the gate; OptOut, NotAffected and a missing answer all
// lead to the popup. For a user who is not affected the stored answer is ignored, even OptOut.
INSTANTIATE_TEST_SUITE_P(
    Users, ConsentGateTest,
    ::testing::Values(GateCase{"NotAffected", false, std::nullopt, true, true, false},
                      GateCase{"NotAffectedOptedOut", false, GdprStatus::OptOut, true, true, false},
                      GateCase{"AffectedOptIn", true, GdprStatus::OptIn, true, true, false},
                      GateCase{"AffectedOptOut", true, GdprStatus::OptOut, true, false, true},
                      GateCase{"AffectedAnsweredNotAffected", true, GdprStatus::NotAffected, true, false,
                               true},
                      GateCase{"AffectedWithoutAnswer", true, std::nullopt, true, false, true},
                      GateCase{"AffectedWithoutPopup", true, std::nullopt, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReadinessTest, ABuildIndexWithoutASceneIsSkippedAndTheOthersLoad) {
    // The range [1, 4) also covers build index 3, for which the fixture registers no scene. That
    // gap must not keep 1 and 2 from loading.
    SceneRange range(1, 4);
    contexts_.config().ReplaceSceneConfig(&range);
    PreloadScenesFromBuildSettingsSystem system(contexts_);
    contexts_.app().isContinueWithGdprConsent(true);
    system.Execute();
    std::vector<int> loading;
    for (AppEntity* load : contexts_.app().GetGroup(AppMatcher::Preloading()).GetEntities(buffer_)) {
        loading.push_back(load->sceneBuildIndex().Value);
    }
    // Sorted so that the check does not depend on the order in which the group returns its
    // entities.
    std::sort(loading.begin(), loading.end());
    EXPECT_EQ(loading, (std::vector<int>{1, 2}));
}

TEST_F(ReadinessTest, ThePreloadRunsOnce) {
    PreloadScenesFromBuildSettingsSystem system(contexts_);
    AppContext& app = contexts_.app();
    // Marked as done before the consent arrives, so the consent must start no load: no entity with
    // build index 1 or 2 may appear.
    app.areAllScenesPreloaded(true);
    app.isContinueWithGdprConsent(true);
    system.Execute();
    EXPECT_EQ(LoadOf(1), nullptr);
    EXPECT_EQ(LoadOf(2), nullptr);
}

TEST_F(ReadinessTest, ScenesArePreloadedWhenTheLastPreloadedOneHasLoaded) {
    AppContext& app = contexts_.app();
    AllScenesPreloadedSystem system(contexts_);
    std::vector<AppEntity*> loads;
    for (int i = 0; i < 3; ++i) {
        loads.push_back(app.CreateEntity());
        loads.back()->isPreloading(true);
    }
    // It gets a scene but was never marked as preloading, so its arrival must not count towards
    // the three.
    AppEntity* other = app.CreateEntity();  // a load that is no preload

    // Adding the component is what ends a load here; a null scene is enough for the system to
    // clear the preloading mark.
    loads[0]->AddScene(nullptr);
    other->AddScene(nullptr);
    system.Execute();
    EXPECT_FALSE(loads[0]->isPreloading());
    // Two of the three are still marked, so the flag stays unset. Once loads[1] and loads[2] get
    // their scenes too, none is left and the next pass sets it.
    EXPECT_FALSE(app.areAllScenesPreloaded());

    loads[1]->AddScene(nullptr);
    loads[2]->AddScene(nullptr);
    system.Execute();
    EXPECT_TRUE(app.areAllScenesPreloaded());
}

}  // namespace
}  // namespace tessera::testing

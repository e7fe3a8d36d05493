/*
 * Checks how scenes are registered, loaded, activated and unloaded. A load request returns an
 * operation at once; the builder runs later, when enough frames have passed or CompleteLoads is
 * called, and the built objects wake after it. The fixture's log receives both builder messages
 * and component callbacks, so most tests compare one ordered list. Others follow the active scene,
 * handles and failures through the same path.
 */
#include <stdexcept>

#include "tests/platform/engine/EngineFixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Registers two builders that the tests load by index: 1 makes a single object, 2 a root with a
// child. Registering does not run them, so the log stays empty until a load finishes.
class SceneTest : public EngineTest {
  public:
    SceneTest() {
        host.scenes().Register(1, "Menu", [this](Scene& scene) {
            log.push_back("build Menu");
            Record(scene.CreateObject("menu"), "menu");
        });
        host.scenes().Register(2, "Game", [this](Scene& scene) {
            log.push_back("build Game");
            SceneObject& root = scene.CreateObject("game");
            Record(root, "game");
            Record(host.CreateObject("child", &root.transform()), "child");
        });
    }
};

class LoadFramesTest : public SceneTest, public ::testing::WithParamInterface<int> {};

TEST_P(LoadFramesTest, ProgressAdvancesOncePerFrameAndTheBuilderRunsOnTheLast) {
    const int frames = GetParam();
    host.scenes().setLoadFrames(frames);
    const auto operation = host.scenes().LoadSceneAsync(1, LoadSceneMode::Additive);
    ASSERT_NE(operation, nullptr);
    EXPECT_EQ(operation->progress(), 0.0f);
    // With 3 frames, progress reads 1/3 and then 2/3 while the scene does not exist yet; the third
    // frame, run after the loop, builds it. With 1 frame this loop is skipped.
    for (int k = 1; k < frames; ++k) {
        host.runFrames(1);
        EXPECT_FLOAT_EQ(operation->progress(), static_cast<float>(k) / static_cast<float>(frames));
        EXPECT_FALSE(operation->isDone());
        EXPECT_EQ(host.scenes().GetSceneByBuildIndex(1), nullptr);
    }
    host.runFrames(1);
    EXPECT_TRUE(operation->isDone());
    EXPECT_EQ(operation->progress(), 1.0f);
    ASSERT_NE(host.scenes().GetSceneByBuildIndex(1), nullptr);
    EXPECT_EQ(host.scenes().GetSceneByBuildIndex(1)->name(), "Menu");
}

INSTANTIATE_TEST_SUITE_P(Frames, LoadFramesTest, ::testing::Values(1, 3, 5));

TEST_F(SceneTest, BuiltObjectsWakeAfterTheBuilderThenTheLoadCompletesAndTheyStartNextFrame) {
    host.scenes().setLoadFrames(1);
    host.scenes().LoadSceneAsync(2, LoadSceneMode::Additive)->OnCompleted([this](AsyncOperation&) {
        log.push_back("completed");
    });
    // The first frame builds, wakes and completes; the second runs Start on both objects before
    // either Update.
    host.runFrames(2);
    EXPECT_THAT(log, ElementsAre("build Game", "game.Awake", "game.OnEnable", "child.Awake", "child.OnEnable",
                                 "completed", "game.Start", "child.Start", "game.Update", "child.Update"));
}

TEST_F(SceneTest, AdditiveLoadsAddScenesAndKeepTheActiveOne) {
    Scene& start = host.scenes().activeScene();
    // The starting scene has no registered index. Register refuses -1, so no registered scene can
    // be mistaken for it.
    EXPECT_EQ(start.buildIndex(), -1);
    host.scenes().LoadSceneAsync(1, LoadSceneMode::Additive);
    host.scenes().LoadSceneAsync(2, LoadSceneMode::Additive);
    // Finishes both pending loads in one call, in the order they were requested, which gives them
    // positions 1 and 2 after the starting scene.
    host.scenes().CompleteLoads();

    EXPECT_EQ(host.scenes().sceneCount(), 3);
    EXPECT_EQ(&host.scenes().activeScene(), &start);
    EXPECT_EQ(host.scenes().GetSceneAt(1)->buildIndex(), 1);
    EXPECT_EQ(host.scenes().GetSceneAt(2)->buildIndex(), 2);
    EXPECT_EQ(host.scenes().GetSceneAt(3), nullptr);
    EXPECT_EQ(host.scenes().GetSceneByBuildIndex(2)->rootCount(), 1);

    Scene& game = *host.scenes().GetSceneByBuildIndex(2);
    EXPECT_TRUE(host.scenes().SetActiveScene(game));
    // New objects go into whichever scene is active at the time.
    EXPECT_EQ(&Create("new").scene(), &game);
}

TEST_F(SceneTest, SingleLoadReplacesEveryOtherSceneAndDestroysItsObjects) {
    host.scenes().LoadSceneAsync(1, LoadSceneMode::Additive);
    host.scenes().CompleteLoads();
    // The additive load left the starting scene active, so this object lands there and not in
    // Menu.
    Record(Create("old"), "old");
    // Drops the build and wake entries so that the expected list holds only what the single load
    // causes.
    log.clear();

    host.scenes().LoadSceneAsync(2, LoadSceneMode::Single);
    host.scenes().CompleteLoads();

    EXPECT_EQ(host.scenes().sceneCount(), 1);
    EXPECT_EQ(host.scenes().activeScene().buildIndex(), 2);
    // The old scenes are torn down in their order before the new builder runs, so a builder never
    // sees objects of the scenes it replaces.
    EXPECT_THAT(
        log, ElementsAre("old.OnDisable", "old.OnDestroy", "menu.OnDisable", "menu.OnDestroy", "build Game",
                         "game.Awake", "game.OnEnable", "child.Awake", "child.OnEnable"));
}

TEST_F(SceneTest, ObjectMadeInAnUnloadingSceneGoesWithItWithoutFurtherCallbacks) {
    // Creates an object while its scene is already being unloaded. It still wakes at once, but the
    // scene then disappears without calling its OnDisable or OnDestroy.
    Record(Create("old"), "old", {{"OnDestroy", [this](Recorder& r) {
                                       Record(r.sceneObject().scene().CreateObject("late"), "late");
                                   }}});
    host.scenes().LoadSceneAsync(1, LoadSceneMode::Single);
    host.scenes().CompleteLoads();
    // A further frame shows that the late object is really gone: only menu starts and updates.
    host.runFrames(1);

    EXPECT_THAT(log, ElementsAre("old.Awake", "old.OnEnable", "old.OnDisable", "old.OnDestroy", "late.Awake",
                                 "late.OnEnable", "build Menu", "menu.Awake", "menu.OnEnable", "menu.Start",
                                 "menu.Update"));
}

TEST_F(SceneTest, AHandleNamesItsSceneUntilItIsUnloadedAndIsNeverReused) {
    const SceneHandle start = host.scenes().activeScene().handle();
    host.scenes().LoadSceneAsync(1, LoadSceneMode::Additive);
    host.scenes().CompleteLoads();
    const SceneHandle menu = host.scenes().GetSceneByBuildIndex(1)->handle();
    EXPECT_NE(menu, start);
    EXPECT_EQ(host.scenes().GetSceneByHandle(start), &host.scenes().activeScene());
    EXPECT_EQ(host.scenes().GetSceneByHandle(menu)->name(), "Menu");
    // A default-constructed handle matches no scene.
    EXPECT_EQ(host.scenes().GetSceneByHandle(SceneHandle()), nullptr);

    host.scenes().LoadSceneAsync(1, LoadSceneMode::Single);
    host.scenes().CompleteLoads();
    EXPECT_EQ(host.scenes().GetSceneByHandle(start), nullptr);
    EXPECT_EQ(host.scenes().GetSceneByHandle(menu), nullptr);
    const SceneHandle reloaded = host.scenes().activeScene().handle();
    // The same build index loaded again gets a new handle, so a handle kept from the first load
    // cannot silently refer to the second.
    EXPECT_NE(reloaded, menu);
    EXPECT_EQ(host.scenes().GetSceneByHandle(reloaded), &host.scenes().activeScene());
}

TEST_F(SceneTest, SingleLoadKeepsTheNewSceneActiveWhenADestroyedObjectPicksAnother) {
    Scene& start = host.scenes().activeScene();
    // The callback activates the very scene that is being unloaded. The call succeeds, yet the
    // finished load must still leave Menu active.
    Record(Create("old"), "old",
           {{"OnDestroy", [this, &start](Recorder&) { EXPECT_TRUE(host.scenes().SetActiveScene(start)); }}});
    // Leaving out the mode replaces the loaded scenes, as the count of 1 below shows.
    ASSERT_NE(host.scenes().LoadSceneAsync(1), nullptr);
    host.scenes().CompleteLoads();
    ASSERT_EQ(host.scenes().sceneCount(), 1);
    EXPECT_EQ(&host.scenes().activeScene(), host.scenes().GetSceneAt(0));
    EXPECT_EQ(host.scenes().activeScene().name(), "Menu");
    EXPECT_EQ(&Create("later").scene(), host.scenes().GetSceneAt(0));
}

TEST_F(SceneTest, HeldLoadsWaitUntilCompletedByHand) {
    // Holding stops frames from advancing a load, but CompleteLoads still finishes it.
    host.scenes().setLoadsHeld(true);
    const auto operation = host.scenes().LoadSceneAsync(1, LoadSceneMode::Additive);
    host.runFrames(10);
    EXPECT_EQ(operation->progress(), 0.0f);
    EXPECT_THAT(log, IsEmpty());
    host.scenes().CompleteLoads();
    EXPECT_TRUE(operation->isDone());
    EXPECT_THAT(log, ElementsAre("build Menu", "menu.Awake", "menu.OnEnable"));
}

TEST_F(SceneTest, MissingBuildIndexIsAnErrorResult) {
    // An unknown index gives null and a logged error, whereas registering a negative index throws.
    EXPECT_EQ(host.scenes().LoadSceneAsync(7), nullptr);
    host.runFrames(5);
    EXPECT_EQ(host.scenes().sceneCount(), 1);
    EXPECT_THAT(Errors(),
                ElementsAre("Scene with build index 7 cannot be loaded: no scene is registered under it"));
    EXPECT_THROW(host.scenes().Register(-1, "Bad", [](Scene&) {}), std::invalid_argument);
}

TEST_F(SceneTest, FailingBuilderIsLoggedAndTheLoadStillCompletes) {
    host.scenes().Register(3, "Broken", [this](Scene& scene) {
        Record(scene.CreateObject("partial"), "partial");
        // What was built before the throw stays and wakes, unlike a failing prefab factory, whose
        // objects are all discarded.
        throw std::runtime_error("corrupt");
    });
    const auto operation = host.scenes().LoadSceneAsync(3, LoadSceneMode::Additive);
    host.scenes().CompleteLoads();
    EXPECT_TRUE(operation->isDone());
    EXPECT_THAT(log, ElementsAre("partial.Awake", "partial.OnEnable"));
    EXPECT_THAT(Errors(), ElementsAre("Exception in scene builder 'Broken': corrupt"));
}

TEST_F(SceneTest, LoadStartedByACompletingLoadBeginsNextFrame) {
    host.scenes().setLoadFrames(1);
    std::shared_ptr<AsyncOperation> second;
    host.scenes().LoadSceneAsync(1, LoadSceneMode::Additive)->OnCompleted([&](AsyncOperation&) {
        second = host.scenes().LoadSceneAsync(2, LoadSceneMode::Additive);
        host.scenes().CompleteLoads();  // no reentry from a completion callback
    });
    // This frame finishes the first load, whose callback requests the second. The nested
    // CompleteLoads has no effect, so the second load needs the next frame although it takes only
    // one.
    host.runFrames(1);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->isDone());
    host.runFrames(1);
    EXPECT_TRUE(second->isDone());
}

}  // namespace
}  // namespace engine::testing

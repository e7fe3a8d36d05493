// The game's system list inside the root list, in the order the system fixes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/config/ConfigLoader.h"
#include "app/scenes/AppSceneRoot.h"
#include "app/services/prefs/PlayerPrefs.h"
#include "app/startup/AppControllerBehaviour.h"
#include "ecs/Contexts.h"
#include "game/controller/GameScene.h"
#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "tests/app/startup/FreshProcess.h"
#include "ui/screens/ScreenResources.h"

namespace tessera {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using testing::RunInFreshProcess;

// The order is part of the expectation. HighScoreUserDataSystem runs first and HighScoreSystem
// near the end, so a new high score is saved one pass after it is set.
const std::vector<std::string> kGameSystems = {
    "HighScoreUserDataSystem", "StartRoundSystem", "LevelFeature",   "CurrencyFeature",       "InputFeature",
    "DestructibleFeature",     "HandFeature",      "PowerIndicatorFeature", "StageFeature", "UpgradeFeature",
    "HighScoreSystem",         "GameStateEventSystems", "GameStateCleanupSystems",
};

// Gives the names of the direct members in the order they run. A nested list appears under its own
// name and is not opened.
std::vector<std::string> MemberNames(const ecs::Systems& systems) {
    std::vector<std::string> names;
    for (const ecs::ISystem* member : systems.members()) {
        names.push_back(ecs::SystemName(*member));
    }
    return names;
}

// Starts the app with its real configuration until the game has put its systems into the root
// list, then reads the two barriers by name.
TEST(GameSystemsOrderTest, TheViewBarrierHoldsTheGameSystemsWithEveryMemberInOrder) {
    RunInFreshProcess([] {
        ::setenv("TESSERA_COUNTRY", "JP", 1);
        engine::ManualClock clock;
        engine::Host host(clock);
        host.console().setCapturing(true);
        PlayerPrefs::Install(std::make_unique<prefs::MemoryPreferenceStore>());
        const Configs configs = LoadConfigs(ResourceDirectory(), host.console(), ServiceSecrets{},
                                            [](std::int32_t) { return true; });
        // Done before the app controller is created, because the app needs the game scene to start
        // the game.
        RegisterGameScene(host, configs.scene->StartIndex());
        ScreenResources::Register(host.resources());
        host.CreateObject("AppSceneRoot").AddComponent<AppSceneRoot>(false);
        host.CreateObject("AppController")
            .AddComponent<AppControllerBehaviour>(AppControllerBehaviour::WithConfigs(configs));
        AppContext& app = Contexts::sharedInstance().app();
        ASSERT_TRUE(host.runUntil([&app] { return app.isGameInitialized(); }, 60));

        const ecs::Systems& viewBarrier = *app.appSystemsViewBarrier().Value;
        // Asserted, because the next check takes member 0. An empty barrier would otherwise be
        // read out of range.
        ASSERT_THAT(MemberNames(viewBarrier), ElementsAre("GameSystems"));
        // The cast is to a reference, so a member that is no list of systems throws std::bad_cast
        // instead of giving a null pointer.
        EXPECT_THAT(MemberNames(dynamic_cast<const ecs::Systems&>(*viewBarrier.members()[0])),
                    ElementsAreArray(kGameSystems));
        // This list must hold nothing else, so a system added to the wrong barrier shows up here.
        EXPECT_THAT(MemberNames(*app.appSystemsAfterEventsBarrier().Value), ElementsAre("GameAfterEventsSystems"));
    });
}

}  // namespace
}  // namespace tessera

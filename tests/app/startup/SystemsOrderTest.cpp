// The root system list and the application root's construction, in the order the system fixes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/config/ConfigLoader.h"
#include "app/services/prefs/PlayerPrefs.h"
#include "app/startup/AppControllerBehaviour.h"
#include "ecs/Contexts.h"
#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "tests/app/startup/FreshProcess.h"

namespace tessera {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using testing::RunInFreshProcess;

// Matched by position and by length, so a system added to, removed from or moved within the root
// list needs the same change here. A nested group such as LocalizationSystems counts as one entry.
const std::vector<std::string> kAppSystems = {
    "InitializeGameControllerSystem",
    "LoggingSystem",
    "LocalizationSystems",
    "ThemeUserDataSystem",
    "AppRatingUserDataSystem",
    "AdsFeature",
    "VibrationUserDataSystem",
    "GoBackSystem",
    "GdprFeature",
    "AsyncLoadingSystem",
    "InitAdjustSystem",
    "InitEngineAnalyticsSystem",
    "InitFacebookSystem",
    "InitFirebaseSystem",
    "InitFirebaseDynamicLinksSystem",
    "InitFirebaseMessagingSystem",
    "TrackingSystem",
    "QueueOnMainThreadSystem",
    "AllServicesInitializedSystem",
    "AddAdjustSessionCallbackParameterSystem",
    "ReachabilitySystem",
    "SessionFeature",
    "SceneFeature",
    "AppInitializedSystem",
    "SafeAreaSystem",
    "ViewBarrier",
    "ModalSystems",
    "AddViewFromResourcesSystem",
    "DynamicLinkSystems",
    "NotificationSystems",
    "AppEventSystems",
    "ConfigEventSystems",
    "GameEventSystems",
    "AudioEventSystems",
    "AudioSystems",
    "TapticFeedbackSystem",
    "AppCleanupSystems",
    "GameCleanupSystems",
    "AudioCleanupSystems",
    "InputCleanupSystems",
    "AfterEventsBarrier",
};

// Reads direct members only: a nested group gives its own name and not those of its children, so
// the test calls this again on a group found by Member.
std::vector<std::string> MemberNames(const ecs::Systems& systems) {
    std::vector<std::string> names;
    for (const ecs::ISystem* member : systems.members()) {
        names.push_back(ecs::SystemName(*member));
    }
    return names;
}

// Returns the first direct member of that name as a reference to the member itself and not a copy,
// which lets the test compare its address. An unknown name throws.
const ecs::Systems& Member(const ecs::Systems& systems, const std::string& name) {
    for (const ecs::ISystem* member : systems.members()) {
        if (ecs::SystemName(*member) == name) {
            // The reference cast throws std::bad_cast when the named member is a plain system, so
            // such a name cannot pass for an empty group.
            return dynamic_cast<const ecs::Systems&>(*member);
        }
    }
    throw std::out_of_range("no member " + name);
}

// What each App entity held right after the application root was built, in creation order.
std::vector<std::string> AppEntitiesInCreationOrder(AppContext& app) {
    std::vector<AppEntity*> entities;
    app.GetEntities(entities);
    // Puts the entities in creation order explicitly instead of relying on the order in which
    // GetEntities fills the vector.
    std::sort(entities.begin(), entities.end(),
              [](const AppEntity* a, const AppEntity* b) { return a->creationIndex() < b->creationIndex(); });
    std::vector<std::string> described;
    for (const ecs::Entity* entity : entities) {
        std::string components;
        // Walks the slots by index, so the description does not depend on the order in which
        // components were added: A in slot 2 and B in slot 5 read "A+B". An entity without
        // components gives an empty string.
        for (int i = 0; i < entity->totalComponents(); ++i) {
            if (entity->HasComponent(i)) {
                components += (components.empty() ? "" : "+") + entity->contextInfo().componentNames[i];
            }
        }
        described.push_back(components);
    }
    return described;
}

// The app's start-up object on a manual clock with the shipped configuration, for a user in the
// United States; made inside a scenario's own process.
struct LaunchedApp {
    // The member initialisers run before this body, so the configuration is already loaded when
    // the country is set and capturing starts.
    LaunchedApp() {
        ::setenv("TESSERA_COUNTRY", "US", 1);
        host.console().setCapturing(true);
        // Ownership of the store moves to PlayerPrefs, and this happens before the behaviour is
        // added so that start-up already finds it.
        PlayerPrefs::Install(std::make_unique<prefs::MemoryPreferenceStore>());
        behaviour = &host.CreateObject("AppController")
                         .AddComponent<AppControllerBehaviour>(AppControllerBehaviour::WithConfigs(configs));
    }

    // Dereferences the controller without a check, so a test has to know that it exists first.
    const AppSystems& appSystems() const { return behaviour->appController()->appSystems(); }

    // The order of these members matters: the host is built on the clock and LoadConfigs writes to
    // the host's console, so each must be constructed before the next.
    engine::ManualClock clock;
    engine::Host host{clock};
    Configs configs =
        LoadConfigs(ResourceDirectory(), host.console(), ServiceSecrets{}, [](std::int32_t) { return true; });
    AppControllerBehaviour* behaviour = nullptr;
};

TEST(SystemsOrderTest, TheRootListHoldsEveryMemberInOrder) {
    // Contexts::sharedInstance() is shared by the whole process, so a scenario in its own process
    // does not count entities left by another one.
    RunInFreshProcess([] {
        LaunchedApp app;
        ASSERT_NE(app.behaviour->appController(), nullptr);
        EXPECT_THAT(MemberNames(app.appSystems()), ElementsAreArray(kAppSystems));
        EXPECT_THAT(MemberNames(Member(app.appSystems(), "LocalizationSystems")),
                    ElementsAre("LanguageUserDataSystem", "UpdateLocalizationSystem"));
        EXPECT_THAT(MemberNames(Member(app.appSystems(), "AdsFeature")),
                    ElementsAre("AdsDisabledUserDataSystem", "InterstitialsSeenUserDataSystem"));
        EXPECT_THAT(MemberNames(Member(app.appSystems(), "GdprFeature")),
                    ElementsAre("GdprMigration0390System", "GdprAdvertisingUserDataSystem",
                                "GdprAnalyticsUserDataSystem", "GdprAgeUserDataSystem"));
        // The barriers stay empty until the game joins them.
        EXPECT_TRUE(Member(app.appSystems(), "ViewBarrier").members().empty());
        EXPECT_TRUE(Member(app.appSystems(), "AfterEventsBarrier").members().empty());
        // Compares addresses: the component must hold the very group that stands in the root list,
        // or systems added through it would not run at that place.
        EXPECT_EQ(Contexts::sharedInstance().app().appSystemsViewBarrier().Value,
                  &Member(app.appSystems(), "ViewBarrier"));
    });
}

// The constructor's steps leave their App entities in the order they ran: the themes, the main
// camera, the consent and attribution flags, reachability, the advert service, then the systems.
TEST(SystemsOrderTest, TheApplicationRootIsBuiltStepByStep) {
    RunInFreshProcess([] {
        LaunchedApp app;
        // The number of themes comes from the loaded configuration. With two themes the expected
        // start reads Theme, Theme, MainCamera, UserAffectedByCcpa, Reachability.
        const auto themes = app.configs.themes->Themes().size();
        std::vector<std::string> expected(themes, "Theme");
        for (const char* next : {"MainCamera", "UserAffectedByCcpa", "Reachability"}) {
            expected.push_back(next);
        }
        const auto entities = AppEntitiesInCreationOrder(Contexts::sharedInstance().app());
        // Guards the iterator arithmetic below, which would run past the end of a shorter list.
        ASSERT_GE(entities.size(), expected.size());
        EXPECT_THAT(std::vector(entities.begin(), entities.begin() + static_cast<long>(expected.size())),
                    ElementsAreArray(expected))
            << ::testing::PrintToString(entities);
        // Entities between the checked start and this last one are left open, so further
        // construction steps may add their own there.
        EXPECT_EQ(entities.back(), "AppSystemsAfterEventsBarrier") << ::testing::PrintToString(entities);
    });
}

}  // namespace
}  // namespace tessera

/*
 * Sends links through the dynamic-link systems and checks which of them start a level. Each case
 * saves a progress, builds the level feature and the link systems over the same contexts, and puts
 * one parsed link into the app context. The first pass processes and tracks the link, and the
 * second carries out the level request it may have made. The test then compares the counters, the
 * saved preferences and whether the link is still there.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/services/prefs/PlayerPrefs.h"
#include "app/views/AssetCache.h"
#include "ecs/Contexts.h"
#include "ecs/Feature.h"
#include "ecs/events/game/GameCleanupSystems.h"
#include "game/levels/LevelFeature.h"
#include "game/levels/LevelService.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/sdk/Uri.h"
#include "services/links/LinkSystems.h"
#include "tests/game/FreshSharedContexts.h"
#include "tests/game/GameTestConfigs.h"
#include "tests/services/tracking/MockTracker.h"

namespace tessera {
namespace {

using ::testing::Invoke;
using ::testing::NiceMock;

struct LinkCase {
    const char* name;
    const char* query;
    const char* trackedId;
    bool consumed;
    std::optional<std::int32_t> started;  // the level number started, if any
    // Cases that leave this out start from no progress, so the rule against going back cannot
    // affect them.
    std::int32_t savedLevel = 0;          // completed and highest level before the link
};

// GoogleTest finds this overload by the argument's type and names the case in a failure instead of
// dumping its bytes.
void PrintTo(const LinkCase& c, std::ostream* out) { *out << c.name; }

// The dynamic-link group with the level feature's processor (N = 10), as the game builds them.
class LevelDynamicLinkProcessorTest : public ::testing::TestWithParam<LinkCase> {
  protected:
    LevelDynamicLinkProcessorTest() {
        Assets::Reset();
        PlayerPrefs::Install(std::make_unique<prefs::MemoryPreferenceStore>());
        host_.resources().Register("StackableA", [](engine::SceneObject& root) {
            root.AddComponent<engine::BoxCollider>().setSize({1.0f, 1.0f, 1.0f});
        });
        host_.resources().Register("StackableB", [](engine::SceneObject& root) {
            root.AddComponent<engine::BoxCollider>().setSize({1.0f, 1.0f, 1.0f});
        });
        contexts_.config().SetGameConfig(&configs_);
        contexts_.config().SetLevelConfig(&configs_);
        contexts_.config().SetViewConfig(&configs_);
        std::vector<std::unique_ptr<ITracker>> trackers;
        trackers.push_back(std::make_unique<NiceMock<testing::MockTracker>>());
        // Taken while the vector still holds the mock. Moving the vector into the service moves
        // the owning pointer, not the mock, so this one stays valid as long as tracking_ lives.
        tracker_ = static_cast<NiceMock<testing::MockTracker>*>(trackers.front().get());
        tracking_ =
            std::make_unique<TrackingService>(contexts_, std::move(trackers), [] { return std::string(); });
        tracking_->SetGdprConsent(true);
    }
    ~LevelDynamicLinkProcessorTest() override { Assets::Reset(); }

    void Start(std::int32_t savedLevel) {
        // Both counters are written before Initialize, as the feature loads them from there.
        PlayerPrefs::SetInt("Game.CompletedLevels", savedLevel);
        PlayerPrefs::SetInt("Game.HighestLevel", savedLevel);
        auto links = std::make_unique<DynamicLinkSystems>(contexts_, *tracking_);
        // Set before LevelFeature is built, so that the feature can find the systems its processor
        // belongs to. The raw pointer stays good after the move below because systems_ keeps the
        // object.
        contexts_.app().SetDynamicLinkSystems(links.get());
        systems_.Add(std::make_unique<LevelFeature>(
            contexts_, InterstitialBlocking{[](const void*) {}, [](const void*) {}}));
        // Added after the level feature, so a request made by a link waits for the level systems'
        // turn in the next pass.
        systems_.Add(std::move(links));
        systems_.Add(std::make_unique<GameCleanupSystems>(contexts_));
        systems_.Initialize();
        // Takes the request for the saved level, so that a later one can come only from the link.
        Pass();
    }

    void Pass() {
        systems_.Execute();
        systems_.Cleanup();
    }

    testing::FreshSharedContexts fresh_;
    Contexts& contexts_ = fresh_.contexts;
    testing::LevelTestConfigs configs_;
    engine::ManualClock clock_;
    engine::Host host_{clock_};
    std::unique_ptr<TrackingService> tracking_;
    NiceMock<testing::MockTracker>* tracker_ = nullptr;
    Feature systems_;
};

TEST_P(LevelDynamicLinkProcessorTest, StartsOnlyLevelsInRangeThatKeepTheProgress) {
    const LinkCase& c = GetParam();
    Start(c.savedLevel);
    const std::string url = std::string("https://tessera.page.link/open?") + c.query;
    // Checked at the moment of tracking: even a link that ends up consumed has to be present then,
    // so removal comes after tracking.
    EXPECT_CALL(*tracker_, TrackDeeplinkOpen(c.trackedId)).WillOnce(Invoke([this](const std::string&) {
        EXPECT_TRUE(contexts_.app().hasDynamicLink()) << "tracked after the processor";
    }));
    contexts_.app().ReplaceDynamicLink(std::make_shared<const sdk::Uri>(*sdk::Uri::Parse(url)));
    Pass();
    Pass();  // the request, if any, is taken and the counters saved

    EXPECT_EQ(contexts_.app().hasDynamicLink(), !c.consumed);
    // Without a started level the counters must stay at the saved progress. LevelAndId expects 12,
    // BelowTheProgress stays at 6.
    const std::int32_t expected = c.started.value_or(c.savedLevel);
    EXPECT_EQ(LevelService::CompletedLevels(), expected);
    EXPECT_EQ(PlayerPrefs::GetInt("Game.CompletedLevels", -1), expected);
    EXPECT_GE(LevelService::HighestLevel(), std::min(c.savedLevel, 9));
}

INSTANTIATE_TEST_SUITE_P(
    Links, LevelDynamicLinkProcessorTest,
    ::testing::Values(LinkCase{"LevelAndId", "level=12&id=abc", "abc", true, 12},
                      LinkCase{"SpacesAroundTheNumber", "level=%207%20", "", true, 7},
                      LinkCase{"NotANumber", "level=x", "", true, std::nullopt},
                      LinkCase{"MinusOne", "level=-1", "", true, std::nullopt},
                      LinkCase{"Negative", "level=-3", "", true, std::nullopt},
                      LinkCase{"IntMax", "level=2147483647", "", true, std::nullopt},
                      LinkCase{"BeyondInt", "level=2147483648", "", true, std::nullopt},
                      LinkCase{"AboveTheLevelLimit", "level=1000001", "", true, std::nullopt},
                      LinkCase{"RepeatedKey", "level=3&id=a&level=4", "", false, std::nullopt},
                      LinkCase{"NoLevel", "id=abc", "abc", false, std::nullopt},
                      LinkCase{"TwoEqualSigns", "level=3=4", "", false, std::nullopt},
                      LinkCase{"BelowTheProgress", "level=4", "", true, std::nullopt, 6},
                      LinkCase{"AtTheProgress", "level=6", "", true, 6, 6}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessera

/*
 * Starts the game headlessly with one ad back end after another written into its service
 * configuration, and checks that a rewarded video plays to its reward with each. The ad SDK's call
 * log then tells whether the back end went through the SDK or did without it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/config/AssetValue.h"
#include "app/config/ScriptableServiceConfig.h"
#include "ecs/Contexts.h"
#include "platform/sdk/AdMediationSdk.h"
#include "services/ads/AdService.h"
#include "tests/app/startup/FreshProcess.h"
#include "tests/services/HeadlessGame.h"

namespace tessera::testing {
namespace {

struct BackEndCase {
    const char* backEnd;
    bool usesTheAdSdk;
};

class AdBackEndTest : public ::testing::TestWithParam<BackEndCase> {};

TEST_P(AdBackEndTest, TheConfiguredBackEndShowsARewardedVideoToTheEnd) {
    const BackEndCase backEnd = GetParam();
    // The contexts, the ad service instance and the SDK log are shared by the whole process. A
    // process of its own keeps one case's calls out of the other's count.
    RunInFreshProcess([backEnd] {
        HeadlessGame game;
        nlohmann::json json;
        std::ifstream(ResourceDirectory() / "config" / "ServiceConfig.json") >> json;
        json["AdBackEnd"] = backEnd.backEnd;
        // Replaced before Launch, which hands the configuration to the start-up object.
        game.configs.service = std::make_unique<ScriptableServiceConfig>(AssetValue(json), ServiceSecrets{});
        game.Launch();
        AppContext& app = Contexts::sharedInstance().app();
        ASSERT_TRUE(game.host.runUntil([&] { return app.isAppInitialized(); }, 600));
        // Initialization does not imply a loaded video, so this is waited for separately.
        ASSERT_TRUE(game.host.runUntil([&] { return app.isRewardedVideoAvailable(); }, 600));

        std::optional<bool> rewarded;
        AdService::Instance->ShowRewardedVideo(
            "boost", [&](bool result) { rewarded = result; }, [] { FAIL(); });
        ASSERT_TRUE(game.host.runUntil([&] { return rewarded.has_value(); }, 600));

        EXPECT_EQ(rewarded, true);
        // Both back ends grant the reward, so this count is what tells them apart.
        EXPECT_EQ(sdk::AdMediationSdk::Shared().log().Named("ShowRewardedAd").size(),
                  backEnd.usesTheAdSdk ? 1u : 0u);
    });
}

INSTANTIATE_TEST_SUITE_P(BackEnds, AdBackEndTest,
                         ::testing::Values(BackEndCase{"Max", true}, BackEndCase{"Debug", false}),
                         [](const auto& info) { return std::string(info.param.backEnd); });

}  // namespace
}  // namespace tessera::testing

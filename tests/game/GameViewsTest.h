#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/services/localization/Localization.h"
#include "app/services/mainthread/QueueOnMainThreadSystem.h"
#include "app/services/random/RandomService.h"
#include "game/hud/GameUiResources.h"
#include "game/hud/GameUiView.h"
#include "game/popups/LevelPopupResources.h"
#include "services/ads/AdService.h"
#include "services/tracking/TrackingService.h"
#include "tests/game/GameTestConfigs.h"
#include "tests/services/ads/FakeAdProvider.h"
#include "tests/services/tracking/MockTracker.h"
#include "tests/ui/screens/ScreensTest.h"

namespace tessera::testing {

// The texts the game's views read.
constexpr std::string_view kGameTexts =
    "LevelComplete.Title=Great!\n"
    "LevelFail.Title=So close!\n"
    "Currency.Multiplier=x${multiplier}\n"
    "LevelFail.ExtraStage.Button.Label=+${amount} strike\n"
    "GameMenu.Level=Level ${level}\n";

// The screens' systems with the game's views registered, the main-thread queue, an initialized
// advert service over a fake back end, the tracking service over a mock tracker (consent given),
// the game's texts and the level counters of a game at `CompletedLevels` levels.
class GameViewsTest : public ScreensTest {
  protected:
    GameViewsTest() {
        Contexts& contexts = Contexts::sharedInstance();
        RandomService::View = std::make_unique<RandomService>(7);
        config().SetGameConfig(&configs);
        texts = std::make_shared<Localization>(kGameTexts, std::nullopt);
        app().SetLocalization(texts);
        LevelPopupResources::Register(host.resources());
        host.resources().Register(std::string(GameUiView::ResourceName), GameUiResources::Build);
        host.resources().Register(std::string(AdService::NoAdsPopup), [](engine::SceneObject& root) {
            root.AddComponent<ui::RectTransform>();
            root.AddComponent<ModalUiPopup>();
        });
        systems.Add(std::make_unique<QueueOnMainThreadSystem>(contexts, std::this_thread::get_id()));

        auto provider = std::make_unique<FakeAdProvider>();
        ads = provider.get();
        AdService::Instance = std::make_unique<AdService>(contexts, std::move(provider));
        auto tracker = std::make_unique<::testing::NiceMock<MockTracker>>();
        this->tracker = tracker.get();
        std::vector<std::unique_ptr<ITracker>> trackers;
        trackers.push_back(std::move(tracker));
        TrackingService::Instance =
            std::make_unique<TrackingService>(contexts, std::move(trackers), [] { return std::string(); });
        TrackingService::Instance->SetGdprConsent(true);

        SetLevels(0);
        game().SetMaxStage(2);
        game().SetStage(0);
        game().SetCurrencyForLevel(1100);
        app().isAppInitialized(true);
    }
    ~GameViewsTest() override {
        TrackingService::Instance.reset();
        AdService::Instance.reset();
        RandomService::View.reset();
    }

    // A game that has completed `completed` levels and plays the next of many.
    static void SetLevels(std::int32_t completed) {
        GameContext& game = ScreensTest::game();
        if (game.hasCompletedLevels()) {
            game.ReplaceCompletedLevels(completed);
            game.ReplaceHighestLevel(completed);
            game.ReplaceCurrentLevel(completed);
            return;
        }
        game.SetLevelCount(100);
        game.SetCompletedLevels(completed);
        game.SetHighestLevel(completed);
        game.SetCurrentLevel(completed);
    }

    // The level starts requested so far (nothing takes them here).
    static int LevelStarts() { return game().GetGroup(GameMatcher::StartLevel()).count(); }

    // The coins requested so far, and the requests that fly.
    struct Payments {
        std::vector<std::int32_t> amounts;
        int flights = 0;
    };
    static Payments Paid() {
        std::vector<GameEntity*> requests;
        game()
            .GetGroup(GameMatcher::AllOf({GameMatcher::CurrencyCollected(), GameMatcher::CurrencyAmount()}))
            .GetEntities(requests);
        Payments paid;
        for (GameEntity* request : requests) {
            paid.amounts.push_back(request->currencyAmount().Value);
            paid.flights += request->hasCurrencySourceScreen() ? 1 : 0;
        }
        return paid;
    }

    LevelTestConfigs configs;
    std::shared_ptr<Localization> texts;
    FakeAdProvider* ads = nullptr;
    MockTracker* tracker = nullptr;
};

}  // namespace tessera::testing

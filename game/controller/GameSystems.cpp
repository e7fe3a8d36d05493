/*
 * Assembles the game's systems into one feature whose Add order is the order in which they run.
 * Small helpers fetch the process-wide services that some features need and throw std::logic_error
 * if one is absent, so a wrong start-up order shows during construction and not in the middle of a
 * pass. The systems share state through the contexts and not through calls, so moving a line
 * changes which pass sees a value.
 */
#include "game/controller/GameSystems.h"

#include <memory>
#include <stdexcept>

#include "ecs/events/gamestate/GameStateCleanupSystems.h"
#include "ecs/events/gamestate/GameStateEventSystems.h"
#include "game/controller/RoundSystems.h"
#include "game/currency/CurrencyFeature.h"
#include "game/hand/HandFeature.h"
#include "game/input/InputFeature.h"
#include "game/levels/LevelFeature.h"
#include "game/power/PowerIndicatorFeature.h"
#include "game/stages/LevelOutcomeSystems.h"
#include "game/stages/StageFeature.h"
#include "game/upgrades/UpgradeFeature.h"
#include "platform/engine/Host.h"
#include "services/ads/AdService.h"
#include "services/tracking/TrackingService.h"

namespace tessera {
namespace {

InterstitialBlocking AdServiceBlocking() {
    if (!AdService::Instance) {
        throw std::logic_error("GameSystems: the advert service does not exist");
    }
    AdService& ads = *AdService::Instance;
    // Both callbacks keep a reference to the service object itself, so it has to outlive the level
    // feature that holds them.
    return {[&ads](const void* blocker) { ads.Block(blocker); },
            [&ads](const void* blocker) { ads.Unblock(blocker); }};
}

TrackingService& Tracking() {
    if (!TrackingService::Instance) {
        throw std::logic_error("GameSystems: the tracking service does not exist");
    }
    return *TrackingService::Instance;
}

const engine::Input& HostInput() {
    if (engine::Host::current() == nullptr) {
        throw std::logic_error("GameSystems: there is no engine host to read the keys from");
    }
    return engine::Host::current()->input();
}

// The level feature ends with the consequences of the level's outcome.
std::unique_ptr<LevelFeature> Levels(Contexts& contexts) {
    auto levels = std::make_unique<LevelFeature>(contexts, AdServiceBlocking());
    levels->Add(std::make_unique<LevelFailedSystem>(contexts, Tracking()));
    levels->Add(std::make_unique<LevelCompleteSystem>(contexts, Tracking()));
    return levels;
}

}  // namespace

GameSystems::GameSystems(Contexts& contexts) : Feature("GameSystems") {
    Add(std::make_unique<HighScoreUserDataSystem>(contexts));
    Add(std::make_unique<StartRoundSystem>(contexts));
    Add(Levels(contexts));
    Add(std::make_unique<CurrencyFeature>(contexts));
    Add(std::make_unique<InputFeature>(contexts));
    Add(std::make_unique<HandFeature>(contexts, HostInput()));
    Add(std::make_unique<PowerIndicatorFeature>(contexts));
    Add(std::make_unique<StageFeature>(contexts));
    Add(std::make_unique<UpgradeFeature>(contexts));
    // Runs behind the features, so it compares the score they leave in this pass.
    // HighScoreUserDataSystem has had its turn by then, so a record raised here is saved in the
    // next pass.
    Add(std::make_unique<HighScoreSystem>(contexts));
    // Placed after the systems that change GameState, with the cleanup last so that the events run
    // first.
    Add(std::make_unique<GameStateEventSystems>(contexts));
    Add(std::make_unique<GameStateCleanupSystems>(contexts));
}

}  // namespace tessera

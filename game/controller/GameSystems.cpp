#include "game/controller/GameSystems.h"

#include <memory>
#include <stdexcept>

#include "ecs/events/gamestate/GameStateCleanupSystems.h"
#include "ecs/events/gamestate/GameStateEventSystems.h"
#include "game/controller/RoundSystems.h"
#include "game/destructible/DestructibleFeature.h"
#include "game/input/InputFeature.h"
#include "game/levels/LevelFeature.h"
#include "game/power/PowerIndicatorFeature.h"
#include "services/ads/AdService.h"

namespace tessera {
namespace {

InterstitialBlocking AdServiceBlocking() {
    if (!AdService::Instance) {
        throw std::logic_error("GameSystems: the advert service does not exist");
    }
    AdService& ads = *AdService::Instance;
    return {[&ads](const void* blocker) { ads.Block(blocker); },
            [&ads](const void* blocker) { ads.Unblock(blocker); }};
}

}  // namespace

GameSystems::GameSystems(Contexts& contexts) : Feature("GameSystems") {
    Add(std::make_unique<HighScoreUserDataSystem>(contexts));
    Add(std::make_unique<StartRoundSystem>(contexts));
    Add(std::make_unique<LevelFeature>(contexts, AdServiceBlocking()));
    Add(std::make_unique<InputFeature>(contexts));
    Add(std::make_unique<DestructibleFeature>(contexts));
    Add(std::make_unique<PowerIndicatorFeature>(contexts));
    Add(std::make_unique<HighScoreSystem>(contexts));
    Add(std::make_unique<GameStateEventSystems>(contexts));
    Add(std::make_unique<GameStateCleanupSystems>(contexts));
}

}  // namespace tessera

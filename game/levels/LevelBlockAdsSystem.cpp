/*
 * Blocks or unblocks interstitials each time HighestLevel is set, passing its own address as the
 * blocker.
 */
#include "game/levels/LevelBlockAdsSystem.h"

#include <utility>

#include "app/config/IGameConfig.h"

namespace tessera {

LevelBlockAdsSystem::LevelBlockAdsSystem(Contexts& contexts, InterstitialBlocking blocking)
    : ReactiveSystem(contexts.game().CreateCollector(GameMatcher::HighestLevel(), ecs::GroupEvent::Added)),
      _contexts(contexts),
      _blocking(std::move(blocking)) {}

void LevelBlockAdsSystem::Execute(std::vector<GameEntity*>& /*entities*/) {
    GameContext& game = _contexts.game();
    // A missing level counts as too low. With a minimum of 3, level 2 blocks and level 3 unblocks.
    if (!game.hasHighestLevel() || game.highestLevel().Value < _contexts.config().game()->MinLevelForAds()) {
        _blocking.block(this);
    } else {
        _blocking.unblock(this);
    }
}

}  // namespace tessera

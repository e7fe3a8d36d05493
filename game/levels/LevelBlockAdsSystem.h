#pragma once

#include <functional>
#include <vector>

#include "ecs/Contexts.h"
#include "platform/ecs/ReactiveSystem.h"

namespace tessera {

// How the level blocks interstitials: the advert service's Block and Unblock.
struct InterstitialBlocking {
    std::function<void(const void* blocker)> block;
    std::function<void(const void* blocker)> unblock;
};

// Keeps interstitials blocked, with itself as the blocker, while HighestLevel is below
// MinLevelForAds of the game configuration.
class LevelBlockAdsSystem final : public ecs::ReactiveSystem<GameEntity> {
  public:
    LevelBlockAdsSystem(Contexts& contexts, InterstitialBlocking blocking);

  protected:
    bool Filter(GameEntity* entity) override { return entity->hasHighestLevel(); }
    void Execute(std::vector<GameEntity*>& entities) override;

  private:
    Contexts& _contexts;
    InterstitialBlocking _blocking;
};

}  // namespace tessera

/*
 * Creates an entity flagged as power indicator, with its asset, when StartLevel is added in the
 * game context; the feature only registers the system that does so.
 */
#include "game/power/PowerIndicatorFeature.h"

#include <memory>

namespace tessera {

CreatePowerIndicatorSystem::CreatePowerIndicatorSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game().CreateCollector(GameMatcher::StartLevel(), ecs::GroupEvent::Added)),
      _context(contexts.game()) {}

// The collected entities serve only as the trigger: one run creates one indicator, however many
// there are.
void CreatePowerIndicatorSystem::Execute(std::vector<GameEntity*>& /*entities*/) {
    GameEntity* indicator = _context.CreateEntity();
    indicator->isPowerIndicator(true);
    indicator->AddAsset(Asset);
}

PowerIndicatorFeature::PowerIndicatorFeature(Contexts& contexts) : Feature("PowerIndicatorFeature") {
    Add(std::make_unique<CreatePowerIndicatorSystem>(contexts));
}

}  // namespace tessera

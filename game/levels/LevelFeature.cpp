/*
 * Puts the level systems together as one feature and hooks the level link handling into the app's
 * link systems.
 */
#include "game/levels/LevelFeature.h"

#include <memory>
#include <utility>

#include "game/levels/HighestLevelSystem.h"
#include "game/levels/InitializeLevelProviderSystem.h"
#include "game/levels/LevelCounterUserDataSystems.h"
#include "game/levels/LevelDynamicLinkProcessor.h"
#include "game/levels/StartLevelSystem.h"
#include "services/links/LinkSystems.h"

namespace tessera {

LevelFeature::LevelFeature(Contexts& contexts, InterstitialBlocking blocking) : Feature("LevelFeature") {
    // The link processor joins the list held by the app context, not this feature. Without such a
    // list it is skipped, and the systems below are added all the same.
    if (contexts.app().hasDynamicLinkSystems()) {
        contexts.app().dynamicLinkSystems().value->Add(
            std::make_unique<DynamicLinkProcessorSystem<LevelDynamicLinkProcessor>>(contexts));
    }
    Add(std::make_unique<HighestLevelUserDataSystem>(contexts));
    Add(std::make_unique<CompletedLevelsUserDataSystem>(contexts));
    Add(std::make_unique<InitializeLevelProviderSystem>(contexts));
    Add(std::make_unique<StartLevelSystem>(contexts));
    Add(std::make_unique<HighestLevelSystem>(contexts));
    Add(std::make_unique<LevelBlockAdsSystem>(contexts, std::move(blocking)));
}

}  // namespace tessera

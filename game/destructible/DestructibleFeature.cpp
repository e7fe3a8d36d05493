/*
 * Adds the systems in the order the data flows: hit points before the strikes that lower them, and
 * the height last, since it reacts to both layers and hit points.
 */
#include "game/destructible/DestructibleFeature.h"

#include <memory>

#include "game/destructible/DestructibleSystems.h"

namespace tessera {

DestructibleFeature::DestructibleFeature(Contexts& contexts) : Feature("DestructibleFeature") {
    Add(std::make_unique<DesctructibleHitPointSystem>(contexts));
    Add(std::make_unique<DesctructibleDamageSystem>(contexts));
    Add(std::make_unique<StackSizeSystem>(contexts));
    Add(std::make_unique<StackHeightSystem>(contexts));
}

}  // namespace tessera

#pragma once

#include <cstdint>

#include "ecs/Contexts.h"
#include "platform/math/Vector.h"

namespace tessera {

// Requests to collect coins; CollectCurrencySystem pays them in its next pass and flies coins
// from the source, when there is one. Each returns the new request entity.
GameEntity* CollectCurrency(GameContext& game, std::int32_t amount);
GameEntity* CollectCurrencyAt(GameContext& game, math::Vector2 screenPosition, std::int32_t amount);
GameEntity* CollectCurrencyAt(GameContext& game, math::Vector3 worldPosition, std::int32_t amount);

}  // namespace tessera

/*
 * Builds a collection request as an entity with two flags and an amount. The overloads with a
 * position start from the plain request and add one source component, on the screen for a Vector2
 * or in the world for a Vector3.
 */
#include "game/currency/GameContextCurrencyExtensions.h"

namespace tessera {

GameEntity* CollectCurrency(GameContext& game, std::int32_t amount) {
    GameEntity* request = game.CreateEntity();
    request->isCollectableCurrency(true);
    request->isCurrencyCollected(true);
    request->AddCurrencyAmount(amount);
    return request;
}

GameEntity* CollectCurrencyAt(GameContext& game, math::Vector2 screenPosition, std::int32_t amount) {
    GameEntity* request = CollectCurrency(game, amount);
    request->AddCurrencySourceScreen(screenPosition);
    return request;
}

GameEntity* CollectCurrencyAt(GameContext& game, math::Vector3 worldPosition, std::int32_t amount) {
    GameEntity* request = CollectCurrency(game, amount);
    request->AddCurrencySourceWorld(worldPosition);
    return request;
}

}  // namespace tessera

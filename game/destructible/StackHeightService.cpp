/*
 * Converts hit points into the height of the stack that is still standing, in whole layers.
 * CurrentHeight and PreviousHeight each pick one hit point value from the destructible entity and
 * pass it to CalculateHeightForHp, which does the arithmetic. Nothing is stored here: the contexts
 * are read anew on each call, and a missing entity or component gives 0.
 */
#include "game/destructible/StackHeightService.h"

#include <algorithm>

#include "ecs/Contexts.h"

namespace tessera {

float StackHeightService::CalculateHeightForHp(std::int32_t hp) {
    GameContext& game = Contexts::sharedInstance().game();
    const GameEntity* stack = game.destructibleEntity();
    if (stack == nullptr || !stack->hasHitPoints() || !game.hasStackSize() || !game.hasStackableSize()) {
        return 0.0F;
    }
    const std::int32_t total = stack->hitPoints().Value;
    if (total <= 0) {
        return 0.0F;
    }
    const float fraction = static_cast<float>(hp) / static_cast<float>(total);
    const auto layers = static_cast<float>(game.stackSize().Value);
    // The cast drops the partial layer: with 100 hit points and 20 layers, 37 left give 7.4, so 7
    // layers. With 3 left the result is 0.6, cut to 0, which the next step raises to 1.
    auto intact = static_cast<std::int32_t>(std::clamp(fraction, 0.0F, 1.0F) * layers);
    if (fraction > 0.0F) {
        intact = std::max(intact, 1);
    }
    return game.stackableSize().Value.y * static_cast<float>(intact);
}

float StackHeightService::CurrentHeight() {
    const GameEntity* stack = Contexts::sharedInstance().game().destructibleEntity();
    return stack != nullptr && stack->hasCurrentHitPoints() ? CalculateHeightForHp(stack->currentHitPoints().Value)
                                                            : 0.0F;
}

float StackHeightService::PreviousHeight() {
    const GameEntity* stack = Contexts::sharedInstance().game().destructibleEntity();
    return stack != nullptr && stack->hasPreviousHitPoints() ? CalculateHeightForHp(stack->previousHitPoints().Value)
                                                             : 0.0F;
}

}  // namespace tessera

#pragma once

#include <cstdint>

namespace tessera {

// The height of the stack's intact part, over the shared contexts: with H = HitPoints, n =
// StackSize and t = the Y size of StackableSize, hit points hp leave t x k high, k = the whole
// layers of clamp(hp / H, 0, 1) x n, at least one while hp > 0.
class StackHeightService {
  public:
    static float CalculateHeightForHp(std::int32_t hp);
    // For the stack's CurrentHitPoints; 0 without a stack.
    static float CurrentHeight();
    // For the stack's PreviousHitPoints; 0 without a stack.
    static float PreviousHeight();
};

}  // namespace tessera

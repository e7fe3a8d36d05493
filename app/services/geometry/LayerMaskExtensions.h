#pragma once

#include <cstdint>

#include "platform/math/LayerMask.h"

namespace tessera {

struct LayerMaskExtensions {
    // (mask AND (1 << (layer AND 31))) > 0 as signed 32-bit values, so layer 31 never counts.
    static bool ContainsLayer(math::LayerMask layerMask, std::int32_t layer);
};

}  // namespace tessera

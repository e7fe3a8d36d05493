/*
 * Tests one bit of a mask after reducing the layer to its low five bits, so layer 33 tests bit 1.
 */
#include "app/services/geometry/LayerMaskExtensions.h"

namespace tessera {

bool LayerMaskExtensions::ContainsLayer(math::LayerMask layerMask, std::int32_t layer) {
    const std::uint32_t bit = 1u << (static_cast<std::uint32_t>(layer) & 31u);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(layerMask.value) & bit) > 0;
}

}  // namespace tessera

#pragma once

#include "platform/math/Vector.h"

namespace tessera {

struct ColorExtension {
    static math::Color WithR(math::Color c, float r);
    static math::Color WithG(math::Color c, float g);
    static math::Color WithB(math::Color c, float b);
    static math::Color WithA(math::Color c, float a);
    // Moves r, g and b away from (saturation > 1) or toward (< 1) the colour's grey; 0 gives the grey.
    static math::Color Saturation(math::Color c, float saturation);
};

}  // namespace tessera

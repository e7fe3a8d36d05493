/*
 * Builds changed copies of a colour; alpha passes through unchanged except in WithA.
 */
#include "app/services/geometry/ColorExtension.h"

namespace tessera {

using math::Color;

Color ColorExtension::WithR(Color c, float r) { return {r, c.g, c.b, c.a}; }
Color ColorExtension::WithG(Color c, float g) { return {c.r, g, c.b, c.a}; }
Color ColorExtension::WithB(Color c, float b) { return {c.r, c.g, b, c.a}; }
Color ColorExtension::WithA(Color c, float a) { return {c.r, c.g, c.b, a}; }

Color ColorExtension::Saturation(Color c, float saturation) {
    const float grey = c.b * 0.11f + (c.r * 0.3f + c.g * 0.59f);
    // With saturation 0.5, a channel of 0.8 over a grey of 0.4 becomes 0.6. Nothing is clamped, so
    // factors above 1 can leave the 0 to 1 range.
    const auto mix = [&](float channel) { return grey + (channel - grey) * saturation; };
    return {mix(c.r), mix(c.g), mix(c.b), c.a};
}

}  // namespace tessera

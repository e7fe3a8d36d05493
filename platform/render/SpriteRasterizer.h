#pragma once

#include "platform/render/SpriteStyles.h"
#include "platform/render/UiTexture.h"

namespace render {

// Paints a sprite style's shapes, smoothed at their edges, into a picture of the style's size.
RgbaImage RasterizeSprite(const SpriteStyle& style);

}  // namespace render

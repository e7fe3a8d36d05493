/*
 * Paints and uploads a sprite's picture on its first lookup and answers later lookups from the
 * map.
 */
#include "platform/render/SpriteTextures.h"

#include "platform/render/SpriteRasterizer.h"

namespace render {

const SpriteTextures::Picture& SpriteTextures::Find(std::string_view name) {
    if (const auto found = pictures_.find(name); found != pictures_.end()) {
        return found->second;
    }
    const SpriteStyle& style = styles_.Find(name);
    Picture picture{UiTexture(RasterizeSprite(style), UiTexture::Mipmaps::Yes), style.width, style.height,
                    style.border};
    // Map entries stay put, so earlier references outlive this insertion.
    return pictures_.emplace(std::string(name), std::move(picture)).first->second;
}

}  // namespace render

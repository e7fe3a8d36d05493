#include "platform/render/TextTextures.h"

#include <algorithm>
#include <cmath>

namespace render {
namespace {

constexpr std::uint64_t kFramesKeptUnused = 120;
constexpr float kMaxTextureSide = 4096.0f;

}  // namespace

const TextTextures::Picture* TextTextures::Find(const Key& key) {
    if (const auto found = entries_.find(key); found != entries_.end()) {
        found->second.lastUsed = frame_;
        return &found->second.picture;
    }
    const float width = std::ceil(key.areaWidth * key.pixelsPerUnit);
    const float height = std::ceil(key.areaHeight * key.pixelsPerUnit);
    if (!(width >= 1.0f && height >= 1.0f)) {
        return nullptr;
    }
    const int textureWidth = static_cast<int>(std::min(width, kMaxTextureSide));
    const int textureHeight = static_cast<int>(std::min(height, kMaxTextureSide));
    // A texture capped at its largest side shows only the area's top-left part.
    const RgbaImage image =
        rasterizer_.Rasterize(key.text, key.font, {0.0f, 0.0f, key.areaWidth, key.areaHeight}, key.fontSize,
                              key.pixelsPerUnit, textureWidth, textureHeight);
    Picture picture{UiTexture(image, UiTexture::Mipmaps::No),
                    key.areaWidth * key.pixelsPerUnit / static_cast<float>(textureWidth),
                    key.areaHeight * key.pixelsPerUnit / static_cast<float>(textureHeight)};
    return &entries_.emplace(key, Entry{std::move(picture), frame_}).first->second.picture;
}

void TextTextures::EndFrame() {
    std::erase_if(entries_,
                  [this](const auto& entry) { return frame_ - entry.second.lastUsed > kFramesKeptUnused; });
    ++frame_;
}

}  // namespace render

/*
 * Keeps textures of drawn texts, so that an unchanged one is not painted again while in use. The
 * Find that takes a text checks its input, fits the font size and builds a key; the Find that
 * takes the key returns or paints the entry and stamps it with frame_. EndFrame drops entries with
 * old stamps and advances frame_, so the age limit counts its calls.
 */
#include "platform/render/TextTextures.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RichTextLayout.h"
#include "platform/ui/Text.h"

namespace render {
namespace {

constexpr std::uint64_t kFramesKeptUnused = 120;
constexpr float kMaxTextureSide = 4096.0f;
constexpr float kScaleStepsPerOctave = 16.0f;

float QuantizedScale(float scale) {
    // Snaps to the nearest of 16 steps per doubling, so that a slowly changing scale reuses
    // textures: 1.01 becomes 1 and 1.03 about 1.044. The scale must be positive for the logarithm.
    return std::exp2(std::round(std::log2(scale) * kScaleStepsPerOctave) / kScaleStepsPerOctave);
}

// Only finite sizes make keys that order (and texts that show).
bool Positive(float value) { return value > 0.0f && std::isfinite(value); }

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
    // The factors relate the area to the texture. An area 100.4 pixels wide gets 101 pixels and
    // about 0.994; one 8192 wide is capped at 4096 and gets 2.
    Picture picture{UiTexture(image, UiTexture::Mipmaps::No),
                    key.areaWidth * key.pixelsPerUnit / static_cast<float>(textureWidth),
                    key.areaHeight * key.pixelsPerUnit / static_cast<float>(textureHeight)};
    return &entries_.emplace(key, Entry{std::move(picture), frame_}).first->second.picture;
}

const TextTextures::Picture* TextTextures::Find(const ui::TextBase& text, const math::Rect& area,
                                                float pixelsPerUnit) {
    if (text.text().empty() || !Positive(pixelsPerUnit) || !Positive(text.fontSizeMax()) ||
        !Positive(area.width) || !Positive(area.height)) {
        return nullptr;
    }
    const float fontSize = ui::RichTextLayout::FittingFontSize(text.text(), area, text.fontSizeMax());
    return Find({text.text(), text.font(), fontSize, area.width, area.height, QuantizedScale(pixelsPerUnit)});
}

void TextTextures::EndFrame() {
    // An entry last used in frame 10 goes at the end of frame 131. Pointers from Find to it end
    // here too.
    std::erase_if(entries_,
                  [this](const auto& entry) { return frame_ - entry.second.lastUsed > kFramesKeptUnused; });
    ++frame_;
}

}  // namespace render

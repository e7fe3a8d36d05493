#include "platform/render/WorldTextPass.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "platform/render/Billboards.h"
#include "platform/ui/RichTextLayout.h"
#include "platform/ui/Text.h"

namespace render {
namespace {

// A picture is painted at no more pixels on a side than this many drawable heights.
constexpr float kMaxPictureHeights = 2.0f;

// The size of the rectangle the text's glyphs fill at `fontSize` with no line broken, so that
// laying it out there keeps every glyph where it is.
math::Vector2 NaturalSize(std::string_view richText, float fontSize) {
    constexpr float kUnbounded = std::numeric_limits<float>::infinity();
    const float advance = fontSize / 2.0f;
    const ui::RichTextLayout layout(richText, {0.0f, 0.0f, kUnbounded, 0.0f}, fontSize);
    long columns = 0;
    long lines = 0;
    for (const ui::RichTextLayout::Glyph& glyph : layout.glyphs()) {
        columns = std::max(columns, std::lround(glyph.cell.x / advance) + 1);
        lines = std::max(lines, std::lround(-glyph.cell.y / fontSize));
    }
    // The layout's own products, so that its edge tests hold exactly.
    return {static_cast<float>(columns) * advance, static_cast<float>(lines) * fontSize};
}

}  // namespace

void WorldTextPass::Draw(std::span<const SceneContents::TextDraw> texts, const CameraView& view,
                         int drawableHeight) {
    if (texts.empty()) {
        return;
    }
    batch_.Begin(view.viewProjection);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    for (const SceneContents::TextDraw& draw : texts) {
        Add(draw, view, drawableHeight);
    }
    batch_.Flush();
    glDepthMask(GL_TRUE);
}

void WorldTextPass::Add(const SceneContents::TextDraw& draw, const CameraView& view, int drawableHeight) {
    const ui::WorldText& text = *draw.text;
    const math::Color color = text.color();
    if (!(color.a > 0.0f) || !std::isfinite(text.fontSizeMax())) {
        return;
    }
    const math::Vector2 size = NaturalSize(text.text(), text.fontSizeMax());
    if (!(size.x > 0.0f)) {
        return;  // no glyph, or no size
    }
    const float halfWidth = 0.5f * size.x * kWorldUnitsPerFontUnit * draw.scale.x;
    const float halfHeight = 0.5f * size.y * kWorldUnitsPerFontUnit * draw.scale.y;
    const float pixelsPerFontUnit = view.PixelsPerUnitAt(draw.position, drawableHeight) *
                                    kWorldUnitsPerFontUnit * std::sqrt(draw.scale.x * draw.scale.y);
    const float largestPixelsPerFontUnit =
        kMaxPictureHeights * static_cast<float>(drawableHeight) / std::max(size.x, size.y);
    const TextTextures::Picture* picture = pictures_.Find(
        text, {0.0f, 0.0f, size.x, size.y}, std::min(pixelsPerFontUnit, largestPixelsPerFontUnit));
    if (picture == nullptr) {
        return;
    }
    QuadBatch::Corners corners = FacingCorners(draw.position, halfWidth, halfHeight, view);
    const float lift = std::max(halfWidth, halfHeight);
    for (math::Vector3& corner : corners) {
        corner = view.PulledTowardsViewer(corner, lift);
    }
    batch_.Add(picture->texture.id(), corners, {0.0f, 0.0f, picture->usedWidth, picture->usedHeight}, color);
}

}  // namespace render

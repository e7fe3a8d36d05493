#pragma once

#include <compare>
#include <cstdint>
#include <map>
#include <string>

#include "platform/math/Vector.h"
#include "platform/render/TextRasterizer.h"
#include "platform/render/UiTexture.h"

namespace ui {
class TextBase;
}

namespace render {

// Painted texts by their content, kept while they are drawn: a text that changes (its string,
// font, size, area or scale) is painted anew, and a picture not drawn for a while is dropped.
// Needs a current OpenGL context, the one they are made in.
class TextTextures {
  public:
    struct Key {
        std::string text;
        std::string font;
        float fontSize;
        float areaWidth;  // in the element's units
        float areaHeight;
        float pixelsPerUnit;
        friend auto operator<=>(const Key&, const Key&) = default;
    };
    struct Picture {
        UiTexture texture;
        float usedWidth;  // the part of the texture the area covers, in texture coordinates
        float usedHeight;
    };

    explicit TextTextures(TextRasterizer& rasterizer) : rasterizer_(rasterizer) {}

    // Null when the key's area is empty.
    const Picture* Find(const Key& key);
    // The text component's string in its font, laid out in `area` (in the element's units) at the
    // size automatic sizing picks from its largest size, painted at about `pixelsPerUnit` (scales
    // a sixteenth of an octave apart share a picture, so that a scaling text is not painted anew
    // every frame). Null when there is nothing to show.
    const Picture* Find(const ui::TextBase& text, const math::Rect& area, float pixelsPerUnit);
    // Drops the pictures that have gone unused for a while.
    void EndFrame();

  private:
    struct Entry {
        Picture picture;
        std::uint64_t lastUsed;
    };

    TextRasterizer& rasterizer_;
    std::map<Key, Entry> entries_;
    std::uint64_t frame_ = 0;
};

}  // namespace render

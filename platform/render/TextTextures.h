#pragma once

#include <compare>
#include <cstdint>
#include <map>
#include <string>

#include "platform/render/TextRasterizer.h"
#include "platform/render/UiTexture.h"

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

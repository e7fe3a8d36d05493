#pragma once

#include <SDL2/SDL_ttf.h>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "platform/math/Vector.h"
#include "platform/render/UiTexture.h"

namespace render {

// The font file that stands in for a font asset name: bold for the bold and black weights,
// oblique for italics, regular otherwise.
std::string FontFileFor(std::string_view fontName);

// Where the DejaVu fonts lie on Debian.
inline const std::filesystem::path kDejaVuFontDirectory = "/usr/share/fonts/truetype/dejavu";

// Paints rich texts with the TrueType fonts of a folder, each glyph centred in the cell that
// ui::RichTextLayout gives it. Glyphs are white; their coverage is the alpha.
class TextRasterizer {
  public:
    explicit TextRasterizer(std::filesystem::path fontDirectory);
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;
    ~TextRasterizer();

    // The text laid out in `area` (in the element's units) at `fontSize`, painted at
    // `pixelsPerUnit` into a picture of width × height pixels whose top-left is the area's.
    RgbaImage Rasterize(std::string_view richText, std::string_view fontName, const math::Rect& area,
                        float fontSize, float pixelsPerUnit, int width, int height);

  private:
    // Null, logged once, when the file does not open.
    TTF_Font* Font(const std::string& file, int pixelSize);

    std::filesystem::path fontDirectory_;
    bool ready_ = false;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
};

}  // namespace render

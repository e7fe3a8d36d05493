/*
 * Renders rich text into an RGBA picture with SDL_ttf. The constructor starts the font library and
 * keeps the outcome in ready_, which decides whether Rasterize draws and whether the destructor
 * shuts the library down. Rasterize picks a font file by name, takes the font from the cache in
 * Font, lays the text out and blends each glyph into the picture. A failure leaves the picture
 * transparent or a single glyph out.
 */
#include "platform/render/TextRasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/log/Logging.h"
#include "platform/ui/RichTextLayout.h"

namespace render {
namespace {

const logging::Logger& Log() { return logging::GetLogger("render.TextRasterizer"); }

// Glyphs of this many pixels per layout font size fit the layout's cells (half as wide as high).
constexpr float kGlyphScale = 0.8f;
constexpr int kMaxPixelSize = 512;

}  // namespace

std::string FontFileFor(std::string_view fontName) {
    // Searches for parts of the name, minding case: "SemiBold" counts as bold, "bold" does not.
    const bool bold =
        fontName.find("Bold") != std::string_view::npos || fontName.find("Black") != std::string_view::npos;
    const bool italic = fontName.find("Italic") != std::string_view::npos;
    if (bold) {
        return italic ? "DejaVuSans-BoldOblique.ttf" : "DejaVuSans-Bold.ttf";
    }
    return italic ? "DejaVuSans-Oblique.ttf" : "DejaVuSans.ttf";
}

TextRasterizer::TextRasterizer(std::filesystem::path fontDirectory)
    : fontDirectory_(std::move(fontDirectory)) {
    ready_ = TTF_Init() == 0;
    if (!ready_) {
        Log().Error("The font library does not start: {}; texts are not drawn", TTF_GetError());
    }
}

TextRasterizer::~TextRasterizer() {
    // Fonts have to be closed before TTF_Quit. The map also holds nulls for files that did not
    // open.
    for (const auto& [key, font] : fonts_) {
        if (font != nullptr) {
            TTF_CloseFont(font);
        }
    }
    if (ready_) {
        TTF_Quit();
    }
}

TTF_Font* TextRasterizer::Font(const std::string& file, int pixelSize) {
    const auto key = std::make_pair(file, pixelSize);
    if (const auto found = fonts_.find(key); found != fonts_.end()) {
        return found->second;
    }
    const std::string path = (fontDirectory_ / file).string();
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    // Has to run before the emplace below, or the file would always be found. A file that fails at
    // size 20 and again at 24 is logged the first time only.
    if (font == nullptr && std::none_of(fonts_.begin(), fonts_.end(),
                                        [&file](const auto& entry) { return entry.first.first == file; })) {
        Log().Error("Cannot open the font {}: {}", path, TTF_GetError());
    }
    // A null is kept too, so a failed open is not tried again for the same file and size.
    fonts_.emplace(key, font);
    return font;
}

RgbaImage TextRasterizer::Rasterize(std::string_view richText, std::string_view fontName,
                                    const math::Rect& area, float fontSize, float pixelsPerUnit, int width,
                                    int height) {
    // Transparent white, so that glyphs blended in keep a white colour at every coverage.
    RgbaImage image = RgbaImage::Filled(width, height, {255, 255, 255, 0});
    // Font size 20 at 2 pixels per unit gives 20 * 2 * 0.8 = 32 pixels.
    const float pixelSize = std::round(fontSize * pixelsPerUnit * kGlyphScale);
    if (!ready_ || !(pixelSize >= 1.0f)) {
        return image;
    }
    // Capped while still a float, because casting a value too large for int is undefined.
    TTF_Font* font = Font(FontFileFor(fontName), static_cast<int>(std::min(pixelSize, float{kMaxPixelSize})));
    if (font == nullptr) {
        return image;
    }
    // The surface borrows the picture's memory: blits write straight into image, whose pixels must
    // not be reallocated meanwhile, and freeing the surface leaves them alone.
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormatFrom(image.pixels.data(), width, height, 32,
                                                             width * 4, SDL_PIXELFORMAT_ABGR8888);
    if (target == nullptr) {
        Log().Error("Cannot make a text surface: {}", SDL_GetError());
        return image;
    }
    const float top = area.y + area.height;
    const ui::RichTextLayout layout(richText, area, fontSize);
    for (const ui::RichTextLayout::Glyph& glyph : layout.glyphs()) {
        // The layout has y up and the picture has rows running down, so the cell is measured from
        // the area's top. With the top at 100, a cell at y 70 of height 20 and 2 pixels per unit,
        // that is (100 - 90) * 2 = 20.
        const float cellTop = (top - (glyph.cell.y + glyph.cell.height)) * pixelsPerUnit;
        if (cellTop >= static_cast<float>(height)) {
            break;  // lines run down; the rest lie below the picture
        }
        const std::string codePoint(richText.substr(glyph.textOffset, glyph.textLength));
        if (codePoint == " ") {
            continue;
        }
        SDL_Surface* rendered =
            TTF_RenderUTF8_Blended(font, codePoint.c_str(), SDL_Color{255, 255, 255, 255});
        if (rendered == nullptr) {
            continue;
        }
        const float cellLeft = (glyph.cell.x - area.x) * pixelsPerUnit;
        // Half the spare room goes on each side: a glyph 10 pixels wide in a 16 pixel cell at 32
        // starts at 35. A glyph larger than its cell hangs over evenly.
        SDL_Rect placed{
            static_cast<int>(std::lround(
                cellLeft + (glyph.cell.width * pixelsPerUnit - static_cast<float>(rendered->w)) / 2.0f)),
            static_cast<int>(std::lround(
                cellTop + (glyph.cell.height * pixelsPerUnit - static_cast<float>(rendered->h)) / 2.0f)),
            rendered->w, rendered->h};
        SDL_SetSurfaceBlendMode(rendered, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(rendered, nullptr, target, &placed);
        SDL_FreeSurface(rendered);
    }
    SDL_FreeSurface(target);
    return image;
}

}  // namespace render

/*
 * Turns the visible graphics of a host's canvases into textured quads in window pixels, painted
 * from the bottom canvas up. Draw makes the OpenGL resources when first needed, works out the
 * stretch from screen to window and passes each graphic to DrawGraphic. That settles its colour
 * and its map to the window, then hands images to DrawImage and texts to DrawText, both of which
 * end in AddQuad. The batch is flushed before the text pictures' EndFrame, so that no picture is
 * dropped while quads using it may still be waiting.
 */
#include "platform/render/UiRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Matrix4.h"
#include "platform/render/QuadBatch.h"
#include "platform/render/SpriteTextures.h"
#include "platform/render/TextRasterizer.h"
#include "platform/render/TextTextures.h"
#include "platform/render/UiTexture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Raycaster.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/video/VideoPlayer.h"

namespace render {
namespace {

// What a video surface shows while its clip plays.
constexpr const char* kVideoPlaceholderSprite = "VideoPlaceholder";

// Splits `length` into the two borders and the stretched middle: the edges of the three parts.
std::array<float, 4> SliceEdges(float start, float length, float border) {
    // A start of 10, length of 100 and border of 20 give 10, 30, 90, 110. A border of half the
    // length leaves the middle empty.
    return {start, start + border, start + length - border, start + length};
}

}  // namespace

// The header only declares this type, so code including it needs no OpenGL headers.
struct UiRenderer::State {
    // What needs the OpenGL context: made at the first draw.
    struct Gl {
        explicit Gl(SpriteStyles styles) : sprites(std::move(styles)) {}

        QuadBatch batch;
        // A single white pixel: multiplied by an element's colour it gives a plain filled
        // rectangle.
        UiTexture white{RgbaImage::Filled(1, 1, {255, 255, 255, 255}), UiTexture::Mipmaps::No};
        SpriteTextures sprites;
        TextRasterizer rasterizer{kDejaVuFontDirectory};
        // Holds a reference to the rasterizer above, so it must be declared after it, and a Gl
        // must stay where it was built.
        TextTextures texts{rasterizer};
    };

    // An element being drawn: its rectangle in its own space, and that space's map to the window.
    struct Element {
        math::Rect rect;
        ui::Affine2 toWindow;
        math::Color color;
    };

    void DrawGraphic(const ui::Graphic& graphic, const ui::Affine2& screenToWindow);
    void DrawImage(const ui::Image& image, const Element& element);
    void DrawText(const ui::TextBase& text, const Element& element);
    void AddQuad(GLuint texture, const Element& element, const math::Rect& area, const QuadBatch::UvRect& uv);

    std::filesystem::path spritesFile;
    std::optional<Gl> gl;
};

UiRenderer::UiRenderer(const std::filesystem::path& artDirectory) : state_(std::make_unique<State>()) {
    // Only the path is put together here; the styles are loaded at the first draw.
    state_->spritesFile = artDirectory / "ui" / "sprites.json";
}

// Defined here because unique_ptr can delete State only where the type is complete.
UiRenderer::~UiRenderer() = default;

void UiRenderer::Draw(engine::Host& host, int width, int height) {
    // Keeps the divisions by width and height below from meeting zero, and makes no OpenGL
    // resources for an empty drawable.
    if (width <= 0 || height <= 0) {
        return;
    }
    if (!state_->gl) {
        // If this throws, the optional stays empty and the next draw tries again.
        state_->gl.emplace(SpriteStyles::Load(state_->spritesFile));
    }
    const engine::Screen& screen = host.screen();
    // A screen 1080 wide on a drawable 540 wide gives 0.5. Each axis has its own factor, so
    // differing proportions stretch the picture; a screen without a size counts as unscaled.
    const float toWindowX =
        screen.width() > 0 ? static_cast<float>(width) / static_cast<float>(screen.width()) : 1.0f;
    const float toWindowY =
        screen.height() > 0 ? static_cast<float>(height) / static_cast<float>(screen.height()) : 1.0f;
    const ui::Affine2 screenToWindow{toWindowX, 0.0f, 0.0f, toWindowY, 0.0f, 0.0f};

    glViewport(0, 0, width, height);
    // Without a depth test the order of drawing alone decides what covers what.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Window pixels, origin bottom-left, into clip space.
    state_->gl->batch.Begin(Matrix4::TranslationRotationScale(
        {-1.0f, -1.0f, 0.0f}, math::Quaternion::identity(),
        {2.0f / static_cast<float>(width), 2.0f / static_cast<float>(height), 1.0f}));
    for (const ui::Canvas* canvas : ui::CanvasesBottomUp(host)) {
        for (const ui::Graphic* graphic : ui::LayerGraphics(*canvas)) {
            state_->DrawGraphic(*graphic, screenToWindow);
        }
    }
    state_->gl->batch.Flush();
    state_->gl->texts.EndFrame();
}

void UiRenderer::State::DrawGraphic(const ui::Graphic& graphic, const ui::Affine2& screenToWindow) {
    if (!graphic.isActiveAndEnabled()) {
        return;
    }
    const engine::SceneObject& object = graphic.sceneObject();
    math::Color color = graphic.color();
    // A graphic of alpha 0.8 in groups that amount to 0.5 is drawn at 0.4.
    color.a *= ui::CanvasGroup::AlphaInHierarchy(object);
    // Written as a negation so that a NaN alpha is skipped too.
    if (!(color.a > 0.0f)) {
        return;
    }
    // The product applies its right side first: local to screen, then screen to window. Graphics
    // that are neither image nor text get this far but draw nothing.
    const Element element{ui::LocalRect(object), screenToWindow * ui::LocalToScreen(object), color};
    if (const auto* image = dynamic_cast<const ui::Image*>(&graphic)) {
        DrawImage(*image, element);
    } else if (const auto* text = dynamic_cast<const ui::TextBase*>(&graphic)) {
        DrawText(*text, element);
    }
}

void UiRenderer::State::DrawImage(const ui::Image& image, const Element& element) {
    const auto* video = image.sceneObject().GetComponent<video::VideoPlayer>();
    // A playing video takes precedence over the image's own sprite, which shows again once it
    // stops playing. The choice yields a temporary string, which the const reference keeps alive
    // until the function ends.
    const std::string& spriteName =
        video != nullptr && video->isPlaying() ? kVideoPlaceholderSprite : image.sprite();
    if (spriteName.empty()) {
        AddQuad(gl->white.id(), element, element.rect, {});
        return;
    }
    const SpriteTextures::Picture& picture = gl->sprites.Find(spriteName);
    const math::Rect& rect = element.rect;
    if (picture.border <= 0.0f) {
        AddQuad(picture.texture.id(), element, rect, {});
        return;
    }
    // Nine slices: the corners keep their size, the edges and the middle stretch. A rect too
    // small for the borders gets them squeezed.
    const std::array<float, 4> xs =
        SliceEdges(rect.x, rect.width, std::min(picture.border, rect.width / 2.0f));
    const std::array<float, 4> ys =
        SliceEdges(rect.y, rect.height, std::min(picture.border, rect.height / 2.0f));
    // The border as a share of the picture: 16 of 64 pixels gives 0.25, so us is 0, 0.25, 0.75, 1.
    // The cap of 0.5 keeps the two borders from overlapping. A squeezed rect still shows whole
    // corners, only smaller, because these shares do not depend on the rect.
    const float uBorder = std::min(picture.border / static_cast<float>(picture.width), 0.5f);
    const float vBorder = std::min(picture.border / static_cast<float>(picture.height), 0.5f);
    const std::array<float, 4> us{0.0f, uBorder, 1.0f - uBorder, 1.0f};
    const std::array<float, 4> vs{1.0f, 1.0f - vBorder, vBorder, 0.0f};  // v runs down, y up
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            const math::Rect slice{xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
            // Row 0 is the bottom one. Its upper edge, vs[1], goes in before its lower edge,
            // vs[0]: with a vBorder of 0.25 it shows v from 0.75 to 1, the picture's lowest
            // quarter.
            AddQuad(picture.texture.id(), element, slice, {us[column], vs[row + 1], us[column + 1], vs[row]});
        }
    }
}

void UiRenderer::State::DrawText(const ui::TextBase& text, const Element& element) {
    const ui::Affine2& map = element.toWindow;
    // The root of the map's area factor: scales of 2 and 8 give 4 pixels per unit. Rotation does
    // not change it, and the absolute value covers mirrored maps.
    const float scale = std::sqrt(std::abs(map.xx * map.yy - map.xy * map.yx));
    // The texture can be larger than the area, so only its used part, from the top-left corner, is
    // spread over the rectangle.
    if (const TextTextures::Picture* picture = gl->texts.Find(text, element.rect, scale)) {
        AddQuad(picture->texture.id(), element, element.rect,
                {0.0f, 0.0f, picture->usedWidth, picture->usedHeight});
    }
}

void UiRenderer::State::AddQuad(GLuint texture, const Element& element, const math::Rect& area,
                                const QuadBatch::UvRect& uv) {
    // Each corner is mapped by itself, so rotation and skew carry over to the quad.
    const auto corner = [&element](math::Vector2 local) {
        const math::Vector2 window = element.toWindow.Apply(local);
        return math::Vector3{window.x, window.y, 0.0f};
    };
    const math::Vector2 min = area.min();
    const math::Vector2 max = area.max();
    gl->batch.Add(texture, {corner(min), corner({max.x, min.y}), corner(max), corner({min.x, max.y})}, uv,
                  element.color);
}

}  // namespace render

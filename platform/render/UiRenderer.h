#pragma once

#include <filesystem>
#include <memory>

namespace engine {
class Host;
}

namespace render {

// Draws the UI canvases of the loaded scenes into the current OpenGL context, over what is there:
// in sorting order, each canvas's images, sprites and texts in sibling order. The pictures the
// sprites only name come from the art folder.
//
// Elements lie where the pointer finds them (ui::LocalToScreen), the host's screen stretched over
// the drawable. Sprites are painted from the styles of "ui/sprites.json" in the art folder (see
// SpriteStyles); texts use the DejaVu fonts of /usr/share/fonts/truetype/dejavu, one glyph in
// each cell of ui::RichTextLayout. A video surface (an image beside a VideoPlayer) shows the
// "VideoPlaceholder" sprite while its clip plays. GL resources are made at the first draw, in the
// context then current, which must stay current for every later draw and the destructor; a
// context that cannot build the shaders throws std::runtime_error there.
class UiRenderer {
  public:
    explicit UiRenderer(const std::filesystem::path& artDirectory);
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;
    ~UiRenderer();

    // Draws over the whole drawable of width × height pixels.
    void Draw(engine::Host& host, int width, int height);

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace render

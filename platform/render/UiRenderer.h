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

#pragma once

#include <filesystem>
#include <memory>

namespace engine {
class Host;
}

namespace render {

// Draws the world part of what the host holds into the current OpenGL context: each enabled
// camera of the loaded scenes over its background, with the mesh renderers, particles, trails and
// world texts (see WorldTextPass) it sees. The looks the host's objects only name (materials, meshes) come
// from the art folder's scene/materials.json (see SceneLooks). Its OpenGL objects are made on the first Draw,
// in the context current then; destroy the renderer while that context is still current.
class SceneRenderer {
  public:
    explicit SceneRenderer(const std::filesystem::path& artDirectory);
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;
    ~SceneRenderer();

    // Draws over the whole drawable of width × height pixels, cameras in scene and hierarchy order,
    // each clearing it to its background first. Leaves depth testing and face culling off and
    // alpha blending on.
    void Draw(engine::Host& host, int width, int height);

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace render

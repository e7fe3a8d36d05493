#include "platform/render/SceneRenderer.h"

namespace render {

struct SceneRenderer::State {};

SceneRenderer::SceneRenderer(const std::filesystem::path& /*artDirectory*/) : state_(std::make_unique<State>()) {}

SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::Draw(engine::Host& /*host*/, int /*width*/, int /*height*/) {}

}  // namespace render

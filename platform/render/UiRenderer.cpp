#include "platform/render/UiRenderer.h"

namespace render {

struct UiRenderer::State {};

UiRenderer::UiRenderer(const std::filesystem::path& /*artDirectory*/) : state_(std::make_unique<State>()) {}

UiRenderer::~UiRenderer() = default;

void UiRenderer::Draw(engine::Host& /*host*/, int /*width*/, int /*height*/) {}

}  // namespace render

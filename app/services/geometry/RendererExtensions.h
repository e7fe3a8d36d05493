#pragma once

#include <concepts>
#include <ranges>

#include "platform/engine/MaterialPropertyBlock.h"
#include "platform/engine/Renderer.h"

namespace tessera {

// A collection of pointers to renderers (of any renderer type).
template <class Range>
concept RendererRange = std::ranges::input_range<Range> &&
    std::convertible_to<std::ranges::range_reference_t<Range>, engine::Renderer*>;

struct RendererExtensions {
    // Gives every renderer of the collection, in order, a copy of the same property block.
    template <RendererRange Renderers>
    static void SetPropertyBlock(Renderers&& renderers, const engine::MaterialPropertyBlock& mpb) {
        for (engine::Renderer* renderer : renderers) {
            renderer->SetPropertyBlock(mpb);
        }
    }
};

}  // namespace tessera

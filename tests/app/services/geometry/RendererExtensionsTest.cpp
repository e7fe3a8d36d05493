/*
 * Checks that one property block can be applied to a list of renderers, each keeping its own copy
 * of the values.
 */
#include "app/services/geometry/RendererExtensions.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"

namespace tessera {
namespace {

class MeshRenderer final : public engine::Renderer {};

TEST(RendererExtensionsTest, SetPropertyBlockGivesEveryRendererItsOwnCopy) {
    engine::ManualClock clock;
    engine::Host host(clock);
    engine::SceneObject& plank = host.CreateObject("Plank");
    // One renderer sits on the parent and one on its child, both listed explicitly.
    std::vector<MeshRenderer*> renderers = {
        &plank.AddComponent<MeshRenderer>(),
        &host.CreateObject("Piece", &plank.transform()).AddComponent<MeshRenderer>()};
    engine::MaterialPropertyBlock mpb;
    mpb.SetFloat("_FixedOffset", 0.02f);

    RendererExtensions::SetPropertyBlock(renderers, mpb);
    // Changed after it was handed out: a renderer that only referred to this block would now
    // report 1.0 and not 0.02.
    mpb.SetFloat("_FixedOffset", 1.0f);

    for (const MeshRenderer* renderer : renderers) {
        engine::MaterialPropertyBlock given;
        renderer->GetPropertyBlock(given);
        EXPECT_EQ(given.GetFloat("_FixedOffset"), 0.02f);
    }
}

}  // namespace
}  // namespace tessera

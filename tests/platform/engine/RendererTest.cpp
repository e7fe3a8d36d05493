/*
 * Checks a block of named property values and the renderer that stores one. The block tests cover
 * defaults, kinds and clearing; the renderer test passes a block in, changes the original and
 * reads back into another block to show that the two sides share no state.
 */
#include "platform/engine/Renderer.h"

#include "tests/platform/engine/EngineFixture.h"

namespace engine::testing {
namespace {

using math::Color;
using math::Vector3;

TEST(MaterialPropertyBlockTest, KeepsOneValuePerNameAndReadsAbsentOnesAsZero) {
    MaterialPropertyBlock block;
    EXPECT_TRUE(block.isEmpty());
    EXPECT_EQ(block.GetFloat("_FixedOffset"), 0.0f);
    EXPECT_EQ(block.GetColor("_Color"), Color::clear());
    EXPECT_EQ(block.GetVector("_Offset"), Vector3::zero());

    block.SetFloat("_FixedOffset", 0.03f);
    block.SetColor("_Color", {0.1f, 0.2f, 0.3f, 0.4f});
    block.SetVector("_Offset", {1.0f, 2.0f, 3.0f});
    EXPECT_TRUE(block.HasFloat("_FixedOffset"));
    EXPECT_EQ(block.GetFloat("_FixedOffset"), 0.03f);
    EXPECT_EQ(block.GetColor("_Color"), (Color{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(block.GetVector("_Offset"), (Vector3{1.0f, 2.0f, 3.0f}));
    // A name holds a value of one kind only.
    EXPECT_FALSE(block.HasColor("_FixedOffset"));
    // Asking for the wrong kind gives zero; the colour's components are not converted to a vector.
    EXPECT_EQ(block.GetVector("_Color"), Vector3::zero());

    // Setting a name under another kind drops the earlier value, so the float is gone afterwards.
    block.SetColor("_FixedOffset", Color::white());
    EXPECT_FALSE(block.HasFloat("_FixedOffset"));
    EXPECT_TRUE(block.HasColor("_FixedOffset"));

    block.Clear();
    EXPECT_TRUE(block.isEmpty());
    EXPECT_FALSE(block.HasVector("_Offset"));
}

class RendererTest : public EngineTest {};

TEST_F(RendererTest, KeepsACopyOfItsPropertyBlock) {
    Renderer& renderer = Create("Plank").AddComponent<Renderer>();
    EXPECT_TRUE(renderer.enabled());
    EXPECT_EQ(renderer.material(), "");
    renderer.setMaterial("Wood");
    EXPECT_EQ(renderer.material(), "Wood");

    MaterialPropertyBlock block;
    block.SetFloat("_FixedOffset", 0.04f);
    block.SetColor("_Color", Color::white());
    renderer.SetPropertyBlock(block);
    // Changed after the hand-over; the renderer must still report 0.04 below.
    block.SetFloat("_FixedOffset", 1.0f);

    MaterialPropertyBlock read;
    // Put there so that GetPropertyBlock has something to remove: it replaces the target's
    // contents and does not merge into them.
    read.SetVector("_Stale", {1.0f, 1.0f, 1.0f});
    renderer.GetPropertyBlock(read);
    EXPECT_FALSE(read.HasVector("_Stale"));
    EXPECT_EQ(read.GetFloat("_FixedOffset"), 0.04f);
    EXPECT_EQ(read.GetColor("_Color"), Color::white());

    // Passing an empty block is how the stored properties are cleared.
    renderer.SetPropertyBlock(MaterialPropertyBlock{});
    renderer.GetPropertyBlock(read);
    EXPECT_TRUE(read.isEmpty());
}

}  // namespace
}  // namespace engine::testing

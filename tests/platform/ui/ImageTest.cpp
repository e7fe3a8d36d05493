/*
 * Checks that SetNativeSize fits an image's rect to its registered sprite, and that it returns
 * false and leaves the size alone when the sprite or the rect is missing.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"

namespace ui::testing {
namespace {

class ImageTest : public UiTest {};

TEST_F(ImageTest, SetNativeSizeGivesTheRectTheSpritesSizeWhateverItsAnchors) {
    host.resources().RegisterSprite("Coin", {64.0f, 48.0f});
    engine::SceneObject& canvas = MakeCanvas("Canvas");
    engine::SceneObject& object = MakeImage("Coin", canvas, {10.0f, 10.0f, 20.0f, 20.0f});
    auto& rect = *object.GetComponent<RectTransform>();
    rect.setAnchorMax({1.0f, 1.0f});  // stretched over the canvas
    Image& image = *object.GetComponent<Image>();
    image.setSprite("Coin");

    // The anchors have to meet as well: were they still spread over the 400 x 300 canvas, a size
    // delta of 64 x 48 would give a rect of 464 x 348.
    ASSERT_TRUE(image.SetNativeSize());
    EXPECT_EQ(rect.anchorMax(), rect.anchorMin());
    EXPECT_EQ(LocalRect(object).size(), (math::Vector2{64.0f, 48.0f}));
}

TEST_F(ImageTest, SetNativeSizeWithoutTheSpriteOrARectChangesNothing) {
    engine::SceneObject& canvas = MakeCanvas("Canvas");
    engine::SceneObject& object = MakeImage("Unknown", canvas, {0.0f, 0.0f, 20.0f, 30.0f});
    Image& image = *object.GetComponent<Image>();
    image.setSprite("Unknown");
    EXPECT_FALSE(image.SetNativeSize());
    EXPECT_EQ(LocalRect(object).size(), (math::Vector2{20.0f, 30.0f}));

    // With the sprite registered, the absent RectTransform is the one thing left to make the call
    // fail.
    host.resources().RegisterSprite("Coin", {64.0f, 48.0f});
    Image& loose = host.CreateObject("Loose").AddComponent<Image>();
    loose.setSprite("Coin");
    EXPECT_FALSE(loose.SetNativeSize());
}

}  // namespace
}  // namespace ui::testing

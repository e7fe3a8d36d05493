/*
 * Builds small canvases of images and texts, draws them and compares blocks of the resulting
 * pixels with expected colours. Rects are given in canvas units, which normally become two pixels
 * each, with y growing upwards, so the expected regions are the rects doubled and usually pulled
 * in a pixel or two from the edges. The drawing fixture supplies the sprites, and the
 * parameterised suites build on it to run one scene against several ways of hiding an image or
 * spoiling a text. A scene must be complete before the draw call, and a later change shows after
 * another draw.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiRendererFixture.h"
#include "platform/math/Quaternion.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/video/VideoClip.h"
#include "platform/video/VideoPlayer.h"

namespace render::testing {
namespace {

// Components of exactly 0 or 1 turn into bytes 0 or 255 without rounding, so solid areas can be
// compared exactly.
constexpr math::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr math::Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr math::Color kYellow{1.0f, 1.0f, 0.0f, 1.0f};

// Solid sprites tint to exactly their image's colour; "Corner" fills only its bottom-left quarter.
constexpr const char* kSprites = R"({
  "Solid": {"size": [16, 16], "layers": [{"shape": "rect"}]},
  "Corner": {"size": [16, 16], "layers": [{"shape": "rect", "box": [0, 0, 0.5, 0.5]}]},
  "VideoPlaceholder": {"size": [16, 16], "layers": [{"shape": "rect", "color": [1, 0, 1]}]}
})";

class UiRendererDrawTest : public UiRendererTest {
  public:
    // The sprites are written in the constructor, so they are in place before a test body makes
    // its first image or draws.
    UiRendererDrawTest() { WriteSprites(kSprites); }
};

TEST_F(UiRendererDrawTest, AnImageFillsItsRectAtTheCanvasScaleWithItsColourAndNothingElse) {
    engine::SceneObject& canvas = MakeCanvas("Canvas");
    MakeImage("Plain", canvas, {10.0f, 10.0f, 30.0f, 20.0f}, kRed);
    Draw();
    // Canvas units scale by 2: the rect covers pixels 20..80 across and 20..60 up.
    EXPECT_TRUE(RegionIs(20, 20, 60, 40, Bytes(kRed)));
    // A region is x, y, width, height. Width or height 19 covers 0..18 and the far strips start at
    // 61 and 81, so the pixels right beside the rect's edges (19, 60 and 80) are not judged.
    EXPECT_TRUE(RegionIs(0, 0, kWidth, 19, Bytes(kBackground)));
    EXPECT_TRUE(RegionIs(0, 61, kWidth, kHeight - 61, Bytes(kBackground)));
    EXPECT_TRUE(RegionIs(0, 0, 19, kHeight, Bytes(kBackground)));
    EXPECT_TRUE(RegionIs(81, 0, kWidth - 81, kHeight, Bytes(kBackground)));
}

TEST_F(UiRendererDrawTest, AScreenSmallerThanTheWindowIsStretchedOverIt) {
    // At scale 1 the rect covers screen pixels 10..40 × 10..30. Stretching the half-size screen
    // over the window doubles that to 20..80 × 20..60, the same pixels as at full size.
    host.screen().setSize(kWidth / 2, kHeight / 2);  // the canvas now scales by 1
    MakeImage("Plain", MakeCanvas("Canvas"), {10.0f, 10.0f, 30.0f, 20.0f}, kRed);
    Draw();
    EXPECT_TRUE(RegionIs(20, 20, 60, 40, Bytes(kRed)));
    EXPECT_TRUE(RegionIs(0, 61, kWidth, kHeight - 61, Bytes(kBackground)));
    EXPECT_TRUE(RegionIs(81, 0, kWidth - 81, kHeight, Bytes(kBackground)));
}

TEST_F(UiRendererDrawTest, ASpriteIsTintedByTheImageColourAndDrawnTheRightWayUp) {
    engine::SceneObject& canvas = MakeCanvas("Canvas");
    MakeImage("Solid", canvas, {0.0f, 0.0f, 20.0f, 20.0f}, kGreen, "Solid");
    MakeImage("Corner", canvas, {60.0f, 20.0f, 40.0f, 40.0f}, kYellow, "Corner");
    Draw();
    EXPECT_TRUE(RegionIs(1, 1, 38, 38, Bytes(kGreen)));
    // The corner sprite covers pixels 120..200 × 40..120; its bottom-left quarter is painted.
    EXPECT_TRUE(RegionIs(122, 42, 36, 36, Bytes(kYellow)));
    // The right half of the sprite, over its full height, must stay empty, and so must the
    // top-left quarter checked next. A sprite drawn mirrored would paint the first region, one
    // drawn upside down the second.
    EXPECT_TRUE(RegionIs(162, 42, 36, 76, Bytes(kBackground)));
    EXPECT_TRUE(RegionIs(122, 82, 36, 36, Bytes(kBackground)));
}

TEST_F(UiRendererDrawTest, ALaterSiblingLiesAboveAnEarlierOne) {
    engine::SceneObject& canvas = MakeCanvas("Canvas");
    MakeImage("Below", canvas, {10.0f, 10.0f, 40.0f, 40.0f}, kRed);
    MakeImage("Above", canvas, {30.0f, 30.0f, 40.0f, 40.0f}, kGreen);
    Draw();
    // Below covers pixels 20..100 both ways and Above 60..140. They share 60..100, so this block
    // at 22..58 is red alone and the block at 62..78 lies in the overlap.
    EXPECT_TRUE(RegionIs(22, 22, 36, 36, Bytes(kRed)));
    EXPECT_TRUE(RegionIs(62, 62, 16, 16, Bytes(kGreen)));  // the overlap
    EXPECT_TRUE(RegionIs(102, 102, 36, 36, Bytes(kGreen)));
}

TEST_F(UiRendererDrawTest, TheCanvasOfHigherSortingOrderLiesAboveWhateverTheObjectOrder) {
    // The front canvas is made first and both rects are the same. If creation order decided, green
    // would cover the red completely.
    MakeImage("Above", MakeCanvas("Front", 1), {10.0f, 10.0f, 40.0f, 40.0f}, kRed);
    MakeImage("Below", MakeCanvas("Back", 0), {10.0f, 10.0f, 40.0f, 40.0f}, kGreen);
    Draw();
    EXPECT_TRUE(RegionIs(22, 22, 76, 76, Bytes(kRed)));
}

TEST_F(UiRendererDrawTest, ANestedCanvasIsALayerOfItsOwn) {
    engine::SceneObject& outer = MakeCanvas("Outer", 0);
    engine::SceneObject& inner = host.CreateObject("Inner", &outer.transform());
    // Sorting order 2 lifts the inner canvas above the outer one. InOuterAfter is a later sibling
    // of Inner, so by tree order alone its green would hide the red.
    inner.AddComponent<ui::Canvas>().setSortingOrder(2);
    // A reference of 120 × 80 units gives the inner canvas the scale of 2 as well, so both images
    // land on pixels 20..100.
    inner.AddComponent<ui::CanvasScaler>().setReferenceResolution({120.0f, 80.0f});
    MakeImage("InInner", inner, {10.0f, 10.0f, 40.0f, 40.0f}, kRed);
    MakeImage("InOuterAfter", outer, {10.0f, 10.0f, 40.0f, 40.0f}, kGreen);
    Draw();
    EXPECT_TRUE(RegionIs(22, 22, 76, 76, Bytes(kRed)));
}

TEST_F(UiRendererDrawTest, CanvasGroupAlphasMultiplyDownTheTreeOverTheBackground) {
    engine::SceneObject& canvas = MakeCanvas("Canvas");
    engine::SceneObject& group = MakeElement("Group", canvas, {0.0f, 0.0f, 120.0f, 80.0f});
    group.AddComponent<ui::CanvasGroup>().setAlpha(0.5f);
    MakeImage("Half", group, {10.0f, 10.0f, 20.0f, 20.0f}, kRed);
    engine::SceneObject& nested = MakeElement("Nested", group, {0.0f, 0.0f, 120.0f, 80.0f});
    nested.AddComponent<ui::CanvasGroup>().setAlpha(0.5f);
    MakeImage("Quarter", nested, {60.0f, 10.0f, 20.0f, 20.0f}, kRed);
    Draw();
    // One group at 0.5 mixes red and the blue background evenly: 255 × 0.5 = 127.5, which rounds
    // to 128 in both channels.
    EXPECT_TRUE(RegionIs(22, 22, 36, 36, {128, 0, 128}));
    // Two groups give 0.5 × 0.5 = 0.25, so red is 63.75, rounded to 64, and blue is 255 × 0.75 =
    // 191.25, rounded to 191. An inner alpha that replaced the outer one would give 128 again.
    EXPECT_TRUE(RegionIs(122, 22, 36, 36, {64, 0, 191}));
}

// One way to make a finished image invisible. The hide step is a plain function pointer, so its
// lambdas must capture nothing and reach everything through the image. GoogleTest finds PrintTo by
// argument lookup and shows the name in its messages.
struct HiddenCase {
    const char* name;
    void (*hide)(ui::Image& image);
    friend void PrintTo(const HiddenCase& c, std::ostream* out) { *out << c.name; }
};

// The fixture already derives from testing::Test, so the parameter comes from WithParamInterface.
// TestWithParam would bring in a second Test base.
class UiRendererHiddenTest : public UiRendererDrawTest, public ::testing::WithParamInterface<HiddenCase> {};

TEST_P(UiRendererHiddenTest, DrawsNothing) {
    engine::SceneObject& canvas = MakeCanvas("Canvas");
    engine::SceneObject& parent = MakeElement("Parent", canvas, {0.0f, 0.0f, 120.0f, 80.0f});
    // The image is hidden after it is built and before the first draw, so it must not appear in
    // any frame. The check then spans the whole window.
    GetParam().hide(MakeImage("Hidden", parent, {10.0f, 10.0f, 40.0f, 40.0f}, kRed, "Solid"));
    Draw();
    EXPECT_TRUE(RegionIs(0, 0, kWidth, kHeight, Bytes(kBackground)));
}

// The last argument makes the test name from the case name, which must be unique and hold just
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiRendererHiddenTest,
    ::testing::Values(HiddenCase{"DisabledGraphic", [](ui::Image& image) { image.setEnabled(false); }},
                      HiddenCase{"InactiveObject",
                                 [](ui::Image& image) { image.sceneObject().SetActive(false); }},
                      HiddenCase{"InactiveParent",
                                 [](ui::Image& image) {
                                     // This switches off the Parent element and leaves the image's
                                     // own object active, so the renderer has to take the state of
                                     // ancestors into account.
                                     image.sceneObject().transform().parent()->sceneObject().SetActive(false);
                                 }},
                      HiddenCase{"TransparentGroup",
                                 [](ui::Image& image) {
                                     // The group sits on the image's own object, which shows that
                                     // an element's own group counts and not just those above it.
                                     image.sceneObject().AddComponent<ui::CanvasGroup>().setAlpha(0.0f);
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// Touches land where the element is drawn: a turned and scaled element colours exactly the
// points the pointer finds in it (away from its smoothed edges).
TEST_F(UiRendererDrawTest, ATurnedAndScaledElementIsDrawnWhereThePointerFindsIt) {
    engine::SceneObject& canvas = MakeCanvas("Canvas");
    ui::Image& image = MakeImage("Turned", canvas, {40.0f, 20.0f, 30.0f, 20.0f}, kRed);
    // Turning by 30 degrees and scaling the axes unequally makes the order of the two matter:
    // applied the other way round, they would skew the rectangle.
    image.sceneObject().transform().setLocalRotation(math::Quaternion::Euler({0.0f, 0.0f, 30.0f}));
    image.sceneObject().transform().setLocalScale({1.5f, 0.8f, 1.0f});
    Draw();
    const auto inside = [&](float x, float y) {
        return ui::ContainsScreenPoint(image.sceneObject(), {x, y});
    };
    int checked = 0;
    for (int y = 0; y < kHeight; y += 3) {
        for (int x = 0; x < kWidth; x += 3) {
            // The pointer test gets the centre of the pixel, half a pixel in from its corner,
            // since that point stands for the pixel's colour.
            const float cx = static_cast<float>(x) + 0.5f;
            const float cy = static_cast<float>(y) + 0.5f;
            const bool in = inside(cx, cy);
            // A sample is skipped if a point two pixels left, right, below or above gives a
            // different answer. Such a pixel is near the outline, where smoothing blends the
            // colours and neither exact value need hold.
            if (in != inside(cx - 2, cy) || in != inside(cx + 2, cy) || in != inside(cx, cy - 2) ||
                in != inside(cx, cy + 2)) {
                continue;
            }
            ++checked;
            ASSERT_TRUE(RegionIs(x, y, 1, 1, Bytes(in ? kRed : kBackground)));
        }
    }
    // Skipped samples check nothing, so this makes sure that enough remained for the comparison to
    // mean something.
    EXPECT_GT(checked, 1000);
}

TEST_F(UiRendererDrawTest, ATextLeavesGlyphPixelsOfItsColourInsideItsRectOnly) {
    engine::SceneObject& canvas = MakeCanvas("Canvas");
    auto& text = MakeElement("Label", canvas, {20.0f, 20.0f, 60.0f, 30.0f}).AddComponent<ui::CanvasText>();
    // The text has markup, a line too long for the rect and more lines than its height holds, so
    // it would spill over the edges if nothing kept it in.
    text.setText("<b>HIT</b> me\nMore lines than fit in the rect\nand\nmore");
    text.setFont("Nunito-Bold");
    text.setFontSizeMax(12.0f);
    text.setColor(kYellow);
    Draw();
    // The rect covers pixels 40..160 × 40..100.
    int glyphPixels = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Rgb pixel = At(x, y);
            const bool inRect = x >= 40 && x < 160 && y >= 40 && y < 100;
            if (!inRect) {
                // Outside the rect a single stray pixel ends the test, because ASSERT returns at
                // once.
                ASSERT_TRUE(RegionIs(x, y, 1, 1, Bytes(kBackground)));
            } else if (pixel.r > 250 && pixel.g > 250 && pixel.b < 5) {
                // Counts just the nearly pure yellow pixels. Smoothed glyph edges mix with the
                // blue background, so they have less red and green and more blue.
                ++glyphPixels;
            }
        }
    }
    EXPECT_GT(glyphPixels, 100);
    // The first line's top-left cell holds the H: a line 24 pixels high from the top.
    EXPECT_FALSE(RegionIs(40, 76, 12, 24, Bytes(kBackground)));
}

TEST_F(UiRendererDrawTest, AChangedTextIsDrawnAnew) {
    engine::SceneObject& canvas = MakeCanvas("Canvas");
    auto& text = MakeElement("Label", canvas, {0.0f, 0.0f, 120.0f, 80.0f}).AddComponent<ui::CanvasText>();
    text.setFontSizeMax(20.0f);
    text.setColor(kGreen);
    // Draws a frame and then counts, so a text must be set before the call and the result belongs
    // to that text alone.
    const auto glyphPixels = [&] {
        Draw();
        int count = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                // The background has no green, so a value above 128 marks a pixel at least about
                // half covered by a glyph.
                count += At(x, y).g > 128 ? 1 : 0;
            }
        }
        return count;
    };
    text.setText("i");
    const int narrow = glyphPixels();
    text.setText("WWWW");
    const int wide = glyphPixels();
    text.setText("i");
    EXPECT_GT(narrow, 0);
    EXPECT_GT(wide, 4 * narrow);
    // Going back to the first text must give exactly the first count. Glyphs left over from the
    // wide text, or a stale layout, would change it.
    EXPECT_EQ(glyphPixels(), narrow);
    text.setText("");
    EXPECT_EQ(glyphPixels(), 0);
}

// A font size and rect size with which a text cannot be laid out. Each case spoils one number and
// keeps the others usable, so a failure points to that number.
struct UnusableTextCase {
    const char* name;
    float fontSize;
    math::Vector2 size;
    friend void PrintTo(const UnusableTextCase& c, std::ostream* out) { *out << c.name; }
};

class UiRendererUnusableTextTest : public UiRendererDrawTest,
                                   public ::testing::WithParamInterface<UnusableTextCase> {};

TEST_P(UiRendererUnusableTextTest, DrawsNothingAndTheOtherTextsStill) {
    engine::SceneObject& canvas = MakeCanvas("Canvas");
    auto& broken = MakeElement("Broken", canvas, {0.0f, 0.0f, 60.0f, 80.0f}).AddComponent<ui::CanvasText>();
    broken.setText("WWW");
    broken.setFontSizeMax(GetParam().fontSize);
    // Replaces the size given to MakeElement. The font size cases pass the same 60 × 80 again, so
    // nothing but the font differs there.
    broken.sceneObject().GetComponent<ui::RectTransform>()->setSizeDelta(GetParam().size);
    auto& fine = MakeElement("Fine", canvas, {60.0f, 0.0f, 60.0f, 80.0f}).AddComponent<ui::CanvasText>();
    fine.setText("WWW");
    // Several frames show that the unusable text stays undrawn, and its neighbour drawn, on
    // repeated draws too.
    for (int frame = 0; frame < 3; ++frame) {
        Draw();
    }
    // Broken has the left 60 units, pixels 0..120, and Fine the next 60. The first half must be
    // empty and the second must not be.
    EXPECT_TRUE(RegionIs(0, 0, 120, kHeight, Bytes(kBackground)));
    EXPECT_FALSE(RegionIs(120, 0, 120, kHeight, Bytes(kBackground)));
}

// NaN and infinity need cases beside zero: NaN makes every ordered comparison false, so a test for
// "zero or less" lets it through, and infinity passes as a positive size.
INSTANTIATE_TEST_SUITE_P(Cases, UiRendererUnusableTextTest,
                         ::testing::Values(UnusableTextCase{"NaNFontSize", std::nanf(""), {60.0f, 80.0f}},
                                           UnusableTextCase{"InfiniteFontSize", INFINITY, {60.0f, 80.0f}},
                                           UnusableTextCase{"ZeroFontSize", 0.0f, {60.0f, 80.0f}},
                                           UnusableTextCase{"NaNWidth", 12.0f, {std::nanf(""), 80.0f}},
                                           UnusableTextCase{"InfiniteHeight", 12.0f, {60.0f, INFINITY}},
                                           UnusableTextCase{"ZeroWidth", 12.0f, {0.0f, 80.0f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiRendererDrawTest, AVideoSurfaceShowsThePlaceholderWhileItsClipPlays) {
    video::VideoClipRegistry clips;
    clips.Add(video::VideoClip("Promo", std::chrono::seconds(2)));
    engine::SceneObject& canvas = MakeCanvas("Canvas");
    // White leaves a sprite's colours unchanged when it tints them, so the placeholder appears as
    // its own magenta, while the bare image is plain white.
    ui::Image& surface = MakeImage("Surface", canvas, {10.0f, 10.0f, 40.0f, 30.0f}, math::Color::white());
    auto& player = surface.sceneObject().AddComponent<video::VideoPlayer>(clips);
    // Choosing a clip does not start it, so the first draw still shows the white image. Play
    // brings in the placeholder and Stop takes it away again.
    player.setClip("Promo");
    Draw();
    EXPECT_TRUE(RegionIs(22, 22, 76, 56, {255, 255, 255}));
    player.Play();
    Draw();
    EXPECT_TRUE(RegionIs(22, 22, 76, 56, {255, 0, 255}));
    player.Stop();
    Draw();
    EXPECT_TRUE(RegionIs(22, 22, 76, 56, {255, 255, 255}));
}

}  // namespace
}  // namespace render::testing

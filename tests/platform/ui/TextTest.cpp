/*
 * Checks how rich text is laid out in a grid of glyph cells and how a point is traced back to the
 * link whose glyph it hits. The RichTextLayout tests work in the text's own units without a scene:
 * links by point, cell positions, and the choice of a font size. The CanvasText test adds the step
 * from screen pixels to those units, through canvas and object scale. Tags take no cell, so link
 * positions follow from counting the visible characters alone.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "UiFixture.h"
#include "platform/ui/RichTextLayout.h"
#include "platform/ui/Text.h"

namespace ui::testing {
namespace {

// A 100 x 40 area from (0, 0); font size 20: glyphs 10 wide, lines 20 high, ten glyphs a line;
// the first line spans y 20..40, the second 0..20.
struct LinkCase {
    const char* name;
    std::string text;
    math::Vector2 point;
    // Holds the id and the link's whole visible text; an empty optional means that LinkAt has to
    // return null.
    std::optional<TextLink> link;
};

class LinkAtTest : public ::testing::TestWithParam<LinkCase> {};

TEST_P(LinkAtTest, FindsTheLinkWhoseGlyphLiesUnderThePoint) {
    const LinkCase& c = GetParam();
    const RichTextLayout layout(c.text, {0, 0, 100, 40}, 20.0f);
    const TextLink* link = layout.LinkAt(c.point);
    if (c.link) {
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(*link, *c.link);
    } else {
        EXPECT_EQ(link, nullptr);
    }
}

// In "ab" plus link "cd", c and d cover x 20 to 40: 25 hits, while 40 already belongs to e, as
// right edges are exclusive. WrappedLink: a and b fill x 80 to 100 of the first line, c and d x 0
// to 20 of the second, and either part returns the full "abcd". The five bytes before z are two
// characters, so z covers x 20 to 30. A bracket that opens no complete tag takes a cell like other
// text.
INSTANTIATE_TEST_SUITE_P(
    Cases, LinkAtTest,
    ::testing::Values(
        LinkCase{"OnTheLink", R"(ab<link="privacy">cd</link>ef)", {25, 30}, TextLink{"privacy", "cd"}},
        LinkCase{"LinkEndsBeforeTheNextGlyph", R"(ab<link="privacy">cd</link>ef)", {40, 30}, std::nullopt},
        LinkCase{"BeforeTheLink", R"(ab<link="privacy">cd</link>ef)", {19.9f, 30}, std::nullopt},
        LinkCase{"UnquotedId", "<link=terms>xy</link>", {5, 30}, TextLink{"terms", "xy"}},
        LinkCase{"OtherTagsTakeNoRoom",
                 "<b>a</b><color=#ff0000><link=x>b</link></color>",
                 {15, 30},
                 TextLink{"x", "b"}},
        LinkCase{"BelowTheLastLine", "<link=x>abc</link>", {5, 10}, std::nullopt},
        LinkCase{"NewlineStartsALine", "abc\n<link=x>d</link>", {5, 10}, TextLink{"x", "d"}},
        LinkCase{"WrapsAtTheRightEdge", "0123456789<link=x>w</link>", {5, 10}, TextLink{"x", "w"}},
        LinkCase{
            "WrappedLinkCoversBothLines", "01234567<link=x>abcd</link>", {85, 30}, TextLink{"x", "abcd"}},
        LinkCase{"WrappedLinkSecondLine", "01234567<link=x>abcd</link>", {15, 10}, TextLink{"x", "abcd"}},
        LinkCase{"MultiByteCharactersAreOneGlyph",
                 "\xC3\xA9\xE2\x82\xAC<link=x>z</link>",
                 {25, 30},
                 TextLink{"x", "z"}},
        LinkCase{"LinkTextKeepsMultiByteCharacters",
                 "<link=x>\xC3\xA9</link>",
                 {5, 30},
                 TextLink{"x", "\xC3\xA9"}},
        LinkCase{"UnclosedLinkRunsToTheEnd", "a<link=x>bcd", {35, 30}, TextLink{"x", "bcd"}},
        LinkCase{"NewLinkEndsTheOpenOne", "<link=x>a<link=y>b", {5, 30}, TextLink{"x", "a"}},
        LinkCase{"LoneBracketIsAGlyph", "a<b<link=x>c</link>", {35, 30}, TextLink{"x", "c"}},
        LinkCase{"UnterminatedTagIsText", "<link=x", {5, 30}, std::nullopt},
        LinkCase{"SecondOfTwoLinks", "<link=a>1</link> <link=b>2</link>", {25, 30}, TextLink{"b", "2"}}),
    [](const ::testing::TestParamInfo<LinkCase>& info) { return info.param.name; });

TEST(RichTextLayoutTest, GlyphCellsFillLinesFromTheTopLeft) {
    const RichTextLayout layout("ab\nc", {5, 10, 100, 60}, 20.0f);
    ASSERT_EQ(layout.glyphs().size(), 3u);
    // The area's top is 10 + 60 = 70, so the first line spans y 50 to 70 and the second 30 to 50.
    // The newline gets no cell, hence three glyphs.
    EXPECT_EQ(layout.glyphs()[0].cell, (math::Rect{5, 50, 10, 20}));
    EXPECT_EQ(layout.glyphs()[1].cell, (math::Rect{15, 50, 10, 20}));
    EXPECT_EQ(layout.glyphs()[2].cell, (math::Rect{5, 30, 10, 20}));
}

TEST(RichTextLayoutTest, NarrowAreaPutsOneGlyphOnEachLine) {
    // A glyph is 10 wide and the area 4, yet each line still takes one, and its cell sticks out
    // instead of being cut or dropped.
    const RichTextLayout layout("ab", {0, 0, 4, 40}, 20.0f);
    ASSERT_EQ(layout.glyphs().size(), 2u);
    EXPECT_EQ(layout.glyphs()[1].cell, (math::Rect{0, 0, 10, 20}));
}

TEST(RichTextLayoutTest, NonPositiveFontSizeLaysOutNothing) {
    EXPECT_TRUE(RichTextLayout("<link=x>a</link>", {0, 0, 100, 40}, 0.0f).glyphs().empty());
    EXPECT_TRUE(RichTextLayout("a", {0, 0, 100, 40}, -3.0f).glyphs().empty());
}

struct FitCase {
    const char* name;
    const char* text;
    math::Rect area;
    float expected;
};

class FittingFontSizeTest : public ::testing::TestWithParam<FitCase> {};

// The size falls in steps of a tenth. "Power" is 50 wide at 20, 45 at 18 and 40.5 at 16.2, the
// first to fit into 44. Three lines are 60, 54 and then 48.6 high against 50. Ten letters never
// fit into 20 whole, so the search stops at 0.9 to the seventh power, 0.478, the first step below
// half the size, where words may break.
TEST_P(FittingFontSizeTest, PicksTheLargestSizeThatKeepsWordsWholeWithinTheArea) {
    EXPECT_NEAR(RichTextLayout::FittingFontSize(GetParam().text, GetParam().area, 20.0f), GetParam().expected,
                1e-3f);
}

// Glyphs are half the size wide: at 20 a glyph takes 10 units.
INSTANTIATE_TEST_SUITE_P(
    Sizes, FittingFontSizeTest,
    ::testing::Values(FitCase{"FitsAtTheLargest", "Power", {0, 0, 100, 40}, 20.0f},
                      FitCase{"AWordTooWideShrinks", "Power", {0, 0, 44, 40}, 20.0f * 0.9f * 0.9f},
                      FitCase{"LinesTooTallShrink", "a\nb\nc", {0, 0, 100, 50}, 20.0f * 0.9f * 0.9f},
                      FitCase{"WrappingBetweenWordsIsKept", "ab cd", {0, 0, 30, 40}, 20.0f},
                      FitCase{"WordsBreakOnceAtHalfSize", "abcdefghij", {0, 0, 20, 400}, 20.0f * 0.4782969f},
                      FitCase{"AnEmptyTextFits", "", {0, 0, 1, 1}, 20.0f}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return info.param.name; });

TEST_F(UiTest, CanvasTextFindsTheLinkUnderAScreenPoint) {
    engine::SceneObject& canvas = MakeCanvas("Canvas");
    canvas.AddComponent<CanvasScaler>().setReferenceResolution({200, 150});  // scale factor 2
    auto& text = MakeElement("Label", canvas, {10, 20, 100, 40}).AddComponent<CanvasText>();
    text.setFontSizeMax(20);
    text.setText(R"(Read our <link="https://example.com/privacy">policy</link>.)");
    // The label's top-left corner is 10 units right and 60 units up from the canvas's bottom
    // left: screen (20, 120). Glyphs are 20 px wide, lines 40 px high, ten glyphs a line, so the
    // "p" of the link ends the first line and "olicy." starts the second.
    const TextLink policy{"https://example.com/privacy", "policy"};
    EXPECT_EQ(text.FindLinkAt({20 + 9 * 20 + 1, 119}), policy);
    EXPECT_EQ(text.FindLinkAt({21, 79}), policy);
    // One glyph to the left of the "p" is the space before the link.
    EXPECT_EQ(text.FindLinkAt({20 + 8 * 20 + 1, 119}), std::nullopt);
    // Below the "p" the second line has ended, as it holds just six glyphs.
    EXPECT_EQ(text.FindLinkAt({20 + 9 * 20 + 1, 79}), std::nullopt);

    // At scale 0 no text position corresponds to the pixel, so a point that hit the link before
    // now finds nothing.
    text.transform().setLocalScale({0, 0, 1});
    EXPECT_EQ(text.FindLinkAt({20 + 9 * 20 + 1, 119}), std::nullopt);
}

TEST_F(UiTest, WorldTextTakesNoPointer) {
    // No setter is called, so both checks read the values a new component starts with.
    const auto& text = host.CreateObject("Damage").AddComponent<WorldText>();
    EXPECT_FALSE(text.raycastTarget());
    EXPECT_EQ(text.fontSizeMax(), TextBase::kDefaultFontSizeMax);
}

}  // namespace
}  // namespace ui::testing

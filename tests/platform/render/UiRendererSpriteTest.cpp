/*
 * Checks how UiRenderer draws styled sprites and what it does when a style cannot be had. The
 * fallback cases each break the sprites file in another way and expect the same rounded rectangle
 * plus one logged error. Another test stretches a bordered sprite, and the last loads the shipped
 * styles without a window.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "UiRendererFixture.h"
#include "platform/render/SpriteStyles.h"

namespace render::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr math::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};

// A sprite drawn as the fallback, a white rounded rectangle: filled in the middle and along its
// edges' centres, its corners left out.
void ExpectRoundedRectangle(const UiRendererTest& test) {
    // The image covers pixels 40..200 × 20..140; the fallback's corners round off 24 units.
    EXPECT_TRUE(test.RegionIs(60, 40, 120, 80, Bytes(kRed)));
    // At half the height of the left side, starting one pixel in from the image's edge at x = 40.
    EXPECT_TRUE(test.RegionIs(41, 78, 4, 4, Bytes(kRed)));
    EXPECT_TRUE(test.RegionIs(40, 20, 6, 6, Bytes(UiRendererTest::kBackground)));
    // The opposite corner: the last six pixels before x = 200 and y = 140.
    EXPECT_TRUE(test.RegionIs(194, 134, 6, 6, Bytes(UiRendererTest::kBackground)));
}

struct FallbackCase {
    const char* name;
    const char* spritesFile;  // null: none
    const char* loggedError;
    friend void PrintTo(const FallbackCase& c, std::ostream* out) { *out << c.name; }
};

class UiRendererFallbackTest : public UiRendererTest, public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(UiRendererFallbackTest, DrawsAPlainRoundedRectangleAndLogsWhy) {
    // A null text leaves the folder without the file, which is a case of its own.
    if (GetParam().spritesFile != nullptr) {
        WriteSprites(GetParam().spritesFile);
    }
    MakeImage("Panel", MakeCanvas("Canvas"), {20.0f, 10.0f, 80.0f, 60.0f}, kRed, "Panel");
    Draw();
    ExpectRoundedRectangle(*this);
    // Has to stop the test on a mismatch, since the next line reads the first element.
    ASSERT_EQ(LoggedErrors().size(), 1u);
    EXPECT_THAT(LoggedErrors()[0], HasSubstr(GetParam().loggedError));
    Draw();
    EXPECT_EQ(LoggedErrors().size(), 1u) << "logged once";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UiRendererFallbackTest,
    ::testing::Values(FallbackCase{"NoFile", nullptr, "Cannot read the sprites file"},
                      FallbackCase{"NotJson", "{\"Panel\": ", "is not a JSON object"},
                      FallbackCase{"MissingName", R"({"Other": {}})", "No style for sprite \"Panel\""},
                      FallbackCase{"UnknownShape", R"({"Panel": {"layers": [{"shape": "blob"}]}})",
                                   "unknown shape \"blob\""},
                      FallbackCase{"ColourOutOfRange", R"({"Panel": {"layers": [{"color": [2, 0, 0]}]}})",
                                   "out of range"},
                      FallbackCase{"NegativeSize", R"({"Panel": {"size": [-4, 16]}})", "out of range"}),
    [](const auto& info) { return std::string(info.param.name); });

// Plain stretching would turn the pill into an ellipse 200 by 40 pixels, and (44, 62) would lie
// outside it: 0.76² + 0.9² is about 1.39. With the ends kept 20 pixels deep, the straight middle
// starts at x = 40 and covers that point.
TEST_F(UiRendererTest, ABorderedSpriteKeepsItsCornersWhenStretched) {
    WriteSprites(
        R"({"Pill": {"size": [32, 32], "border": 16, "layers": [{"shape": "rect", "radius": 16}]}})");
    MakeImage("Pill", MakeCanvas("Canvas"), {10.0f, 30.0f, 100.0f, 20.0f}, kRed, "Pill");
    Draw();
    // Pixels 20..220 × 60..100: round ends 20 pixels deep (the border at scale 2), a straight middle.
    EXPECT_TRUE(RegionIs(44, 62, 152, 36, Bytes(kRed)));
    // The round end is centred on (40, 80) with radius 20. Even this square's inner corner (24,
    // 64) is 22.6 away, so the whole square stays background.
    EXPECT_TRUE(RegionIs(20, 60, 4, 4, Bytes(kBackground)));
    EXPECT_TRUE(RegionIs(216, 96, 4, 4, Bytes(kBackground)));
    EXPECT_TRUE(RegionIs(24, 78, 4, 4, Bytes(kRed)));
}

TEST(UiRendererArtTest, TheShippedSpritesFileStylesEverySpriteWithoutAnError) {
    auto log = std::make_shared<logging::MemoryAppender>();
    // Added before the load, so that messages from reading the file are caught as well as those
    // from the lookups.
    logging::AddAppender(log);
    SpriteStyles styles =
        SpriteStyles::Load(std::filesystem::path(TESSERA_SHIPPED_RESOURCES) / "art/ui/sprites.json");
    for (const char* name : {"ButtonRounded", "PopupRounded", "BackgroundGradient", "Coin", "Arrow", "Cross",
                             "FlyingParticleCurrency", "EmojiGrin", "VideoPlaceholder"}) {
        EXPECT_FALSE(styles.Find(name).layers.empty()) << name;
    }
    // The expectations above do not leave the test when they fail, so the appender is removed in
    // that case too.
    logging::RemoveAppender(log);
    EXPECT_THAT(log->Lines(), IsEmpty());
}

}  // namespace
}  // namespace render::testing

/*
 * Feeds JSON to SceneLooks, as text through Parse or as a file through Load, and checks both the
 * looks that come out and the messages logged on the way. Bad input does not throw: it is logged,
 * and the affected entry falls back to a default while good neighbours are kept. Because the
 * fixture captures the log from before the parse, a test can demand silence for good input as well
 * as a message for bad. The malformed inputs run through one parameterized test that looks up the
 * same name, "Bad", in each section.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>

#include "platform/render/SceneLooks.h"
#include "tests/platform/render/CapturedLog.h"

namespace render {
namespace {

using math::Color;
using math::Vector3;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class SceneLooksTest : public ::testing::Test {
  protected:
    // The bare testing here is render::testing, which hides GoogleTest's namespace inside render;
    // that is why GoogleTest names are written with a leading ::.
    testing::CapturedLog log;
};

TEST_F(SceneLooksTest, ReadsMaterialsShapesEffectsAndLightWithoutComplaint) {
    // Shapes come in two forms, a single object or an array of parts, and colours with three or
    // four numbers. The sample uses each, so an empty log shows that all of them are accepted.
    const SceneLooks looks = SceneLooks::Parse(R"({
      "defaultColor": [0.5, 0.5, 0.5],
      "light": { "direction": [0, -2, 0], "color": [0.5, 0.5, 0.5], "ambient": [0.1, 0.2, 0.3, 1] },
      "materials": { "Wood": [0.8, 0.6, 0.4], "Glass": [1, 1, 1, 0.5] },
      "shapes": { "Hand": { "shape": "box", "size": [1, 2, 3], "material": "Wood" },
                  "Post": { "shape": "cylinder", "size": [2, 4, 2], "material": "Glass" },
                  "Mallet": [ { "shape": "box", "size": [1, 1, 1], "material": "Wood" },
                              { "shape": "cylinder", "size": [0.5, 3, 0.5], "offset": [0, -2, 0],
                                "material": "Glass" } ] },
      "particles": { "default": { "color": [1, 0, 0], "size": 0.5 }, "Dust": { "color": [0, 1, 0], "size": 2 } },
      "trails": { "Trail": { "color": [0, 0, 1, 0.5], "width": 0.25 } }
    })",
                                               "looks");
    EXPECT_THAT(log.Lines(), IsEmpty());
    // Three numbers give an opaque colour: alpha becomes 1.
    EXPECT_EQ(looks.MaterialColor("Wood"), (Color{0.8f, 0.6f, 0.4f, 1.0f}));
    EXPECT_EQ(looks.MaterialColor("Glass"), (Color{1.0f, 1.0f, 1.0f, 0.5f}));

    ASSERT_NE(looks.ShapeOf("Hand"), nullptr);
    EXPECT_EQ(looks.ShapeOf("Hand")->materials, std::vector<std::string>{"Wood"});
    EXPECT_EQ(looks.ShapeOf("Hand")->mesh->bounds().size(), (Vector3{1.0f, 2.0f, 3.0f}));
    ASSERT_NE(looks.ShapeOf("Post"), nullptr);
    EXPECT_NEAR(looks.ShapeOf("Post")->mesh->bounds().size().x, 2.0f, 1e-5f);
    EXPECT_NEAR(looks.ShapeOf("Post")->mesh->bounds().size().y, 4.0f, 1e-5f);
    ASSERT_NE(looks.ShapeOf("Mallet"), nullptr);
    EXPECT_EQ(looks.ShapeOf("Mallet")->materials, (std::vector<std::string>{"Wood", "Glass"}));
    EXPECT_EQ(looks.ShapeOf("Mallet")->mesh->subMeshCount(), 2);
    // Sizes are full extents about the centre. The box spans y from -0.5 to 0.5; the cylinder, 3
    // high and moved by -2, spans -3.5 to -0.5. Together they reach from -3.5 to 0.5.
    EXPECT_NEAR(looks.ShapeOf("Mallet")->mesh->bounds().min().y, -3.5f, 1e-5f);
    EXPECT_NEAR(looks.ShapeOf("Mallet")->mesh->bounds().max().y, 0.5f, 1e-5f);
    EXPECT_EQ(looks.ShapeOf("Ground"), nullptr);

    EXPECT_EQ(looks.ParticlesOf("Dust").size, 2.0f);
    EXPECT_EQ(looks.ParticlesOf("Sparks").color, (Color{1.0f, 0.0f, 0.0f, 1.0f}));  // the default entry
    EXPECT_EQ(looks.TrailOf("Trail").width, 0.25f);
    // The sample has no "default" trail, so an unknown name gets the built-in look, unlike the
    // particles above.
    EXPECT_EQ(looks.TrailOf("Other").width, TrailLook{}.width);
    // The direction is kept as written, with its length of 2, and not normalized.
    EXPECT_EQ(looks.lighting().direction, (Vector3{0.0f, -2.0f, 0.0f}));
    EXPECT_EQ(looks.lighting().ambient, (Color{0.1f, 0.2f, 0.3f, 1.0f}));
}

TEST_F(SceneLooksTest, TheShippedArtReadsWithoutComplaint) {
    // TESSERA_ART_DIRECTORY has to be defined by the build. Parsing the real file here makes a
    // typing error in the art fail a test.
    const SceneLooks looks =
        SceneLooks::Load(std::filesystem::path(TESSERA_ART_DIRECTORY) / "scene" / "materials.json");
    EXPECT_THAT(log.Lines(), IsEmpty());
    EXPECT_NE(looks.ShapeOf("HandView"), nullptr);
    EXPECT_NE(looks.ShapeOf("Ground"), nullptr);
}

TEST_F(SceneLooksTest, AMaterialNotFoundTakesTheDefaultColourAndIsLoggedOnce) {
    const SceneLooks looks = SceneLooks::Parse(R"({ "defaultColor": [0, 1, 0] })", "looks");
    EXPECT_EQ(looks.MaterialColor("Chalk"), (Color{0.0f, 1.0f, 0.0f, 1.0f}));
    // The second lookup gives the same colour but adds no line, so a material looked up again and
    // again does not flood the log.
    EXPECT_EQ(looks.MaterialColor("Chalk"), (Color{0.0f, 1.0f, 0.0f, 1.0f}));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_THAT(log.Lines()[0], HasSubstr("'Chalk'"));
}

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
// logged is a piece of the expected message, usually the path of the bad entry within the JSON.
struct MalformedCase {
    const char* name;
    const char* text;
    const char* logged;
};

void PrintTo(const MalformedCase& param, std::ostream* os) { *os << param.name; }

// Takes WithParamInterface rather than TestWithParam, which would bring in a second
// ::testing::Test base beside the one from SceneLooksTest.
class SceneLooksMalformedTest : public SceneLooksTest, public ::testing::WithParamInterface<MalformedCase> {};

// Whatever is wrong, the good entries beside it stay and the rest falls back to the defaults.
TEST_P(SceneLooksMalformedTest, IsLoggedAndFallsBack) {
    const MalformedCase& param = GetParam();
    const SceneLooks looks = SceneLooks::Parse(param.text, "art/materials.json");
    EXPECT_THAT(log.Text(), HasSubstr("art/materials.json"));
    EXPECT_THAT(log.Text(), HasSubstr(param.logged));
    // Checks each section for "Bad" whichever one the case spoils: in the other sections the name
    // is absent, which must give the same defaults.
    EXPECT_EQ(looks.MaterialColor("Bad"), SceneLooks::kDefaultColor);
    EXPECT_EQ(looks.ShapeOf("Bad"), nullptr);
    EXPECT_EQ(looks.ParticlesOf("Bad").size, ParticleLook{}.size);
    EXPECT_EQ(looks.TrailOf("Bad").width, TrailLook{}.width);
    EXPECT_EQ(looks.lighting().direction, Lighting{}.direction);
    const std::string text = param.text;
    // Cases that carry a "Good" material show that one bad entry does not take its neighbours with
    // it. The others have nothing to keep.
    if (text.find("\"Good\"") != std::string::npos) {
        EXPECT_EQ(looks.MaterialColor("Good"), (Color{0.0f, 0.5f, 1.0f, 1.0f}));
    }
}

// The cases go from the whole text down to single values. 1e300 is valid JSON and fits a double
// but not a float. In ShapeWithABadPart the first part is fine and the second has an offset of two
// numbers; the shape is dropped whole, not drawn with the part that is left.
INSTANTIATE_TEST_SUITE_P(
    Files, SceneLooksMalformedTest,
    ::testing::Values(
        MalformedCase{"NotJson", R"({ "materials": )", "is not valid JSON"},
        MalformedCase{"NotAnObject", R"([1, 2, 3])", "is not a JSON object"},
        MalformedCase{"MaterialsNotAnObject", R"({ "materials": [0, 1] })", "materials is not an object"},
        MalformedCase{"ColourOfText", R"({ "materials": { "Bad": "red", "Good": [0, 0.5, 1] } })",
                      "materials.Bad"},
        MalformedCase{"ColourTooShort", R"({ "materials": { "Bad": [1, 0], "Good": [0, 0.5, 1] } })",
                      "materials.Bad"},
        MalformedCase{"ColourOutOfRange", R"({ "materials": { "Bad": [1e300, 0, 0], "Good": [0, 0.5, 1] } })",
                      "materials.Bad"},
        MalformedCase{"UnknownShape",
                      R"({ "shapes": { "Bad": { "shape": "cone", "size": [1, 1, 1], "material": "M" } } })",
                      "shapes.Bad"},
        MalformedCase{"FlatShape",
                      R"({ "shapes": { "Bad": { "shape": "box", "size": [1, 0, 1], "material": "M" } } })",
                      "shapes.Bad"},
        MalformedCase{"ShapeOfNoParts", R"({ "shapes": { "Bad": [] } })", "shapes.Bad"},
        MalformedCase{"ShapeWithABadPart",
                      R"({ "shapes": { "Bad": [ { "shape": "box", "size": [1, 1, 1], "material": "M" },
                                                { "shape": "box", "size": [1, 1, 1], "offset": [0, 1],
                                                  "material": "M" } ] } })",
                      "shapes.Bad"},
        MalformedCase{"ShapeWithoutMaterial",
                      R"({ "shapes": { "Bad": { "shape": "box", "size": [1, 1, 1] } } })", "shapes.Bad"},
        MalformedCase{"ParticlesOfNoSize", R"({ "particles": { "Bad": { "color": [1, 1, 1], "size": 0 } } })",
                      "particles.Bad"},
        MalformedCase{"TrailWithoutColour", R"({ "trails": { "Bad": { "width": 1 } } })", "trails.Bad"},
        MalformedCase{"LightOfNoDirection", R"({ "light": { "direction": [0, 0, 0] } })", "light.direction"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneLooksTest, AFileThatCannotBeReadIsLogged) {
    const SceneLooks looks = SceneLooks::Load("/nonexistent/scene/materials.json");
    EXPECT_THAT(log.Text(), HasSubstr("/nonexistent/scene/materials.json: cannot be read"));
    EXPECT_EQ(looks.MaterialColor("Wood"), SceneLooks::kDefaultColor);
}

TEST_F(SceneLooksTest, AFileLargerThanAMebibyteIsRefused) {
    // The process id keeps test runs at the same time from sharing the file.
    const auto file = std::filesystem::temp_directory_path() /
                      ("tessera-scene-looks-" + std::to_string(::getpid()) + ".json");
    {
        // The inner scope closes the stream, so the full content is written before Load reads it.
        std::ofstream out(file);
        // Trailing spaces are allowed in JSON, so the text stays valid and size is the one reason
        // to refuse it. The padding alone is 1 << 20 = 1048576 bytes, and the object before it
        // takes the file over the limit.
        out << R"({ "materials": { "Wood": [1, 0, 0] } })" << std::string(1 << 20, ' ');
    }
    const SceneLooks looks = SceneLooks::Load(file);
    std::filesystem::remove(file);
    EXPECT_THAT(log.Text(), HasSubstr("is larger than 1048576 bytes"));
    // The red given for "Wood" must not show up: a refused file contributes nothing.
    EXPECT_EQ(looks.MaterialColor("Wood"), SceneLooks::kDefaultColor);
}

}  // namespace
}  // namespace render

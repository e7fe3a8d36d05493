/*
 * Draws small scenes into a hidden window through SceneRenderer and checks the colours of pixels
 * read back from it. A test writes its art file, fills the host with cameras and objects, calls
 * Draw and then looks at pixels through At or Centre; a later change to the scene shows there
 * after another Draw. SceneRendererTest holds the window, host and renderer these steps share, and
 * the fixtures derived from it add case parameters, world texts or a captured log. Where a test
 * asks the camera's own WorldToScreenPoint for a place, drawing and projection have to agree.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TrailRenderer.h"
#include "platform/mesh/MeshFilter.h"
#include "platform/mesh/MeshRenderer.h"
#include "platform/mesh/Primitives.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/WorldTextPass.h"
#include "platform/ui/Text.h"
#include "platform/window/GlWindow.h"
#include "tests/platform/render/CapturedLog.h"

namespace render {
namespace {

using math::Color;
using math::Vector3;
using ::testing::HasSubstr;

// With unequal sides, a mix-up of width and height can show in the pixels; in a square window it
// could not.
constexpr int kWidth = 64;
constexpr int kHeight = 96;
// The opposite of the texts' yellow in each colour channel, which lets CountText tell from a pixel
// how far a glyph covers it.
constexpr Color kBackground{0.0f, 0.0f, 1.0f, 1.0f};
// Has to equal "Red" in the art texts below, as the tests compare the drawn material with this
// constant.
constexpr Color kRed{0.8f, 0.2f, 0.1f, 1.0f};
constexpr Color kMagenta{1.0f, 0.0f, 1.0f, 1.0f};

// Unlit (all ambient), so a material shows its colour exactly.
constexpr const char* kFlatArt = R"({
  "light": { "direction": [0, 0, 1], "color": [0, 0, 0], "ambient": [1, 1, 1] },
  "materials": { "Red": [0.8, 0.2, 0.1], "Green": [0.1, 0.7, 0.2], "Glass": [1, 1, 1, 0.5],
                 "RedGlass": [0.8, 0.2, 0.1, 0.5] },
  "shapes": { "Marker": [ { "shape": "box", "size": [1, 1, 1], "offset": [-0.6, 0, 0], "material": "Green" },
                          { "shape": "cylinder", "size": [1, 1, 1], "offset": [0.6, 0, 0], "material": "Red" } ] },
  "particles": { "default": { "color": [1, 1, 0], "size": 1.0 } },
  "trails": { "default": { "color": [0, 1, 1], "width": 0.6 } }
})";

struct Rgba {
    int r, g, b, a;
};

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages. Alpha is
// left out, as IsColor does not compare it either.
void PrintTo(const Rgba& pixel, std::ostream* os) {
    *os << "RGB " << pixel.r << ", " << pixel.g << ", " << pixel.b;
}

// A hidden window, a host whose screen matches it, and an art folder of the test's own.
class SceneRendererTest : public ::testing::Test {
  protected:
    SceneRendererTest() {
        // The camera's screen points are compared with window pixels, so the host's screen must
        // have the window's size.
        host.screen().setSize(kWidth, kHeight);
        std::filesystem::create_directories(artDirectory / "scene");
    }
    ~SceneRendererTest() override { std::filesystem::remove_all(artDirectory); }

    // The temporary stream closes at the end of the statement, so the text has been written out by
    // the time the caller goes on to Draw. Call it before the first Draw, which makes the
    // renderer.
    void WriteArt(const std::string& text) {
        std::ofstream(artDirectory / "scene" / "materials.json") << text;
    }

    // The camera keeps its default rotation and looks along +z, so from the default position the
    // origin lies 5 units ahead, at the centre of the picture.
    engine::Camera& AddCamera(Vector3 position = {0.0f, 0.0f, -5.0f}) {
        engine::SceneObject& object = host.CreateObject("Camera");
        object.transform().setPosition(position);
        auto& camera = object.AddComponent<engine::Camera>();
        camera.setBackgroundColor(kBackground);
        return camera;
    }

    // The size goes into the mesh's vertices and not into the transform, which leaves the local
    // scale free for tests to set, as the lighting cases do.
    mesh::MeshRenderer& AddCube(const std::string& material, Vector3 position = {}, float size = 1.0f,
                                engine::Transform* parent = nullptr) {
        engine::SceneObject& object = host.CreateObject("Cube", parent);
        object.transform().setPosition(position);
        object.AddComponent<mesh::MeshFilter>().setMesh(
            std::make_shared<const mesh::Mesh>(mesh::primitives::Box(Vector3::one() * size)));
        // This local hides the fixture's member of the same name, the SceneRenderer, for the rest
        // of the method.
        auto& renderer = object.AddComponent<mesh::MeshRenderer>();
        renderer.setMaterial(material);
        return renderer;
    }

    // Draws a frame from the art written so far and reads it back.
    void Draw() {
        // Made at the first Draw and not in the constructor, so that a test can write its art
        // beforehand or leave the file out. Later draws reuse it, which lets tests see what it
        // carries from one frame to the next.
        if (!renderer) {
            renderer = std::make_unique<SceneRenderer>(artDirectory);
        }
        renderer->Draw(host, kWidth, kHeight);
        pixels = window.ReadPixels();
    }

    // x to the right and y up from the bottom-left corner, as the camera's screen points are.
    Rgba At(int x, int y) const {
        // The rows are stored from the top, so y is flipped: At(0, 0) reads row 95, which starts
        // at byte 95 * 64 * 4 = 24320. There is no range check, so x and y must lie inside the
        // window and Draw must have filled the pixels.
        const std::uint8_t* p = &pixels[(static_cast<std::size_t>(kHeight - 1 - y) * kWidth + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    // The cast cuts off the fraction, giving the pixel that contains the point: (40.7, 12.2) reads
    // pixel (40, 12). Points off the screen have to be ruled out by the caller.
    Rgba At(Vector3 screen) const { return At(static_cast<int>(screen.x), static_cast<int>(screen.y)); }
    Rgba Centre() const { return At(kWidth / 2, kHeight / 2); }

    // Members are destroyed in reverse order, so the renderer goes before the host and the window
    // it draws with. Keep the window declared ahead of the renderer.
    window::GlWindow window{{.width = kWidth, .height = kHeight, .visible = false}};
    // The process id and the test's name keep tests running side by side out of each other's
    // folders. The name of a parameterised test contains a slash, which makes a nested folder;
    // create_directories in the constructor copes with that.
    const std::filesystem::path artDirectory =
        std::filesystem::temp_directory_path() /
        ("tessera-scene-renderer-" + std::to_string(::getpid()) + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    engine::ManualClock clock;
    engine::Host host{clock};
    std::unique_ptr<SceneRenderer> renderer;
    std::vector<std::uint8_t> pixels;
};

// Rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128, and 0.25 gives 64.25, cut to 64.
int Byte(float channel) { return static_cast<int>(channel * 255.0f + 0.5f); }

// Allows each channel to be 2 off, which absorbs rounding in blending and lighting, and ignores
// alpha. It works on Rgba and on colours given as floats from 0 to 1.
MATCHER_P(IsColor, color,
          "is RGB " + std::to_string(Byte(color.r)) + ", " + std::to_string(Byte(color.g)) + ", " +
              std::to_string(Byte(color.b))) {
    const auto near = [](int byte, float channel) { return std::abs(byte - Byte(channel)) <= 2; };
    return near(arg.r, color.r) && near(arg.g, color.g) && near(arg.b, color.b);
}

// Some shade of the default colour, magenta, however it is lit.
MATCHER(IsMagentaShade, "is a shade of magenta") { return arg.g == 0 && arg.r > 64 && arg.b > 64; }

// Alpha stays as it is, since lighting dims a colour without making it translucent.
constexpr Color Scaled(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a}; }

TEST_F(SceneRendererTest, TheCubeShowsItsMaterialOverTheBackground) {
    WriteArt(kFlatArt);
    AddCamera();
    AddCube("Red");
    Draw();
    EXPECT_THAT(Centre(), IsColor(kRed));
    // The four corners, one pixel in from the edges, show that the cube does not fill the window
    // and that the clear reaches all sides.
    for (const auto& [x, y] :
         {std::pair{1, 1}, {kWidth - 2, 1}, {1, kHeight - 2}, {kWidth - 2, kHeight - 2}}) {
        EXPECT_THAT(At(x, y), IsColor(kBackground)) << x << ", " << y;
    }
}

// The share follows from the art in the test: 0.25 ambient plus 0.75 times the cosine between the
// face's normal and the way back to the light, with negative cosines counted as 0.
struct LightingCase {
    const char* name;
    Vector3 direction;
    float share;  // of the material colour on the face turned to the camera
    Vector3 scale = Vector3::one();
};

void PrintTo(const LightingCase& param, std::ostream* os) { *os << param.name; }

class SceneRendererLightingTest : public SceneRendererTest,
                                  public ::testing::WithParamInterface<LightingCase> {};

// The cube's near face has the normal (0, 0, -1) and fills the centre pixel, so that pixel carries
// the share of this one face.
TEST_P(SceneRendererLightingTest, TheLightAddsToTheAmbientOnFacesTurnedToIt) {
    const LightingCase& param = GetParam();
    WriteArt(R"({ "light": { "direction": [)" + std::to_string(param.direction.x) + "," +
             std::to_string(param.direction.y) + "," + std::to_string(param.direction.z) +
             R"(], "color": [0.75, 0.75, 0.75], "ambient": [0.25, 0.25, 0.25] },
                  "materials": { "Red": [0.8, 0.2, 0.1] } })");
    AddCamera();
    AddCube("Red").transform().setLocalScale(param.scale);
    Draw();
    EXPECT_THAT(Centre(), IsColor(Scaled(kRed, param.share)));
}

// At sixty degrees the cosine is 0.5, so the share is 0.25 + 0.75 * 0.5 = 0.625 and red comes out
// as 0.8 * 0.625 = 0.5. A negative scale turns the winding of the triangles round; if culling
// ignored that, the far face would show with its normal away from the light, at 0.25 instead of 1.
// The case names become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Faces, SceneRendererLightingTest,
    ::testing::Values(LightingCase{"ShiningAtTheFace", {0.0f, 0.0f, 1.0f}, 1.0f},
                      LightingCase{"ShiningFromBehind", {0.0f, 0.0f, -1.0f}, 0.25f},
                      LightingCase{"GrazingAtSixtyDegrees", {0.0f, -0.866025f, 0.5f}, 0.625f},
                      // the near faces, not the far ones seen from inside
                      LightingCase{"Mirrored", {0.0f, 0.0f, 1.0f}, 1.0f, {-1.0f, 1.0f, 1.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneRendererTest, APropertyBlockColourOverridesTheMaterial) {
    WriteArt(kFlatArt);
    AddCamera();
    mesh::MeshRenderer& cube = AddCube("Red");
    engine::MaterialPropertyBlock block;
    // Differs from each material in the art, so a match can come from the block alone.
    block.SetColor("_Color", {0.3f, 0.9f, 0.6f, 1.0f});
    cube.SetPropertyBlock(block);
    Draw();
    EXPECT_THAT(Centre(), IsColor(Color{0.3f, 0.9f, 0.6f, 1.0f}));
}

struct PlacementCase {
    const char* name;
    bool orthographic;
    Vector3 cameraPosition;
    Vector3 cameraAngles;  // degrees
    Vector3 object;
};

void PrintTo(const PlacementCase& param, std::ostream* os) { *os << param.name; }

class SceneRendererPlacementTest : public SceneRendererTest,
                                   public ::testing::WithParamInterface<PlacementCase> {};

// The cube is small and off the centre, so the background must still show there. A picture with a
// flipped axis or a wrong turn would put the cube elsewhere than the camera's point.
TEST_P(SceneRendererPlacementTest, TheObjectIsWhereTheCameraSaysItsPointIs) {
    const PlacementCase& param = GetParam();
    WriteArt(kFlatArt);
    engine::Camera& camera = AddCamera(param.cameraPosition);
    camera.setOrthographic(param.orthographic);
    camera.transform().setRotation(math::Quaternion::Euler(param.cameraAngles));
    AddCube("Red", param.object, 0.4f);
    Draw();
    const Vector3 screen = camera.WorldToScreenPoint(param.object);
    // These limits keep the point at least 4 pixels inside the window. At does no range check, so
    // they have to stop the test before the pixel is read.
    ASSERT_GT(screen.x, 4.0f);
    ASSERT_LT(screen.x, kWidth - 4.0f);
    ASSERT_GT(screen.y, 4.0f);
    ASSERT_LT(screen.y, kHeight - 4.0f);
    EXPECT_THAT(At(screen), IsColor(kRed));
    EXPECT_THAT(Centre(), IsColor(kBackground));
}

// The objects lie off the centre in the camera's view, so that a mirrored picture would miss them.
// The last case rolls the camera by 45 degrees, which the other orthographic case leaves untested.
INSTANTIATE_TEST_SUITE_P(
    Cameras, SceneRendererPlacementTest,
    ::testing::Values(
        PlacementCase{"Perspective", false, {0.0f, 0.0f, -5.0f}, {}, {1.0f, -1.5f, 0.0f}},
        PlacementCase{"Orthographic", true, {0.0f, 0.0f, -5.0f}, {}, {-2.0f, 3.0f, 0.0f}},
        PlacementCase{
            "MovedAndTurned", false, {3.0f, 2.0f, -4.0f}, {20.0f, -30.0f, 10.0f}, {1.0f, 0.5f, 1.0f}},
        PlacementCase{
            "OrthographicTurned", true, {-1.0f, 1.0f, -5.0f}, {0.0f, 0.0f, 45.0f}, {1.5f, 0.0f, 0.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneRendererTest, AShakenCameraMovesThePicture) {
    WriteArt(kFlatArt);
    engine::Camera& camera = AddCamera();
    AddCube("Red", {}, 0.4f);
    Draw();
    ASSERT_THAT(Centre(), IsColor(kRed));
    // The camera now looks along x = 0.8 while the cube spans -0.2 to 0.2, so the centre is clear
    // of it. Had the renderer kept the first frame's view, the centre would still be red.
    camera.transform().setPosition({0.8f, 0.0f, -5.0f});
    Draw();
    EXPECT_THAT(Centre(), IsColor(kBackground));
    EXPECT_THAT(At(camera.WorldToScreenPoint(Vector3::zero())), IsColor(kRed));
}

// Each case is a lambda without captures, which converts to a plain function pointer. From the
// renderer it can reach the object, the mesh filter and the parent.
struct HiddenCase {
    const char* name;
    void (*hide)(mesh::MeshRenderer& renderer);
};

void PrintTo(const HiddenCase& param, std::ostream* os) { *os << param.name; }

class SceneRendererHiddenTest : public SceneRendererTest, public ::testing::WithParamInterface<HiddenCase> {};

TEST_P(SceneRendererHiddenTest, IsNotDrawn) {
    WriteArt(kFlatArt);
    AddCamera();
    engine::SceneObject& parent = host.CreateObject("Parent");
    // The cube hangs under a parent in each case because one of them switches the parent off and
    // dereferences it without a check.
    mesh::MeshRenderer& cube = AddCube("Red", {}, 1.0f, &parent.transform());
    GetParam().hide(cube);
    Draw();
    EXPECT_THAT(Centre(), IsColor(kBackground));
}

INSTANTIATE_TEST_SUITE_P(
    Renderers, SceneRendererHiddenTest,
    ::testing::Values(
        HiddenCase{"DisabledRenderer", [](mesh::MeshRenderer& cube) { cube.setEnabled(false); }},
        HiddenCase{"InactiveObject", [](mesh::MeshRenderer& cube) { cube.sceneObject().SetActive(false); }},
        HiddenCase{
            "InactiveParent",
            [](mesh::MeshRenderer& cube) { cube.transform().parent()->sceneObject().SetActive(false); }},
        HiddenCase{"NoMesh",
                   [](mesh::MeshRenderer& cube) {
                       // The object is named "Cube", for which the art has no shape, so no named
                       // shape can stand in for the missing mesh.
                       cube.sceneObject().GetComponent<mesh::MeshFilter>()->setMesh(nullptr);
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

// The second camera sees nothing but its background. If it did not clear what the first one drew,
// the red cube would remain at the centre.
TEST_F(SceneRendererTest, EveryCameraClearsAndDrawsOverTheOnesBefore) {
    WriteArt(kFlatArt);
    AddCamera();
    AddCube("Red");
    engine::Camera& last = AddCamera({0.0f, 0.0f, 5.0f});  // looking away from the cube
    last.setBackgroundColor(kMagenta);
    Draw();
    EXPECT_THAT(Centre(), IsColor(kMagenta));
}

TEST_F(SceneRendererTest, SubMeshesTakeTheirOwnMaterials) {
    WriteArt(kFlatArt);
    AddCamera();
    // Two squares facing the camera, left and right of the centre, each its own sub-mesh.
    std::vector<mesh::Vertex> vertices;
    // The squares span x from -1.5 to -0.1 and from 0.1 to 1.5, which leaves a gap at the centre.
    // Vertices 0 to 3 belong to the left one and 4 to 7 to the right one.
    for (const float left : {-1.5f, 0.1f}) {
        for (const auto& [x, y] : {std::pair{0.0f, -0.7f}, {1.4f, -0.7f}, {1.4f, 0.7f}, {0.0f, 0.7f}}) {
            vertices.push_back({{left + x, y, 0.0f}, {0.0f, 0.0f, -1.0f}, {}});
        }
    }
    engine::SceneObject& object = host.CreateObject("Squares");
    // Both index lists point into the one shared vertex list. Their triangles run clockwise as the
    // camera sees them (bottom left, top right, bottom right); the other way round they would face
    // away from it.
    object.AddComponent<mesh::MeshFilter>().setMesh(std::make_shared<const mesh::Mesh>(
        vertices, std::vector<mesh::IndexList>{{0, 2, 1, 0, 3, 2}, {4, 6, 5, 4, 7, 6}}));
    // Materials go with the sub-meshes by position: the first list is red, the second green.
    object.AddComponent<mesh::MeshRenderer>().setMaterials({"Red", "Green"});
    Draw();
    EXPECT_THAT(At(kWidth / 2 - 8, kHeight / 2), IsColor(kRed));
    EXPECT_THAT(At(kWidth / 2 + 8, kHeight / 2), IsColor(Color{0.1f, 0.7f, 0.2f, 1.0f}));
}

TEST_F(SceneRendererTest, ANewMeshReplacesTheOldOneOnScreen) {
    WriteArt(kFlatArt);
    AddCamera();
    mesh::MeshRenderer& cube = AddCube("Red", {}, 2.0f);
    Draw();
    // This pixel is inside the cube of size 2 and outside the one of size 0.5. It would stay red
    // in the second frame if the renderer went on drawing the old geometry.
    const Rgba edge = At(kWidth / 2 + 10, kHeight / 2);
    ASSERT_THAT(edge, IsColor(kRed));
    // As slicing does: a smaller mesh object in place of the first, which is then freed.
    cube.sceneObject().GetComponent<mesh::MeshFilter>()->setMesh(
        std::make_shared<const mesh::Mesh>(mesh::primitives::Box(Vector3::one() * 0.5f)));
    Draw();
    EXPECT_THAT(At(kWidth / 2 + 10, kHeight / 2), IsColor(kBackground));
    EXPECT_THAT(Centre(), IsColor(kRed));
}

// The object has neither a mesh filter nor a renderer, so its name "Marker" is all that links it
// to the art. The checked points lie on the near side of the parts, half a unit before their
// offsets of -0.6 and 0.6. The box starts at y = 0.5, above the centre of the picture.
TEST_F(SceneRendererTest, AnObjectWithoutAMeshTakesTheShapeItsNameIsGivenEachPartInItsMaterial) {
    WriteArt(kFlatArt);
    engine::Camera& camera = AddCamera();
    host.CreateObject("Marker").transform().setPosition({0.0f, 1.0f, 0.0f});
    Draw();
    EXPECT_THAT(At(camera.WorldToScreenPoint({-0.6f, 1.0f, -0.5f})), IsColor(Color{0.1f, 0.7f, 0.2f, 1.0f}));
    EXPECT_THAT(At(camera.WorldToScreenPoint({0.6f, 1.0f, -0.5f})), IsColor(kRed));
    EXPECT_THAT(Centre(), IsColor(kBackground));
}

// Half white over red gives 0.5 + 0.5 * 0.8 = 0.9, 0.5 + 0.5 * 0.2 = 0.6 and 0.5 + 0.5 * 0.1 =
// 0.55. The glass was added first, so drawing in the order of adding would blend it with the blue
// background instead of the cube.
TEST_F(SceneRendererTest, TranslucentMaterialsBlendOverWhatLiesBehind) {
    WriteArt(kFlatArt);
    AddCamera();
    AddCube("Glass", {0.0f, 0.0f, -1.0f});  // in front, added first
    AddCube("Red", {0.0f, 0.0f, 1.0f}, 2.0f);
    Draw();
    EXPECT_THAT(Centre(), IsColor(Color{0.9f, 0.6f, 0.55f, 1.0f}));
}

// Red glass over blue gives (0.4, 0.1, 0.55), and the clear glass over that (0.7, 0.55, 0.775). In
// the order of adding it would be (0.65, 0.35, 0.55). The numbers count one layer for each cube,
// so faces turned away must not be blended in as well.
TEST_F(SceneRendererTest, TranslucentMaterialsAreDrawnFromTheFarthest) {
    WriteArt(kFlatArt);
    AddCamera();
    AddCube("Glass", {0.0f, 0.0f, -1.0f});  // the nearer, added first
    AddCube("RedGlass", {0.0f, 0.0f, 1.0f});
    Draw();
    // The red glass over the background, then the clear one over both.
    EXPECT_THAT(Centre(), IsColor(Color{0.7f, 0.55f, 0.775f, 1.0f}));
}

TEST_F(SceneRendererTest, ParticlesShowInTheirColourWhereTheyAre) {
    WriteArt(kFlatArt);
    engine::Camera& camera = AddCamera();
    engine::SceneObject& object = host.CreateObject("Sparks");
    const Vector3 where{1.0f, 1.5f, 0.0f};
    object.transform().setPosition(where);
    particles::ParticleSystem::Settings settings;
    // Without playing on awake and without speed, the particles are just the three emitted below,
    // resting where they start. No host frame runs before the drawing either.
    settings.playOnAwake = false;
    settings.startSpeed = 0.0f;
    auto& system = object.AddComponent<particles::ParticleSystem>(settings);
    system.Emit(3);
    Draw();
    EXPECT_THAT(At(camera.WorldToScreenPoint(where)), IsColor(Color{1.0f, 1.0f, 0.0f, 1.0f}));
    EXPECT_THAT(Centre(), IsColor(kBackground));

    // The second frame must follow the system's present particles and keep none of those drawn
    // before.
    system.Clear();
    Draw();
    EXPECT_THAT(At(camera.WorldToScreenPoint(where)), IsColor(kBackground));
}

TEST_F(SceneRendererTest, ATrailShowsInItsColourAlongItsPoints) {
    WriteArt(kFlatArt);
    engine::Camera& camera = AddCamera();
    engine::SceneObject& object = host.CreateObject("Hand");
    object.transform().setPosition({-1.5f, -1.0f, 0.0f});
    object.AddComponent<engine::TrailRenderer>();
    // The trail gathers its points as frames run, so the object has to be moved between two of
    // them to leave a line from (-1.5, -1) to (1.5, 1).
    host.runFrames(1);
    object.transform().setPosition({1.5f, 1.0f, 0.0f});
    host.runFrames(1);
    Draw();
    const Color cyan{0.0f, 1.0f, 1.0f, 1.0f};
    EXPECT_THAT(Centre(), IsColor(cyan));
    // The point is on the line, since 0.8 / 1.2 equals 1 / 1.5. The next one, (1.5, -1), is some
    // 1.7 units away from it, far beyond half the width of 0.6.
    EXPECT_THAT(At(camera.WorldToScreenPoint({-1.2f, -0.8f, 0.0f})), IsColor(cyan));
    EXPECT_THAT(At(camera.WorldToScreenPoint({1.5f, -1.0f, 0.0f})), IsColor(kBackground));
}

constexpr Color kYellow{1.0f, 1.0f, 0.0f, 1.0f};
constexpr float kTextSize = 500.0f;  // "88" in 2.5 × 2.5 world units

// Unlit; "Sky" hides what lies behind it in the background's colour.
constexpr const char* kTextArt = R"({
  "light": { "direction": [0, 0, 1], "color": [0, 0, 0], "ambient": [1, 1, 1] },
  "materials": { "Red": [0.8, 0.2, 0.1], "Sky": [0, 0, 1] }
})";

// Yellow texts ("88" unless changed) in front of the camera.
class SceneRendererWorldTextTest : public SceneRendererTest {
  public:
    using SceneRendererTest::AddCube;

  protected:
    // Writes the art for all the tests built on this fixture, so they can go straight to adding
    // cameras and texts.
    SceneRendererWorldTextTest() { WriteArt(kTextArt); }

    ui::WorldText& AddText(Vector3 position = {}, engine::Transform* parent = nullptr) {
        engine::SceneObject& object = host.CreateObject("Number", parent);
        object.transform().setPosition(position);
        auto& text = object.AddComponent<ui::WorldText>();
        text.setText("88");
        text.setFontSizeMax(kTextSize);
        text.setColor(kYellow);
        return text;
    }

    // Pixels inside the window rectangle [min, max) that are mostly the text's colour, and those
    // outside it that are not the background.
    struct Count {
        int inside = 0;
        int strayOutside = 0;
    };
    // Fully covered pixels are (255, 255, 0) and bare ones (0, 0, 255). The limits 153 and 102 are
    // 0.6 and 0.4 of 255, so a pixel counts once a glyph covers at least 60% of it. Softer edge
    // pixels inside the rectangle count as neither, and the red of a cube fails on green.
    Count CountText(Vector3 min, Vector3 max) const {
        Count count;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const bool inside = x >= min.x && x < max.x && y >= min.y && y < max.y;
                const Rgba pixel = At(x, y);
                if (inside && pixel.r >= 153 && pixel.g >= 153 && pixel.b <= 102) {
                    ++count.inside;
                } else if (!inside && !::testing::Value(pixel, IsColor(kBackground))) {
                    ++count.strayOutside;
                }
            }
        }
        return count;
    }
    Count CountText() const { return CountText({0.0f, 0.0f, 0.0f}, {kWidth, kHeight, 0.0f}); }
};

struct TextViewCase {
    const char* name;
    bool orthographic;
    Vector3 cameraPosition;
    Vector3 cameraAngles;  // degrees, turned but not rolled
};

void PrintTo(const TextViewCase& param, std::ostream* os) { *os << param.name; }

class SceneRendererTextViewTest : public SceneRendererWorldTextTest,
                                  public ::testing::WithParamInterface<TextViewCase> {};

TEST_P(SceneRendererTextViewTest, ShowsItsColourAroundItsObjectAtItsSizeFacingTheCamera) {
    const TextViewCase& param = GetParam();
    engine::Camera& camera = AddCamera(param.cameraPosition);
    camera.setOrthographic(param.orthographic);
    camera.setOrthographicSize(3.0f);
    camera.transform().setRotation(math::Quaternion::Euler(param.cameraAngles));
    // Turned away from the camera: the text still faces it.
    const Vector3 where{0.5f, 0.5f, 0.0f};
    AddText(where).transform().setRotation(math::Quaternion::Euler({0.0f, 80.0f, 0.0f}));
    Draw();
    // Its picture is 2.5 world units on a side, in the plane facing the camera through the point.
    const Vector3 centre = camera.WorldToScreenPoint(where);
    // The camera's up vector is at right angles to its view, so moving along it keeps the distance
    // and the scale. As the camera is not rolled, the move is purely vertical on screen and the
    // difference in y is the whole length.
    const Vector3 up = camera.transform().rotation() * Vector3::up();
    const float halfSide = 0.5f * kTextSize * WorldTextPass::kWorldUnitsPerFontUnit;
    const float halfPixels = camera.WorldToScreenPoint(where + up * halfSide).y - centre.y;
    // Guards the test itself: with a tiny picture, the pixel counts below would say little.
    ASSERT_GT(halfPixels, 8.0f);
    // One pixel of margin on each side leaves room for soft edges and rounding.
    const Vector3 half{halfPixels + 1.0f, halfPixels + 1.0f, 0.0f};
    const Count count = CountText(centre - half, centre + half);
    EXPECT_GT(count.inside, 40);
    EXPECT_EQ(count.strayOutside, 0);
}

// The angles aim the cameras at or near the text. From (-2, 3, -5), turning 24 degrees down and
// 26.5 to the right looks along about (0.41, -0.41, 0.82), which reaches (0.5, 0.5, 0) after some
// 6.1 units.
INSTANTIATE_TEST_SUITE_P(
    Cameras, SceneRendererTextViewTest,
    ::testing::Values(TextViewCase{"Perspective", false, {3.0f, 1.0f, -4.0f}, {10.0f, -35.0f, 0.0f}},
                      TextViewCase{"Orthographic", true, {-2.0f, 3.0f, -5.0f}, {24.0f, 26.5f, 0.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneRendererWorldTextTest, ANewStringAndAScaledObjectAreDrawnAnew) {
    AddCamera();
    ui::WorldText& text = AddText();
    Draw();
    const int eights = CountText().inside;
    text.setText("1");
    Draw();
    const int one = CountText().inside;
    EXPECT_GT(one, 0);
    EXPECT_LT(one, eights / 2);
    // The area grows by 1.5 * 1.5 = 2.25, of which the check below asks for 1.5, leaving slack for
    // edge pixels.
    text.transform().setLocalScale(Vector3::one() * 1.5f);
    Draw();
    EXPECT_GT(CountText().inside, one * 3 / 2);
}

TEST_F(SceneRendererWorldTextTest, ASurfaceItLabelsDoesNotCutIntoIt) {
    // Looking down at a wall standing just behind the text, which leans away from the camera's plane.
    const math::Quaternion lookingDown = math::Quaternion::Euler({40.0f, 0.0f, 0.0f});
    // Turning the offset with the same rotation as the camera keeps the origin, where the text is,
    // at the centre and 5 units away.
    engine::Camera& camera = AddCamera(lookingDown * Vector3{0.0f, 0.0f, -5.0f});
    camera.transform().setRotation(lookingDown);
    AddText();
    Draw();
    const int alone = CountText().inside;
    // The wall's front is at z = 0.03 - 0.025 = 0.005, just behind the text's point. The text
    // faces the camera, so its upper edge leans back to about z = 1.25 * sin 40° = 0.8, well
    // behind that front. A plain depth test would cut off nearly the whole upper half.
    AddCube("Red", {0.0f, 0.0f, 0.03f}).transform().setLocalScale({4.0f, 4.0f, 0.05f});
    Draw();
    EXPECT_GE(CountText().inside, alone * 9 / 10);
}

// The function also gets the fixture, because one case adds a cube. It runs outside the class,
// which is why the text fixture makes AddCube public.
struct HiddenTextCase {
    const char* name;
    void (*hide)(SceneRendererWorldTextTest& test, ui::WorldText& text);
};

void PrintTo(const HiddenTextCase& param, std::ostream* os) { *os << param.name; }

class SceneRendererHiddenTextTest : public SceneRendererWorldTextTest,
                                    public ::testing::WithParamInterface<HiddenTextCase> {};

TEST_P(SceneRendererHiddenTextTest, IsNotDrawn) {
    AddCamera();
    engine::SceneObject& parent = host.CreateObject("Parent");
    ui::WorldText& text = AddText({}, &parent.transform());
    GetParam().hide(*this, text);
    Draw();
    EXPECT_EQ(CountText().strayOutside, 0);  // nothing but the background
}

using TextTest = SceneRendererWorldTextTest;

INSTANTIATE_TEST_SUITE_P(
    Texts, SceneRendererHiddenTextTest,
    ::testing::Values(
        HiddenTextCase{"InactiveObject",
                       [](TextTest&, ui::WorldText& text) { text.sceneObject().SetActive(false); }},
        HiddenTextCase{"InactiveParent",
                       [](TextTest&, ui::WorldText& text) {
                           text.transform().parent()->sceneObject().SetActive(false);
                       }},
        HiddenTextCase{"Disabled", [](TextTest&, ui::WorldText& text) { text.setEnabled(false); }},
        HiddenTextCase{"BehindTheCamera",
                       [](TextTest&, ui::WorldText& text) {
                           // The camera stands at z = -5 and looks along +z, so this is 2 units
                           // behind it.
                           text.transform().setPosition({0.0f, 0.0f, -7.0f});
                       }},
        HiddenTextCase{"BehindAnOpaqueCube",
                       [](TextTest& test, ui::WorldText&) {
                           // The cube reaches from z = -2.75 to -0.25, between camera and text.
                           // Its near face is 2.25 units away, so at the text's distance of 5 it
                           // covers 1.25 * 5 / 2.25, about 2.8 units to each side, against the
                           // text's 1.25.
                           test.AddCube("Sky", {0.0f, 0.0f, -1.5f}, 2.5f);
                       }},
        HiddenTextCase{"ScaledToNothing",
                       [](TextTest&, ui::WorldText& text) {
                           text.transform().parent()->setLocalScale(Vector3::zero());
                       }},
        HiddenTextCase{"Transparent", [](TextTest&, ui::WorldText& text) { text.setColor(Color::clear()); }},
        HiddenTextCase{"OnlyTags", [](TextTest&, ui::WorldText& text) { text.setText("<b></b>"); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The log is built after the base's members and before the test's body, so it is in place when the
// first Draw makes the renderer.
class SceneRendererArtTest : public SceneRendererTest {
  protected:
    testing::CapturedLog log;
};

// Without a file the test has no say in the light either, so it accepts a shade of magenta and not
// one exact colour.
TEST_F(SceneRendererArtTest, AMissingArtFileIsLoggedAndMaterialsTakeTheDefaultColour) {
    AddCamera();
    AddCube("Red");
    Draw();
    EXPECT_THAT(Centre(), IsMagentaShade());
    EXPECT_THAT(log.Text(), HasSubstr("materials.json: cannot be read"));
}

// The two draws use the same renderer, so a message repeated in each frame would be counted twice.
// The art is unlit, which is why the colour can be compared exactly here.
TEST_F(SceneRendererArtTest, AnUnknownMaterialIsLoggedOnceAndDrawnInTheDefaultColour) {
    WriteArt(kFlatArt);
    AddCamera();
    AddCube("Chalk");
    Draw();
    Draw();
    EXPECT_THAT(Centre(), IsColor(kMagenta));
    const auto lines = log.Lines();
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(),
                      [](const std::string& line) { return line.find("'Chalk'") != std::string::npos; }),
        1);
}

}  // namespace
}  // namespace render

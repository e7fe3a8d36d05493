/*
 * Gives UI tests a canvas, sprite file and hidden window, and lets them compare regions of the
 * drawn picture with a colour. A test writes its sprites, builds images on a canvas and calls
 * Draw, which clears the window, runs UiRenderer and reads the pixels that At and RegionIs look
 * at. An appender registered for the fixture's lifetime collects log lines, from which
 * LoggedErrors picks the errors.
 */
#pragma once

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Logging.h"
#include "platform/log/MemoryAppender.h"
#include "platform/render/UiRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/window/GlWindow.h"
#include "tests/platform/ui/UiFixture.h"

namespace render::testing {

struct Rgb {
    int r;
    int g;
    int b;
};

// Adding 0.5 before the cast rounds to the nearest byte, so 0.5 becomes 128 and not 127.
inline Rgb Bytes(math::Color color) {
    return {static_cast<int>(color.r * 255.0f + 0.5f), static_cast<int>(color.g * 255.0f + 0.5f),
            static_cast<int>(color.b * 255.0f + 0.5f)};
}

// A hidden 240 × 160 window over a host of the same screen size, a canvas that scales by 2
// (reference 120 × 80), and an art folder of the test's own sprites. Pixels are read in screen
// coordinates: x right, y up from the bottom-left corner.
class UiRendererTest : public ui::testing::UiTest {
  public:
    static constexpr int kWidth = 240;
    static constexpr int kHeight = 160;
    static constexpr math::Color kBackground{0.0f, 0.0f, 1.0f, 1.0f};

    UiRendererTest() {
        logging::AddAppender(log);
        host.screen().setSize(kWidth, kHeight);
        std::filesystem::create_directories(artDirectory / "ui");
    }
    ~UiRendererTest() override {
        // The logging registry outlives the test, so without this the next test's messages would
        // still go to this appender.
        logging::RemoveAppender(log);
        std::filesystem::remove_all(artDirectory);
    }

    void WriteSprites(const std::string& json) {
        std::ofstream(artDirectory / "ui" / "sprites.json") << json;
    }

    using ui::testing::UiTest::MakeImage;

    // A canvas that scales by 2.
    engine::SceneObject& MakeCanvas(const std::string& name, int sortingOrder = 0) {
        engine::SceneObject& object = UiTest::MakeCanvas(name, sortingOrder);
        // 240 / 120 and 160 / 80 are both 2, so width and height agree on the scale.
        object.AddComponent<ui::CanvasScaler>().setReferenceResolution({120.0f, 80.0f});
        return object;
    }

    // The area is in canvas units, half the size of the pixels: 20, 10, 80, 60 covers pixels 40 to
    // 200 across and 20 to 140 up. This overload would hide the base's MakeImage without the
    // using-declaration above.
    ui::Image& MakeImage(const std::string& name, engine::SceneObject& parent, math::Rect area,
                         math::Color color, std::string sprite = {}) {
        auto& image = MakeElement(name, parent, area).AddComponent<ui::Image>();
        image.setColor(color);
        image.setSprite(std::move(sprite));
        return image;
    }

    // Clears to the background and draws the UI once (or with the given renderer).
    void Draw() { Draw(Renderer()); }
    void Draw(UiRenderer& drawer) {
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(kBackground.r, kBackground.g, kBackground.b, kBackground.a);
        glClear(GL_COLOR_BUFFER_BIT);
        drawer.Draw(host, kWidth, kHeight);
        pixels = window.ReadPixels();
    }

    // Made on first use, so sprites have to be written before the first Draw or Renderer call.
    UiRenderer& Renderer() {
        if (!renderer) {
            renderer = std::make_unique<UiRenderer>(artDirectory);
        }
        return *renderer;
    }

    // Flips y, as rows are stored from the top: At(0, 0) reads row 159. Needs an earlier Draw and
    // a pixel inside the window.
    Rgb At(int x, int y) const {
        const std::uint8_t* pixel =
            &pixels[(static_cast<std::size_t>(kHeight - 1 - y) * kWidth + static_cast<std::size_t>(x)) * 4];
        return {pixel[0], pixel[1], pixel[2]};
    }

    // Whether every pixel of the window rect (x, y, width, height) is within 2 of the colour.
    ::testing::AssertionResult RegionIs(int x, int y, int width, int height, Rgb expected) const {
        for (int row = y; row < y + height; ++row) {
            for (int column = x; column < x + width; ++column) {
                const Rgb got = At(column, row);
                if (std::abs(got.r - expected.r) > 2 || std::abs(got.g - expected.g) > 2 ||
                    std::abs(got.b - expected.b) > 2) {
                    return ::testing::AssertionFailure()
                           << "pixel (" << column << ", " << row << ") is " << got.r << "," << got.g << ","
                           << got.b << ", not " << expected.r << "," << expected.g << "," << expected.b;
                }
            }
        }
        return ::testing::AssertionSuccess();
    }

    std::vector<std::string> LoggedErrors() const {
        std::vector<std::string> errors;
        for (const std::string& line : log->Lines()) {
            if (line.starts_with("[ERROR]")) {
                errors.push_back(line);
            }
        }
        return errors;
    }

    std::shared_ptr<logging::MemoryAppender> log = std::make_shared<logging::MemoryAppender>();
    // Declared before the renderer and therefore destroyed after it.
    window::GlWindow window{{.width = kWidth, .height = kHeight, .visible = false}};
    // Tests in one process share this path, so the destructor's removal is what keeps one test's
    // sprites from the next.
    const std::filesystem::path artDirectory =
        std::filesystem::temp_directory_path() / ("ui-renderer-test-" + std::to_string(::getpid()));
    std::unique_ptr<UiRenderer> renderer;
    std::vector<std::uint8_t> pixels;
};

}  // namespace render::testing

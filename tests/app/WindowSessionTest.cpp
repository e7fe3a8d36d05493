// Sessions of the built executable in a window on the virtual display: scripted through the
// window's event queue, with screenshots of what it draws.

#include <SDL2/SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/app/TesseraProcess.h"

namespace tessera {
namespace {

namespace fs = std::filesystem;
using ::testing::ContainsRegex;
using ::testing::HasSubstr;
using ::testing::Not;
using testing::Outcome;
using testing::RunTessera;
using testing::TesseraRun;

// A screenshot read back as RGBA rows, the top row first.
class Picture {
  public:
    explicit Picture(const fs::path& file) {
        SDL_Surface* loaded = SDL_LoadBMP(file.c_str());
        if (loaded == nullptr) {
            ADD_FAILURE() << file << ": " << SDL_GetError();
            return;
        }
        surface_.reset(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0));
        SDL_FreeSurface(loaded);
    }

    bool loaded() const { return surface_ != nullptr; }
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }

    // The colour at a pixel, as 0xRRGGBB.
    std::uint32_t At(int x, int y) const {
        const auto* pixel = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return static_cast<std::uint32_t>(pixel[0]) << 16 | static_cast<std::uint32_t>(pixel[1]) << 8 | pixel[2];
    }

    // The colour most pixels of the rectangle have (x, y its top left corner).
    std::uint32_t MostCommonColour(int x, int y, int width, int height) const {
        std::map<std::uint32_t, int> counts;
        for (int row = y; row < y + height; ++row) {
            for (int column = x; column < x + width; ++column) {
                ++counts[At(column, row)];
            }
        }
        return std::ranges::max_element(counts, {}, &std::pair<const std::uint32_t, int>::second)->first;
    }

    // How many colours the picture holds.
    std::size_t CountColours() const {
        std::set<std::uint32_t> colours;
        for (int y = 0; y < height(); ++y) {
            for (int x = 0; x < width(); ++x) {
                colours.insert(At(x, y));
            }
        }
        return colours.size();
    }

  private:
    struct Deleter {
        void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
    };
    std::unique_ptr<SDL_Surface, Deleter> surface_;
};

// Rectangles of the 720 × 1280 picture: the top left corner and the size.
struct Box {
    int x, y, width, height;
};
// The main menu's play button: 200 × 60 pixels, 60 below the centre of the unscaled canvas.
constexpr Box kPlayButton{260, 670, 200, 60};
// The top of the first stack, straight ahead of the game camera, below the screen's centre, and the
// ground at its left at the same height.
constexpr Box kStackTop{250, 670, 220, 40};
constexpr Box kGroundLeftOfTheStack{10, 670, 40, 40};
// The power bar, standing on the stack: its dark panel with the needle sweeping over it.
constexpr Box kPowerBar{260, 480, 180, 170};
// The health bar on the stack's front face, its number of hit points over it.
constexpr Box kHealthBar{400, 715, 95, 65};

// The colour most pixels of the box have.
std::uint32_t ColourOf(const Picture& picture, const Box& box) {
    return picture.MostCommonColour(box.x, box.y, box.width, box.height);
}

// How many pixels of the box the predicate holds for.
int CountPixels(const Picture& picture, const Box& box, bool (*holds)(std::uint32_t)) {
    int count = 0;
    for (int row = box.y; row < box.y + box.height; ++row) {
        for (int column = box.x; column < box.x + box.width; ++column) {
            count += holds(picture.At(column, row)) ? 1 : 0;
        }
    }
    return count;
}

bool IsOrange(std::uint32_t colour) {
    const auto r = colour >> 16 & 0xFF, g = colour >> 8 & 0xFF, b = colour & 0xFF;
    return r > 180 && g > 60 && g < 170 && b < 90;
}

bool IsWhite(std::uint32_t colour) {
    return (colour >> 16 & 0xFF) > 200 && (colour >> 8 & 0xFF) > 200 && (colour & 0xFF) > 200;
}

bool IsDark(std::uint32_t colour) {
    return (colour >> 16 & 0xFF) < 70 && (colour >> 8 & 0xFF) < 70 && (colour & 0xFF) < 80;
}

// Whether the box's inner half shows a colour other than what lies left and right of the box.
bool StandsOut(const Picture& picture, const Box& box) {
    const std::uint32_t inside =
        ColourOf(picture, {box.x + box.width / 4, box.y + box.height / 4, box.width / 2, box.height / 2});
    return inside != ColourOf(picture, {box.x - 40, box.y, 30, box.height}) &&
           inside != ColourOf(picture, {box.x + box.width + 10, box.y, 30, box.height});
}

// A fresh data directory and a place for the script and the screenshots; removed afterwards.
class WindowSessionTest : public ::testing::Test {
  protected:
    WindowSessionTest() {
        fs::remove_all(root);
        fs::create_directories(root);
    }
    ~WindowSessionTest() override {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    fs::path Script(const std::string& text) {
        const fs::path path = root / "script.txt";
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        return path;
    }

    // Plays the script on 20 ms frames, on the display the test has unless `display` says otherwise.
    Outcome Play(const std::string& text, std::vector<std::string> presentation = {"--window"},
                 const char* display = std::getenv("DISPLAY")) {
        TesseraRun run{.arguments = {"--input", Script(text).string(), "--fixed-step", "0.02", "--data-dir",
                                     (root / "data").string()},
                       .environment = {{"TESSERA_COUNTRY", "US"},
                                       {"TESSERA_LANGUAGE", "English"},
                                       {"TESSERA_RESOURCES", TESSERA_SHIPPED_RESOURCES},
                                       {"DISPLAY", display != nullptr ? display : ""}}};
        run.arguments.insert(run.arguments.end(), presentation.begin(), presentation.end());
        return RunTessera(run);
    }

    const fs::path root = fs::path(::testing::TempDir()) /
                          ("tessera-window-session-" + std::to_string(::getpid()) + "-" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(WindowSessionTest, AClickOnPlayStartsTheRoundAndTheScreenshotsShowTheMenuAndTheLevel) {
    const fs::path menu = root / "menu.bmp";
    const fs::path level = root / "level.bmp";
    const Outcome outcome = Play("wait until PlayButton within 30\n"
                                 "wait 1\n"
                                 "screenshot " + menu.string() + "\n"
                                 "wait 0.1\n"  // the screenshot shows its frame, input and all
                                 "tap PlayButton\n"
                                 "wait until TouchSurface within 10\n"
                                 "wait 1\n"
                                 "screenshot " + level.string() + "\n"
                                 "quit\n");
    ASSERT_EQ(outcome.status, 0) << outcome.output;
    EXPECT_THAT(outcome.output, ContainsRegex("Level 1 started.*Screenshot written: [^\n]*menu.bmp.*"
                                              "Round started.*Screenshot written: [^\n]*level.bmp"));
    EXPECT_THAT(outcome.output, Not(ContainsRegex("\\[ERROR\\]|\\[FATAL\\]")));

    const Picture menuPicture(menu);
    const Picture levelPicture(level);
    for (const Picture* picture : {&menuPicture, &levelPicture}) {
        ASSERT_TRUE(picture->loaded());
        EXPECT_EQ(picture->width(), 720);
        EXPECT_EQ(picture->height(), 1280);
        EXPECT_GT(picture->CountColours(), 1u);  // not blank
    }
    EXPECT_TRUE(StandsOut(menuPicture, kPlayButton));
    EXPECT_FALSE(StandsOut(levelPicture, kPlayButton));  // the menu has gone
    // In the menu the play button lies over the stack.
    EXPECT_NE(ColourOf(levelPicture, kStackTop), ColourOf(levelPicture, kGroundLeftOfTheStack));
    EXPECT_NE(ColourOf(levelPicture, kStackTop), ColourOf(levelPicture, {0, 0, 720, 200}));  // nor the sky
    EXPECT_GT(CountPixels(levelPicture, kPowerBar, IsOrange), 100) << "no needle";
    EXPECT_GT(CountPixels(levelPicture, kPowerBar, IsDark), kPowerBar.width * kPowerBar.height / 3) << "no panel";
    EXPECT_GT(CountPixels(levelPicture, kHealthBar, IsWhite), 60) << "no number on the health bar";
}

TEST_F(WindowSessionTest, HeadlessAScreenshotIsRefused) {
    const Outcome outcome = Play("screenshot " + (root / "menu.bmp").string() + "\n", {"--headless"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_THAT(outcome.output, HasSubstr("script.txt:1: a screenshot needs a window: run with --window"));
    EXPECT_FALSE(fs::exists(root / "menu.bmp"));
}

TEST_F(WindowSessionTest, WithoutADisplayAWindowIsRefusedClearly) {
    const Outcome outcome = Play("quit\n", {"--window"}, nullptr);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_THAT(outcome.output, HasSubstr("no window could be opened (no display: a window needs DISPLAY or WAYLAND_DISPLAY)"));
}

}  // namespace
}  // namespace tessera

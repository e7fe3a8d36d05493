/*
 * Plays input scripts against a host that advances 20 ms per frame and checks the frame each step
 * lands in, the point a named object resolves to and the way a script ends. Play parses the text,
 * builds a player on the host and hands it to the clock; Run then advances the host and logs the
 * input of each frame. The second fixture gives the player a recording window, which receives the
 * steps instead of the host's input. There every frame is followed by a call that reports it
 * drawn, and screenshots are taken at that point.
 */
#include "app/cli/InputScriptPlayer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace tessera {
namespace {

using ::testing::ElementsAre;

// A host on a clock of 20 ms frames that plays the script; Run records what each frame's input held.
class InputScriptPlayerTest : public ::testing::Test {
  protected:
    // Can be called repeatedly in a test: emplace destroys the previous player before building the
    // next, and the clock is given the player's address only once it exists. The script must
    // parse, since a failed ASSERT leaves this helper but not the calling test.
    void Play(std::string_view text) {
        auto parsed = ParseInputScript(text);
        ASSERT_TRUE(std::holds_alternative<InputScript>(parsed)) << std::get<InputScriptError>(parsed).message;
        player.emplace(std::get<InputScript>(std::move(parsed)), host);
        clock.Play(&*player);
    }

    // Runs frames until the script is finished (at most `frames`); returns the frames with input.
    std::vector<std::string> Run(int frames = 200) {
        std::vector<std::string> log;
        // The cap keeps a script that never finishes from hanging the test; 200 frames are 4 s of
        // host time. Finishing is checked before each frame, so the host's frame count stays at
        // the frame in which the script ended.
        for (int i = 0; i < frames && !player->finished(); ++i) {
            host.runFrames(1);
            if (const std::string input = InputOfThisFrame(); !input.empty()) {
                // Each part of the input starts with a space, so "1:" and " down 1,2" join to "1:
                // down 1,2".
                log.push_back(std::to_string(host.time().frameCount()) + ":" + input);
            }
        }
        return log;
    }

    // Parts appear in a fixed order, not the script's: pointer events, back, space, text. Text
    // typed within one frame is a single string, so the steps "hi" and "!" show up as "hi!".
    std::string InputOfThisFrame() {
        const engine::Input& input = host.input();
        std::ostringstream text;
        for (const engine::PointerEvent& event : input.pointerEvents()) {
            // Indexed by the enumerator's value, so the names must keep the order of
            // PointerEventType.
            const char* kind[] = {"down", "up", "move"};
            text << ' ' << kind[static_cast<int>(event.type)] << ' ' << event.position.x << ','
                 << event.position.y;
        }
        if (input.backKeyWentDown()) {
            text << " back";
        }
        if (input.GetKeyDown(engine::KeyCode::Space)) {
            text << " space";
        }
        if (!input.typedText().empty()) {
            text << " text " << input.typedText();
        }
        return text.str();
    }

    // A button 200 × 100 whose pivot is its lower left corner, 100, 50 right of and above the
    // canvas's centre; on the 1080 × 1920 screen its rectangle's centre is at 740, 1060.
    engine::SceneObject& AddButton(const std::string& name) {
        engine::SceneObject& canvas = host.CreateObject("Canvas");
        canvas.AddComponent<ui::Canvas>();
        engine::SceneObject& button = host.CreateObject(name, &canvas.transform());
        auto& rect = button.AddComponent<ui::RectTransform>();
        rect.setSizeDelta({200, 100});
        rect.setPivot({0, 0});
        // Worked out: the canvas's centre 540, 960 plus 100, 50 puts the lower left corner at 640,
        // 1010; half the size, another 100, 50, leads to 740, 1060.
        rect.setAnchoredPosition({100, 50});
        return button;
    }

    // Declaration order matters: the clock is built on the steps, the host on the clock and the
    // player on the host, and destruction runs the other way round.
    engine::SteppedClock steps{std::chrono::milliseconds(20)};
    InputScriptClock clock{steps};
    engine::Host host{clock};
    std::optional<InputScriptPlayer> player;
};

TEST_F(InputScriptPlayerTest, StepsLandOnTheFrameTheirWaitsEndIn) {
    // The first step runs at 20 ms. Waiting 0.1 s leads to 120 ms, frame 6, and 0.04 s more to 160
    // ms, frame 8.
    Play("down 1 2\nwait 0.1\nup 3 4\nback\nwait 0.04\nspace\ntext \"hi\"\ntext \"!\"\n");
    // Frame n begins at n × 20 ms: the first step runs in frame 1, the waits end at frames 6 and 8.
    EXPECT_THAT(Run(), ElementsAre("1: down 1,2", "6: up 3,4 back", "8: space text hi!"));
    // One second after the last step's frame the script is finished.
    EXPECT_TRUE(player->finished());
    // Frame 8 is at 160 ms; one second later is 1160 ms, and 1160 / 20 = 58.
    EXPECT_EQ(host.time().frameCount(), 58);
    EXPECT_FALSE(player->failure());
}

TEST_F(InputScriptPlayerTest, AQuitEndsTheScriptOnceItsFrameHasRun) {
    // A leading wait counts from the start of the script, so its 20 ms are over when frame 1
    // begins.
    Play("wait 0.02\ntap 5 6\nquit\nback\n");
    EXPECT_THAT(Run(), ElementsAre("1: down 5,6 up 5,6"));
    // The script is not yet finished after frame 1, only after frame 2, without the extra second
    // that follows a script with no quit. The back behind the quit is never played.
    EXPECT_EQ(host.time().frameCount(), 2);
}

TEST_F(InputScriptPlayerTest, AimsAtTheCentreOfANamedObjectsRectangle) {
    AddButton("Play");
    Play("tap Play\ndrag Canvas\n");
    // A tap is a press and a release in the same frame, and a drag is a move. The canvas fills the
    // screen, so its centre is 540, 960.
    EXPECT_THAT(Run(), ElementsAre("1: down 740,1060 up 740,1060 move 540,960"));
}

TEST_F(InputScriptPlayerTest, WaitsUntilTheObjectIsActive) {
    engine::SceneObject& button = AddButton("Late");
    button.SetActive(false);
    Play("wait until Late within 1\ntap Late\n");
    // These frames bypass Run and are not logged. They take 200 ms, well within the 1 s allowed,
    // and the tap follows in the very frame that finds the object.
    host.runFrames(10);
    button.SetActive(true);  // after frame 10
    EXPECT_THAT(Run(), ElementsAre("11: down 740,1060 up 740,1060"));
    EXPECT_FALSE(player->failure());
}

struct FailureCase {
    const char* script;
    int line;
    std::string message;
    int frame;  // in which the script gave up
};

TEST_F(InputScriptPlayerTest, AStepThatCannotRunEndsTheScriptWithItsLine) {
    // In the first case the wait starts in frame 1 at 20 ms and runs out at 120 ms, frame 6. An
    // inactive object gives the same message as a missing one, while an active object without a
    // rectangle gets its own.
    const FailureCase cases[] = {
        {"back\nwait until Nobody within 0.1\nback", 2, "no active object named \"Nobody\" appeared within 0.1 s",
         6},
        {"back\ntap Nobody", 2, "no active object named \"Nobody\"", 1},
        {"down Hidden", 1, "no active object named \"Hidden\"", 1},
        {"down Plain", 1, "the object \"Plain\" has no rectangle on the screen", 1},
    };
    AddButton("Hidden").SetActive(false);
    host.CreateObject("Plain");
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.script);
        // The cases share one host whose count keeps growing, so frames are counted from each
        // script's start.
        const int start = host.time().frameCount();
        Play(c.script);
        Run();
        ASSERT_TRUE(player->finished());
        ASSERT_TRUE(player->failure());
        EXPECT_EQ(player->failure()->line, c.line);
        EXPECT_EQ(player->failure()->message, c.message);
        EXPECT_EQ(host.time().frameCount() - start, c.frame);
    }
}

// A window that records what a script pushes into it and the screenshots it takes, failing those
// of files named "unwritable".
class RecordingWindow final : public ScriptWindow {
  public:
    void PushPointer(engine::PointerEventType type, math::Vector2 at) override {
        const char* kind[] = {"down", "up", "move"};
        Record(std::string(kind[static_cast<int>(type)]) + " " + std::to_string(static_cast<int>(at.x)) +
               "," + std::to_string(static_cast<int>(at.y)));
    }
    void PushBackKey() override { Record("back"); }
    // The key itself is not examined: whatever is pushed is logged as space.
    void PushKeyDown(engine::KeyCode) override { Record("space"); }
    void PushText(std::string_view text) override { Record("text " + std::string(text)); }
    void SaveScreenshot(const std::filesystem::path& file) override {
        if (file == "unwritable") {
            // The player is expected to catch this and report its text as the script's failure.
            throw std::runtime_error("the screenshot unwritable could not be written");
        }
        Record("screenshot " + file.string());
    }

    void Record(std::string what) { log.push_back(std::to_string(frame) + ": " + std::move(what)); }

    // Set from outside by RunDrawn, as the window has no access to the host's time.
    int frame = 0;
    std::vector<std::string> log;
};

class InputScriptPlayerInAWindowTest : public InputScriptPlayerTest {
  protected:
    void PlayInWindow(std::string_view text) {
        player.emplace(std::get<InputScript>(ParseInputScript(text)), host, &window);
        clock.Play(&*player);
    }

    // Frames as the windowed game runs them: the host's frame, then the drawing.
    void RunDrawn(int frames) {
        for (int i = 0; i < frames && !player->finished(); ++i) {
            // Steps are pushed while the host runs the frame, so the number it is about to reach
            // must be set beforehand.
            window.frame = host.time().frameCount() + 1;
            host.runFrames(1);
            window.frame = host.time().frameCount();
            player->OnFrameDrawn();
        }
    }

    RecordingWindow window;
};

TEST_F(InputScriptPlayerInAWindowTest, StepsGoThroughTheWindowAndScreenshotsFollowTheirFramesDrawing) {
    AddButton("Play");
    // The first screenshot is written before the tap but logged after it, because it waits for the
    // drawing while the script goes on. The 0.04 s wait runs from 20 ms to 60 ms, which is frame
    // 3.
    PlayInWindow(
        "screenshot menu.bmp\ntap Play\nwait 0.04\nback\nspace\ntext \"hi\"\nscreenshot level.bmp\nquit");
    RunDrawn(10);
    EXPECT_THAT(window.log, ElementsAre("1: down 740,1060", "1: up 740,1060", "1: screenshot menu.bmp",
                                        "3: back", "3: space", "3: text hi", "3: screenshot level.bmp"));
    EXPECT_THAT(InputOfThisFrame(), ::testing::IsEmpty());  // nothing went into the host's input
    EXPECT_TRUE(player->finished());
    EXPECT_FALSE(player->failure());
}

TEST_F(InputScriptPlayerInAWindowTest, AScreenshotThatCannotBeWrittenEndsTheScriptWithItsLine) {
    // The screenshot fails when frame 1 is drawn, so the wait and the second back never run.
    PlayInWindow("back\nscreenshot unwritable\nwait 0.1\nback");
    RunDrawn(20);
    ASSERT_TRUE(player->finished());
    ASSERT_TRUE(player->failure());
    EXPECT_EQ(player->failure()->line, 2);
    EXPECT_EQ(player->failure()->message, "the screenshot unwritable could not be written");
    EXPECT_THAT(window.log, ElementsAre("1: back"));
}

TEST_F(InputScriptPlayerTest, HeadlessAScreenshotCannotBeTaken) {
    // The script parses without a window; the screenshot fails only when its turn comes, after the
    // first back has reached the host.
    Play("back\nscreenshot menu.bmp\nback");
    EXPECT_THAT(Run(), ElementsAre("1: back"));
    ASSERT_TRUE(player->failure());
    EXPECT_EQ(player->failure()->line, 2);
    EXPECT_EQ(player->failure()->message, "a screenshot needs a window: run with --window");
}

}  // namespace
}  // namespace tessera

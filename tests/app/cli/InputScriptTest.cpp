#include "app/cli/InputScript.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tessera {
namespace {

using Kind = InputStep::Kind;

struct GoodLine {
    std::string text;
    InputStep step;  // its line is 1
};

// GoogleTest finds this overload through the type's namespace and prints the script line on
// failure instead of the struct's raw bytes.
void PrintTo(const GoodLine& c, std::ostream* os) { *os << c.text; }

// Designated initializers leave members that are not named at their defaults, so a step aimed at a
// point carries no object name.
InputStep At(Kind kind, float x, float y) { return {.kind = kind, .line = 1, .point = math::Vector2{x, y}}; }
// Quotes turn a number into a name: tap "540" aims at an object called 540, whereas a lone
// unquoted number, as in down 540, is an error.
InputStep On(Kind kind, std::string name) { return {.kind = kind, .line = 1, .objectName = std::move(name)}; }

class InputScriptGoodLineTest : public ::testing::TestWithParam<GoodLine> {};

TEST_P(InputScriptGoodLineTest, ReadsTheStep) {
    // The text has no newline at its end, so these cases also show that the last line needs none.
    const auto parsed = ParseInputScript(GetParam().text);
    ASSERT_TRUE(std::holds_alternative<InputScript>(parsed)) << std::get<InputScriptError>(parsed).message;
    const auto& steps = std::get<InputScript>(parsed).steps;
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0], GetParam().step);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, InputScriptGoodLineTest,
    ::testing::Values(
        GoodLine{"down 540 960", At(Kind::Down, 540, 960)},
        GoodLine{"up -1.5 2e3", At(Kind::Up, -1.5f, 2000)},
        GoodLine{"\tdrag  0   0  # along the edge", At(Kind::Drag, 0, 0)},
        GoodLine{"tap PlayButton", On(Kind::Tap, "PlayButton")},
        GoodLine{"down \"Play Button\"", On(Kind::Down, "Play Button")},
        GoodLine{"tap \"540\"", On(Kind::Tap, "540")},
        GoodLine{"back", {.kind = Kind::Back, .line = 1}},
        GoodLine{"space\r", {.kind = Kind::Space, .line = 1}},
        GoodLine{"quit", {.kind = Kind::Quit, .line = 1}},
        GoodLine{"text \"a \\\"b\\\" \\\\ # c\"", {.kind = Kind::Text, .line = 1, .text = "a \"b\" \\ # c"}},
        GoodLine{"text \"\\n\"", {.kind = Kind::Text, .line = 1, .text = "\\n"}},
        GoodLine{"wait 0.5", {.kind = Kind::Wait, .line = 1, .micros = 500'000}},
        GoodLine{"wait 0", {.kind = Kind::Wait, .line = 1, .micros = 0}},
        GoodLine{"wait 86400", {.kind = Kind::Wait, .line = 1, .micros = 86'400'000'000}},
        GoodLine{"wait 0.0000004", {.kind = Kind::Wait, .line = 1, .micros = 0}},
        GoodLine{"wait until MainMenu",
                 {.kind = Kind::WaitUntil, .line = 1, .objectName = "MainMenu", .micros = 30'000'000}},
        GoodLine{"wait until \"Main Menu\" within 2.5",
                 {.kind = Kind::WaitUntil, .line = 1, .objectName = "Main Menu", .micros = 2'500'000}},
        GoodLine{"screenshot menu.bmp", {.kind = Kind::Screenshot, .line = 1, .file = "menu.bmp"}},
        GoodLine{"screenshot \"/tmp/a b.bmp\" # mid-level",
                 {.kind = Kind::Screenshot, .line = 1, .file = "/tmp/a b.bmp"}}),
    [](const auto& info) { return "Line" + std::to_string(info.index); });

struct BadLine {
    std::string text;
    // Compared in full, so it must match the parser's wording exactly.
    std::string message;
};

void PrintTo(const BadLine& c, std::ostream* os) { *os << c.text; }

class InputScriptBadLineTest : public ::testing::TestWithParam<BadLine> {};

// The bad line comes after a good one and a comment, so that its line number is 3.
TEST_P(InputScriptBadLineTest, NamesTheLineAndTheFault) {
    // The valid quit after the bad line must not rescue the script: one fault makes the whole
    // result an error. Joining std::string values keeps a zero byte inside the line, where a C
    // string would end.
    const auto parsed = ParseInputScript("back\n# comment\n" + GetParam().text + "\nquit\n");
    ASSERT_TRUE(std::holds_alternative<InputScriptError>(parsed));
    const auto& error = std::get<InputScriptError>(parsed);
    EXPECT_EQ(error.line, 3);
    EXPECT_EQ(error.message, GetParam().message);
}

// Commands are matched with their case. Points must be finite decimal numbers that fit a float:
// 1e39 is above its largest value, about 3.4e38, and nan, inf and 0x10 are refused too. A tab is
// allowed inside quotes, so the fault in that case is the character 1 after it. The case with a
// zero byte passes its length, 5, because the constructor would otherwise stop at the zero. Waits
// have an inclusive upper bound: 86400 is accepted above, 86400.5 is not.
INSTANTIATE_TEST_SUITE_P(
    Lines, InputScriptBadLineTest,
    ::testing::Values(
        BadLine{"jump", "unknown command 'jump'"},
        BadLine{"Down 1 2", "unknown command 'Down'"},
        BadLine{"\"down\" 1 2", "a line starts with a command, not a quoted text"},
        BadLine{"down", "expected a screen point X Y in pixels or an object's name"},
        BadLine{"down 540", "expected a screen point X Y in pixels or an object's name"},
        BadLine{"down 1 2 3", "expected a screen point X Y in pixels or an object's name"},
        BadLine{"down nan 2", "expected a screen point X Y in pixels or an object's name"},
        BadLine{"drag 1 inf", "expected a screen point X Y in pixels or an object's name"},
        BadLine{"up 1e39 0", "expected a screen point X Y in pixels or an object's name"},
        BadLine{"up 1 0x10", "expected a screen point X Y in pixels or an object's name"},
        BadLine{"tap \"\"", "the object's name is empty"},
        BadLine{"back now", "'back' takes nothing after it"},
        BadLine{"quit 1", "'quit' takes nothing after it"},
        BadLine{"text hello", "expected 'text \"TEXT\"'"},
        BadLine{"text \"a\" \"b\"", "expected 'text \"TEXT\"'"},
        BadLine{"text \"open", "a quoted text is not closed"},
        BadLine{"text \"a\"b", "a quoted text must be followed by a space"},
        BadLine{"text \"a\tb\x01\"", "control character 1 in the line"},
        BadLine{std::string("back\0", 5), "control character 0 in the line"},
        BadLine{"wait", "expected 'wait SECONDS' or 'wait until NAME [within SECONDS]'"},
        BadLine{"wait -1", "'-1' is no number of seconds from 0 to 86400"},
        BadLine{"wait nan", "'nan' is no number of seconds from 0 to 86400"},
        BadLine{"wait 1e300", "'1e300' is no number of seconds from 0 to 86400"},
        BadLine{"wait 86400.5", "'86400.5' is no number of seconds from 0 to 86400"},
        BadLine{"wait 1s", "'1s' is no number of seconds from 0 to 86400"},
        BadLine{"wait until", "expected 'wait SECONDS' or 'wait until NAME [within SECONDS]'"},
        BadLine{"wait until X within", "expected 'wait SECONDS' or 'wait until NAME [within SECONDS]'"},
        BadLine{"wait until X after 2", "expected 'wait SECONDS' or 'wait until NAME [within SECONDS]'"},
        BadLine{"wait until X within -2", "'-2' is no number of seconds from 0 to 86400"},
        BadLine{"wait until \"\"", "the object's name is empty"},
        BadLine{"screenshot", "expected 'screenshot FILE'"},
        BadLine{"screenshot \"\"", "expected 'screenshot FILE'"},
        BadLine{"screenshot a.bmp b.bmp", "expected 'screenshot FILE'"}),
    [](const auto& info) { return "Line" + std::to_string(info.index); });

TEST(InputScriptTest, KeepsTheStepsInOrderWithTheirLines) {
    const auto parsed = ParseInputScript("\n  # start\nwait until Play\r\n\ntap Play\nquit");
    ASSERT_TRUE(std::holds_alternative<InputScript>(parsed));
    const auto& steps = std::get<InputScript>(parsed).steps;
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].kind, Kind::WaitUntil);
    EXPECT_EQ(steps[0].line, 3);
    EXPECT_EQ(steps[1].kind, Kind::Tap);
    EXPECT_EQ(steps[1].line, 5);
    EXPECT_EQ(steps[2].kind, Kind::Quit);
    EXPECT_EQ(steps[2].line, 6);
}

class InputScriptFileTest : public ::testing::Test {
  protected:
    // The directory member is initialized before this body runs, so its path is ready here.
    InputScriptFileTest() { std::filesystem::create_directories(directory); }
    // Removes everything a test left behind, including the named pipe, which is unlinked without
    // being opened.
    ~InputScriptFileTest() override { std::filesystem::remove_all(directory); }

    // Binary mode writes the bytes unchanged. The temporary stream is destroyed at the end of its
    // statement, which flushes and closes the file before the path is handed out.
    std::filesystem::path Write(const std::string& name, const std::string& content) {
        const auto path = directory / name;
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    // Returns a marker for a file that loads, so a wrongly accepted one shows up as a mismatch in
    // the caller rather than as an exception from std::get.
    std::string ErrorOf(const std::filesystem::path& path) {
        const auto loaded = LoadInputScript(path);
        if (!std::holds_alternative<InputScriptError>(loaded)) {
            return "(loaded)";
        }
        // Script lines count from 1, so 0 tells a fault of the file as a whole from a fault in a
        // line.
        EXPECT_EQ(std::get<InputScriptError>(loaded).line, 0);
        return std::get<InputScriptError>(loaded).message;
    }

    // The process id keeps test processes that run at the same time apart. Tests within one
    // process run one after another and reuse the name once the destructor has cleared it.
    const std::filesystem::path directory = std::filesystem::path(::testing::TempDir()) /
                                            ("tessera-input-script-" + std::to_string(::getpid()));
};

TEST_F(InputScriptFileTest, LoadsARegularFile) {
    const auto loaded = LoadInputScript(Write("ok.txt", "tap 1 2\nquit\n"));
    ASSERT_TRUE(std::holds_alternative<InputScript>(loaded));
    EXPECT_EQ(std::get<InputScript>(loaded).steps.size(), 2u);
}

TEST_F(InputScriptFileTest, RefusesWhatIsNoReadableScriptWithoutReadingIt) {
    EXPECT_EQ(ErrorOf(directory / "missing.txt"), "no such file");
    // A directory exists, so it passes the check for a missing file and must be caught by its
    // type.
    EXPECT_EQ(ErrorOf(directory), "not a regular file");
    const auto fifo = directory / "fifo";
    // Nothing ever opens this pipe for writing, so a loader that opened it first would hang the
    // test instead of failing it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(ErrorOf(fifo), "not a regular file");  // opening it would block
    // One byte over the limit: 1,048,577 against 1,048,576. The content is a single long comment,
    // which is valid script text, so only its size can be the reason for refusing it.
    EXPECT_EQ(ErrorOf(Write("big.txt", std::string(kMaxInputScriptBytes + 1, '#'))),
              "larger than 1048576 bytes");
}

}  // namespace
}  // namespace tessera

/*
 * Checks that the console keeps lines only while capturing, that RunLogged turns an escaping
 * exception into an error line and a count, and that the screen's safe area and size rules hold.
 * Each test builds its own Console or Screen, so no state carries over.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/Console.h"
#include "platform/engine/Screen.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(ConsoleTest, CapturesLinesWithTheirLevelWhileCapturing) {
    Console console;
    // Logged before capturing starts, so it must be missing from the lines below.
    console.Log("before");
    console.setCapturing(true);
    console.Log("info");
    console.LogWarning("careful");
    console.LogError("broken");
    EXPECT_THAT(console.captured(),
                ElementsAre(ConsoleLine{LogLevel::Info, "info"}, ConsoleLine{LogLevel::Warning, "careful"},
                            ConsoleLine{LogLevel::Error, "broken"}));
    console.clearCaptured();
    EXPECT_THAT(console.captured(), IsEmpty());
}

TEST(ConsoleTest, RunLoggedSwallowsLogsAndCountsExceptions) {
    Console console;
    console.setCapturing(true);
    EXPECT_TRUE(RunLogged(console, "ok", [] {}));
    EXPECT_EQ(console.reportedExceptions(), 0);
    EXPECT_FALSE(RunLogged(console, "load", [] { throw std::runtime_error("no file"); }));
    // A thrown int carries no message, so the log falls back to a fixed text.
    EXPECT_FALSE(RunLogged(console, "odd", [] { throw 7; }));
    EXPECT_THAT(console.captured(),
                ElementsAre(ConsoleLine{LogLevel::Error, "Exception in load: no file"},
                            ConsoleLine{LogLevel::Error, "Exception in odd: unknown exception"}));
    EXPECT_EQ(console.reportedExceptions(), 2);
    // The second exception raises the count but does not replace the first message.
    EXPECT_EQ(console.firstReportedException(), "Exception in load: no file");
}

TEST(ScreenTest, SafeAreaIsTheWholeScreenUntilSet) {
    Screen screen;
    screen.setSize(720, 1280);
    EXPECT_EQ(screen.safeArea(), (math::Rect{0, 0, 720, 1280}));
    screen.setSafeArea({0, 40, 720, 1200});
    // A safe area that was set explicitly is neither scaled nor reset by a new size.
    screen.setSize(1440, 2560);
    EXPECT_EQ(screen.safeArea(), (math::Rect{0, 40, 720, 1200}));
    EXPECT_THROW(screen.setSize(-1, 10), std::invalid_argument);
    EXPECT_THROW(screen.setDpi(-1.0f), std::invalid_argument);
}

}  // namespace
}  // namespace engine

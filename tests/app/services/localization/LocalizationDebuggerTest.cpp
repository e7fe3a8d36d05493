/*
 * Drives the language-cycling debugger through simulated time and watches the language and the
 * captured console lines. Enable starts a task on the host, which moves forward only when a test
 * runs frames, so nothing here waits for real time. The language lives in the shared contexts,
 * which the fixture drops before and after each test.
 */
#include "app/services/localization/LocalizationDebugger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ecs/Contexts.h"
#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"

namespace tessera {
namespace {

constexpr int kFramesPerSecond = 60;

// The shipped resources give the cycle English, German, English, double-length.
class LocalizationDebuggerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Dropping the old contexts first gives each test a fresh language component, which starts
        // as English.
        Contexts::sharedInstance(nullptr);
        app().SetLanguage("English");
        host_.console().setCapturing(true);
    }
    void TearDown() override { Contexts::sharedInstance(nullptr); }

    static AppContext& app() { return Contexts::sharedInstance().app(); }
    // Converts to whole frames and drops any fraction, so the tests check a little away from the
    // moment of a change.
    void RunSeconds(double seconds) { host_.runFrames(static_cast<int>(seconds * kFramesPerSecond)); }
    std::vector<std::string> Lines() {
        std::vector<std::string> lines;
        for (const auto& line : host_.console().captured()) {
            lines.push_back(line.text);
        }
        return lines;
    }

    // The host is built with this clock, so the clock has to be declared first.
    engine::ManualClock clock_;
    engine::Host host_{clock_};
};

// The steps fall at 5.0 s and then at 5.5, 6.0, 6.5 and 7.0 s, and the checks follow 0.1 s later.
// The first step chooses English, which is already set, so it writes no line.
TEST_F(LocalizationDebuggerTest, CyclesAfterFiveSecondsThenEveryHalfSecond) {
    LocalizationDebugger::Enable();
    RunSeconds(4.9);
    EXPECT_TRUE(Lines().empty());

    RunSeconds(0.2);  // 5.1 s: "English" is the language already
    EXPECT_TRUE(Lines().empty());
    RunSeconds(0.5);
    EXPECT_EQ(app().language().Value, "German");
    RunSeconds(1.0);
    EXPECT_EQ(app().language().Value, "double-length");
    RunSeconds(0.5);  // back to the start of the list
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Set language: German", "Set language: English",
                                                 "Set language: double-length", "Set language: English"}));
}

// A second Enable reuses the scene object but starts another task, so two cycles then run side by
// side.
TEST_F(LocalizationDebuggerTest, OneDebuggerObjectEachEnableOneMoreCycle) {
    LocalizationDebugger::Enable();
    LocalizationDebugger::Enable();
    EXPECT_EQ(host_.tasks().count(), 2u);
    std::size_t debuggers = 0;
    for (const auto* debugger : host_.scenes().activeScene().GetRootObjects()) {
        debuggers += debugger->name() == "LocalizationDebugger" ? 1 : 0;
    }
    EXPECT_EQ(debuggers, 1u);
}

TEST_F(LocalizationDebuggerTest, DisableStopsEveryCycleAndReturnsToEnglish) {
    LocalizationDebugger::Enable();
    // The offset puts the second cycle's steps a quarter of a second away from the first one's, at
    // 6.25 s and so on. Both are running when Disable is called at 8.25 s.
    RunSeconds(1.25);
    LocalizationDebugger::Enable();
    RunSeconds(7.0);
    LocalizationDebugger::Disable();
    EXPECT_EQ(app().language().Value, "English");

    // Counted after Disable, whose own return to English may add a line. The ten seconds that
    // follow outlast the five-second delay, so a surviving cycle would show.
    const auto linesBefore = Lines().size();
    RunSeconds(10.0);
    EXPECT_EQ(Lines().size(), linesBefore);
    EXPECT_EQ(app().language().Value, "English");
    EXPECT_EQ(host_.tasks().count(), 0u);
}

TEST_F(LocalizationDebuggerTest, DisableWithoutDebuggerSetsEnglish) {
    app().ReplaceLanguage("German");
    LocalizationDebugger::Disable();
    EXPECT_EQ(app().language().Value, "English");
}

}  // namespace
}  // namespace tessera

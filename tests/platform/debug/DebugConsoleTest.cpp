/*
 * Drives a DebugConsole on a headless host, both through its direct calls (Set, Get, Press) and
 * through the text commands of Run. The fixture registers one integer property and two buttons
 * whose callbacks work on its own count_, so a test can see an option's effect from outside the
 * console. Covered are grouping, clamping, command replies, a callback that throws and the
 * ownership of scene objects.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/debug/DebugConsole.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Console.h"
#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace debug {
namespace {

using ::testing::ElementsAre;

class DebugConsoleTest : public ::testing::Test {
  protected:
    DebugConsoleTest() {
        host_.console().setCapturing(true);
        console_.AddIntProperty(
            "Numbers", "Count", {1, 100}, [this] { return count_; },
            [this](std::int32_t value) { count_ = value; });
        // Registered between the two Numbers options, so that grouping and plain registration
        // order give different lists. It changes count_ directly and so goes around the 1 to 100
        // range.
        console_.AddButton("Actions", "Bump", [this] { ++count_; });
        console_.AddButton("Numbers", "Fail", [] { throw std::runtime_error("broken"); });
    }

    // Declaration order matters: the host is built on the clock and the console on the host, and
    // they are torn down in reverse.
    engine::ManualClock clock_;
    engine::Host host_{clock_};
    DebugConsole console_{host_};
    std::int32_t count_ = 5;
};

TEST_F(DebugConsoleTest, GroupsOptionsByCategoryInDeclarationOrder) {
    EXPECT_THAT(console_.Categories(), ElementsAre("Numbers", "Actions"));
    EXPECT_THAT(console_.Options("Numbers"), ElementsAre("Count", "Fail"));
    EXPECT_EQ(console_.Run("list"), "Numbers: Count Fail; Actions: Bump");
}

// The entered value is 64 bits wide and the kept one 32, so the cases can hold numbers the
// property itself cannot.
struct ClampCase {
    std::int64_t entered;
    std::int32_t kept;
};

// DebugConsoleTest already derives from Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class DebugConsoleClampTest : public DebugConsoleTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(DebugConsoleClampTest, KeepsEnteredValuesInsideTheInclusiveRange) {
    // An out-of-range value still counts as set: the call returns true and the clamped value is
    // stored.
    ASSERT_TRUE(console_.Set("Count", GetParam().entered));
    EXPECT_EQ(console_.Get("Count"), GetParam().kept);
}

// The 64-bit extremes catch narrowing before clamping: the maximum cut to 32 bits would be -1 and
// end up as 1 instead of 100.
INSTANTIATE_TEST_SUITE_P(Range, DebugConsoleClampTest,
                         ::testing::Values(ClampCase{1, 1}, ClampCase{100, 100}, ClampCase{0, 1},
                                           ClampCase{101, 100}, ClampCase{-7, 1},
                                           ClampCase{std::numeric_limits<std::int64_t>::max(), 100},
                                           ClampCase{std::numeric_limits<std::int64_t>::min(), 1}));

// The commands build on each other: 250 is clamped to 100, then Bump takes count_ to 101. The
// 23-digit number does not fit in 64 bits and is refused as no integer instead of being clamped.
TEST_F(DebugConsoleTest, TheHeadlessConsoleRunsCommandsByName) {
    EXPECT_EQ(console_.Run("set Count 250"), "set Count");
    EXPECT_EQ(console_.Run("get Count"), "Count = 100");
    EXPECT_EQ(console_.Run("press Bump"), "pressed Bump");
    EXPECT_EQ(count_, 101);
    EXPECT_EQ(console_.Run("set Count 99999999999999999999999"), "not an integer: 99999999999999999999999");
    EXPECT_EQ(console_.Run("press Count"), "cannot press Count");
    EXPECT_EQ(console_.Run("set Bump 3"), "cannot set Bump");
    EXPECT_EQ(console_.Run("get Nothing"), "no value of Nothing");
    EXPECT_EQ(console_.Run("dance"), "commands: list, get <name>, set <name> <integer>, press <name>");
}

TEST_F(DebugConsoleTest, AFailingOptionIsReportedAndTheConsoleGoesOn) {
    EXPECT_FALSE(console_.Press("Fail"));
    EXPECT_EQ(host_.console().reportedExceptions(), 1);
    EXPECT_TRUE(console_.Press("Bump"));
}

TEST_F(DebugConsoleTest, OwnsItsTriggerAndPanelAndWhatLiesBelowThem) {
    engine::SceneObject& other = host_.CreateObject("Other");
    EXPECT_FALSE(console_.Owns(other));
    // Starts false, so the test also fails when no root object has the expected name.
    bool ownsAPart = false;
    for (engine::SceneObject* root : host_.scenes().activeScene().GetRootObjects()) {
        if (root->name() == "DebugConsole") {
            engine::SceneObject& below = host_.CreateObject("Below", &root->transform());
            ownsAPart = console_.Owns(*root) && console_.Owns(below);
        }
    }
    EXPECT_TRUE(ownsAPart);
}

}  // namespace
}  // namespace debug

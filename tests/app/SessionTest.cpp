// Whole sessions of the built executable, each in a fresh process with its own data directory:
// scripted input on the stepped clock, and a run killed in the middle of a level.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <thread>

#include "platform/prefs/SqlitePreferenceStore.h"
#include "tests/app/TesseraProcess.h"

namespace tessera {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;
using testing::Outcome;
using testing::RunTessera;
using testing::TesseraRun;

// A data directory holding one saved value, and a place for scripts; removed afterwards.
class SessionTest : public ::testing::Test {
  protected:
    SessionTest() {
        fs::remove_all(root);
        fs::create_directories(root);
        prefs::SqlitePreferenceStore(data()).SetInt("Game.Currency", 250);
    }
    ~SessionTest() override {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    fs::path data() const { return root / "data"; }

    fs::path Script(const std::string& text) {
        const fs::path path = root / "script.txt";
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        return path;
    }

    // Plays the script on 20 ms frames, for a user of that country.
    Outcome Play(const fs::path& script, std::vector<std::string> more = {}, const std::string& country = "US") {
        TesseraRun run{.arguments = {"--input", script.string(), "--fixed-step", "0.02", "--data-dir",
                                     data().string()},
                       .environment = kEnvironment};
        run.environment["TESSERA_COUNTRY"] = country;
        run.arguments.insert(run.arguments.end(), more.begin(), more.end());
        return RunTessera(run);
    }

    const std::map<std::string, std::string> kEnvironment{{"TESSERA_COUNTRY", "US"},
                                                         {"TESSERA_LANGUAGE", "English"},
                                                         {"TESSERA_RESOURCES", TESSERA_SHIPPED_RESOURCES}};
    const fs::path root = fs::path(::testing::TempDir()) /
                          ("tessera-session-" + std::to_string(::getpid()) + "-" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

// The frames the run took, from its last line.
std::string FramesRun(const std::string& output) {
    std::smatch match;
    return std::regex_search(output, match, std::regex("tessera: stopping after ([0-9]+) frames")) ? match[1].str()
                                                                                                  : "";
}

constexpr const char* kTouchScript = R"(# touches the game once and quits
wait until TouchSurface within 20
down TouchSurface
wait 0.2
up TouchSurface
wait 0.2
quit
)";

TEST_F(SessionTest, AScriptedSessionPlaysQuitsThroughTheAppAndReplaysFrameForFrame) {
    const fs::path script = Script(kTouchScript);
    const Outcome first = Play(script);
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_THAT(first.output, HasSubstr("App initialized"));
    EXPECT_THAT(first.output, HasSubstr("Level 1 started"));
    EXPECT_THAT(first.output, Not(HasSubstr("[ERROR]")));
    ASSERT_NE(FramesRun(first.output), "") << first.output;

    prefs::SqlitePreferenceStore store(data());
    EXPECT_EQ(store.GetInt("Game.Currency"), 250);
    EXPECT_TRUE(store.HasKey("Game.HighScore")) << "the game's own values were not saved";

    const Outcome second = Play(script);
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_EQ(FramesRun(second.output), FramesRun(first.output));
}

TEST_F(SessionTest, AMalformedScriptIsAUsageErrorBeforeTheGameStarts) {
    const fs::path script = Script("back\nwait forever\n");
    const std::string store = [this] {
        std::ifstream in(data() / prefs::SqlitePreferenceStore::kFileName, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    const Outcome outcome = Play(script);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_THAT(outcome.output,
                HasSubstr("tessera: input script " + script.string() + ":2: 'forever' is no number of seconds"));
    EXPECT_THAT(outcome.output, Not(HasSubstr("preferences in")));
    std::ifstream in(data() / prefs::SqlitePreferenceStore::kFileName, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), store);
}

TEST_F(SessionTest, AStepThatCannotBePlayedEndsTheSessionSavedWithAFailure) {
    const fs::path script = Script("wait 0.1\ntap Nobody\n");
    const Outcome outcome = Play(script);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_THAT(outcome.output,
                HasSubstr("tessera: input script " + script.string() + ":2: no active object named \"Nobody\""));
    EXPECT_THAT(outcome.output, HasSubstr("tessera: stopping after"));
    EXPECT_EQ(prefs::SqlitePreferenceStore(data()).GetInt("Game.Currency"), 250);
}

// The shipped consent script takes a German user through the consent popup on first launch into a
// won level; the decisions are saved, and the next launch asks nothing again.
TEST_F(SessionTest, AGermanUserAcceptsTheConsentPopupOnceAndPlays) {
    const fs::path consent = fs::path(TESSERA_SHIPPED_RESOURCES) / "input" / "consent-and-play.txt";
    const Outcome first = Play(consent, {"--log-level", "debug"}, "DE");
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_THAT(testing::SdkCalls(first.output, "AdMediation"), ::testing::Contains("SetHasUserConsent(true)"));
    EXPECT_THAT(first.output, HasSubstr("Waiting for the player's consent"));
    EXPECT_THAT(first.output, HasSubstr("Level 1 complete"));
    {
        prefs::SqlitePreferenceStore store(data());
        EXPECT_EQ(store.GetInt("Tessera.Gdpr.Consent.Age"), 1);
        EXPECT_EQ(store.GetInt("Tessera.Gdpr.Consent.Advertising"), 1);
        EXPECT_EQ(store.GetInt("Tessera.Gdpr.Consent.Analytics"), 1);
    }
    const Outcome again = Play(Script(kTouchScript), {}, "DE");
    ASSERT_EQ(again.status, 0) << again.output;
    EXPECT_THAT(again.output, Not(HasSubstr("Waiting for the player's consent")));
    EXPECT_THAT(again.output, HasSubstr("Level 1 started"));
}

TEST_F(SessionTest, TheLogLevelChoosesWhatIsPrinted) {
    const fs::path script = Script("wait until TouchSurface within 20\nquit\n");
    const Outcome info = Play(script);
    EXPECT_THAT(info.output, HasSubstr("[INFO]"));
    EXPECT_THAT(info.output, Not(HasSubstr("[DEBUG]")));
    const Outcome debug = Play(script, {"--log-level", "debug"});
    EXPECT_THAT(debug.output, HasSubstr("[DEBUG]"));
    const Outcome errors = Play(script, {"--log-level", "error"});
    EXPECT_EQ(errors.status, 0);
    EXPECT_THAT(errors.output, Not(HasSubstr("[INFO]")));
    EXPECT_THAT(errors.output, Not(HasSubstr("tessera: preferences in")));
}

// Killed in the middle of a level: whatever earlier frames saved is there on relaunch, and the
// store opens.
TEST_F(SessionTest, AKilledSessionLosesNothingOfAnEarlierFrame) {
    TesseraRun run{.arguments = {"--fixed-step", "0.02", "--data-dir", data().string()}, .environment = kEnvironment};
    run.actions.push_back({"Round started", [](pid_t child) {
                               std::this_thread::sleep_for(std::chrono::milliseconds(300));
                               ::kill(child, SIGKILL);
                           }});
    const Outcome killed = RunTessera(run);
    ASSERT_EQ(killed.status, 128 + SIGKILL) << killed.output;

    {
        prefs::SqlitePreferenceStore store(data());
        EXPECT_EQ(store.GetInt("Game.Currency"), 250);
        EXPECT_TRUE(store.HasKey("Game.HighScore"));
        EXPECT_TRUE(store.HasKey("Game.CompletedLevels"));
    }
    const Outcome relaunched = Play(Script("wait until TouchSurface within 20\nquit\n"));
    EXPECT_EQ(relaunched.status, 0) << relaunched.output;
    EXPECT_THAT(relaunched.output, HasSubstr("Level 1 started"));
    EXPECT_EQ(prefs::SqlitePreferenceStore(data()).GetInt("Game.Currency"), 250);
}

}  // namespace
}  // namespace tessera

// The whole session of a user whom the consent laws do not affect and who opts out from the
// settings: from the opt-out on no analytics event reaches a tracker and adverts are no longer
// personalized; a relaunch restores the decisions and starts every outside service without them.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/SqlitePreferenceStore.h"
#include "tests/app/TesseraProcess.h"

namespace tessera {
namespace {

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::ContainsRegex;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::IsSupersetOf;
using ::testing::Not;
using testing::Outcome;
using testing::RunTessera;
using testing::SdkCalls;
using testing::TesseraRun;

// The output lines through which the trackers hand an event on: the debug tracker's own lines and
// the event calls of the SDK stand-ins that the other four trackers feed.
bool IsTrackerLine(std::string_view line) {
    static constexpr std::array<std::string_view, 10> kPrefixes = {
        "[DEBUG] tessera.DebugTracker: ",
        "[DEBUG] sdk.Social: LogAppEvent(",
        "[DEBUG] sdk.Social: ActivateApp(",
        "[DEBUG] sdk.AppAnalytics: LogEvent(",
        "[DEBUG] sdk.Attribution: TrackEvent(",
        "[DEBUG] sdk.EngineAnalytics: CustomEvent(",
        "[DEBUG] sdk.EngineAnalytics: LevelComplete(",
        "[DEBUG] sdk.EngineAnalytics: LevelFail(",
        "[DEBUG] sdk.EngineAnalytics: LevelQuit(",
        "[DEBUG] sdk.EngineAnalytics: LevelSkip(",
    };
    return std::ranges::any_of(kPrefixes,
                               [line](std::string_view prefix) { return line.starts_with(prefix); });
}

std::vector<std::string> TrackerLines(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        if (IsTrackerLine(line)) {
            lines.push_back(line);
        }
    }
    return lines;
}

// A run's output split at the first line that holds `marker`: before it, and from it on.
struct Split {
    std::string before;
    std::string after;
};

Split SplitAt(const std::string& output, std::string_view marker) {
    const std::size_t found = output.find(marker);
    if (found == std::string::npos) {
        return {output, ""};
    }
    const std::size_t line = output.rfind('\n', found);
    const std::size_t start = line == std::string::npos ? 0 : line + 1;
    return {output.substr(0, start), output.substr(start)};
}

// The frame in which the refused analytics decision is written through to the store.
constexpr std::string_view kOptOut = "Consent decision saved: Tessera.Gdpr.Consent.Analytics = 2";

// After the relaunch: from the main menu into the next level, which ends won or lost.
constexpr const char* kPlayOnScript = R"(wait until PlayButton within 30
wait 1
tap PlayButton
wait until TouchSurface within 10
wait 1
down TouchSurface
wait 0.1
up TouchSurface
wait 5.5
down TouchSurface
wait 0.1
up TouchSurface
wait 5.5
down TouchSurface
wait 0.1
up TouchSurface
wait until ContinueButton within 15
wait 1
quit
)";

// A fresh data directory and a place for scripts; removed afterwards.
class OptOutSessionTest : public ::testing::Test {
  protected:
    OptOutSessionTest() {
        fs::remove_all(root);
        fs::create_directories(root);
    }
    ~OptOutSessionTest() override {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    // Plays the script on 20 ms frames for a user in the US, logging every SDK call.
    Outcome Play(const fs::path& script) const {
        return RunTessera({.arguments = {"--input", script.string(), "--fixed-step", "0.02", "--data-dir",
                                         (root / "data").string(), "--log-level", "debug"},
                           .environment = {{"TESSERA_COUNTRY", "US"},
                                           {"TESSERA_LANGUAGE", "English"},
                                           {"TESSERA_RESOURCES", TESSERA_SHIPPED_RESOURCES}}});
    }

    fs::path Script(const std::string& text) const {
        const fs::path path = root / "script.txt";
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        return path;
    }

    // The saved decisions: personalized adverts and analytics refused, the age question never asked.
    void ExpectRefusalsSaved() const {
        prefs::SqlitePreferenceStore store(root / "data");
        EXPECT_EQ(store.GetInt("Tessera.Gdpr.Consent.Advertising"), 2);
        EXPECT_EQ(store.GetInt("Tessera.Gdpr.Consent.Analytics"), 2);
        EXPECT_EQ(store.GetInt("Tessera.Gdpr.Consent.Age"), 0);
        EXPECT_FALSE(store.HasKey("Tessera.Gdpr.Consent"));
    }

    const fs::path root =
        fs::path(::testing::TempDir()) / ("tessera-opt-out-" + std::to_string(::getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(OptOutSessionTest, AnOptOutFromTheSettingsStopsAnalyticsAndPersonalizedAdvertsNowAndAfterARelaunch) {
    const Outcome first = Play(fs::path(TESSERA_SHIPPED_RESOURCES) / "input" / "opt-out-from-settings.txt");
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_THAT(first.output, HasSubstr("Consent gate passed"));
    EXPECT_THAT(first.output, Not(HasSubstr("Waiting for the player's consent")));
    EXPECT_THAT(first.output, Not(HasSubstr("[ERROR]")));
    ExpectRefusalsSaved();

    const auto [playing, optedOut] = SplitAt(first.output, kOptOut);
    ASSERT_THAT(optedOut, Not(IsEmpty())) << first.output;
    EXPECT_THAT(
        TrackerLines(playing),
        IsSupersetOf({HasSubstr("TrackLevelComplete: 1, 1, False"),
                      HasSubstr("LogAppEvent(\"level_complete\""), HasSubstr("LogEvent(\"level_complete\""),
                      HasSubstr("TrackEvent(\"level_complete\""), HasSubstr("LevelComplete(1i32")}));
    EXPECT_THAT(SdkCalls(playing, "AdMediation"), Contains("SetHasUserConsent(true)"));
    // The second level is played to its end after the opt-out, and nothing of it is tracked.
    EXPECT_THAT(optedOut, ContainsRegex("Level 2 (complete|failed)"));
    EXPECT_THAT(TrackerLines(optedOut), IsEmpty()) << optedOut;
    const std::vector<std::string> advertising = SdkCalls(optedOut, "AdMediation");
    EXPECT_THAT(advertising, IsSupersetOf({"SetHasUserConsent(false)", "SetDoNotSell(true)"}));
    EXPECT_THAT(advertising, Not(Contains("SetHasUserConsent(true)")));

    const Outcome again = Play(Script(kPlayOnScript));
    ASSERT_EQ(again.status, 0) << again.output;
    EXPECT_THAT(again.output, HasSubstr("Consent decision saved: Tessera.Gdpr.Consent.Advertising = 2"));
    EXPECT_THAT(again.output, HasSubstr(std::string(kOptOut)));
    EXPECT_THAT(again.output, HasSubstr("All services initialized"));
    EXPECT_THAT(again.output, ContainsRegex("Level [0-9]+ (complete|failed)"));
    EXPECT_THAT(TrackerLines(again.output), IsEmpty()) << again.output;
    ExpectRefusalsSaved();

    // Every outside service starts with the refusals.
    const std::map<std::string_view, std::vector<std::string>> switches = {
        {"Attribution", {"SetEnabled(false)", "DisableThirdPartySharing()"}},
        {"EngineAnalytics",
         {"SetEnabled(false)", "SetDeviceStatsEnabled(false)", "SetLimitUserTracking(true)",
          "SetPerformanceReportingEnabled(false)"}},
        {"Social", {"SetAutoLogAppEventsEnabled(false)", "SetAdvertiserIdCollectionEnabled(false)"}},
        {"AppAnalytics", {"SetAnalyticsCollectionEnabled(false)", "SetCrashCollectionEnabled(false)"}},
        {"AdMediation", {"SetHasUserConsent(false)", "SetDoNotSell(true)"}},
    };
    for (const auto& [standIn, calls] : switches) {
        SCOPED_TRACE(standIn);
        EXPECT_THAT(SdkCalls(again.output, standIn), IsSupersetOf(calls));
    }
    EXPECT_THAT(SdkCalls(again.output, "AdMediation"), Not(Contains("SetHasUserConsent(true)")));
}

}  // namespace
}  // namespace tessera

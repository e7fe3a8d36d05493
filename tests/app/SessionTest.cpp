// Whole sessions of the built executable, each in a fresh process with its own data directory:
// scripted input on the stepped clock, a first launch and the next one, and a run killed in the
// middle of a level.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

#include "platform/prefs/SqlitePreferenceStore.h"
#include "platform/time/DateTime.h"
#include "tests/app/TesseraProcess.h"

namespace tessera {
namespace {

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Ge;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Le;
using ::testing::Not;
using ::testing::Optional;
using testing::Outcome;
using testing::RunTessera;
using testing::SdkCalls;
using testing::TesseraRun;

// Where the player's device is, as its locale tells.
struct User {
    std::string country;
    std::string language;
};
const User kAmerican{"US", "English"};
const User kGerman{"DE", "German"};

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

    // Plays the script on 20 ms frames, for that user.
    Outcome Play(const fs::path& script, std::vector<std::string> more = {}, const User& user = kAmerican) {
        TesseraRun run{.arguments = {"--input", script.string(), "--fixed-step", "0.02", "--data-dir",
                                     data().string()},
                       .environment = kEnvironment};
        run.environment["TESSERA_COUNTRY"] = user.country;
        run.environment["TESSERA_LANGUAGE"] = user.language;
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

// A shipped example script.
fs::path Shipped(const std::string& name) { return fs::path(TESSERA_SHIPPED_RESOURCES) / "input" / name; }

// Saved values by key: an integer or a text.
using Saved = std::map<std::string, prefs::PreferenceValue>;

// The store in the data directory holds each of the values.
void ExpectSaved(const fs::path& data, const Saved& expected) {
    prefs::SqlitePreferenceStore store(data);
    for (const auto& [key, value] : expected) {
        EXPECT_TRUE(store.HasKey(key)) << key << " is not saved";
        if (const auto* number = std::get_if<std::int32_t>(&value)) {
            EXPECT_EQ(store.GetInt(key), *number) << key;
        } else {
            EXPECT_EQ(store.GetString(key), std::get<std::string>(value)) << key;
        }
    }
}

std::int64_t TicksNow() { return datetime::DateTime::FromSystemClock(datetime::DateTimeKind::Utc).Ticks(); }

// The saved start of the last session as a date-time tick count; none when it is not one.
std::optional<std::int64_t> SavedLastSessionStart(const fs::path& data) {
    const auto start = datetime::DateTime::FromTicksText(
        prefs::SqlitePreferenceStore(data).GetString("Tessera.Session.LastSession"),
        datetime::DateTimeKind::Utc);
    return start ? std::optional(start->Ticks()) : std::nullopt;
}

// The calls into one SDK stand-in that mention the text.
std::vector<std::string> CallsWith(const std::string& output, std::string_view standIn,
                                   std::string_view text) {
    std::vector<std::string> calls = SdkCalls(output, standIn);
    std::erase_if(calls, [text](const std::string& call) { return call.find(text) == std::string::npos; });
    return calls;
}

// The launch started one session, and each tracker that reports sessions heard of it; none ended.
void ExpectOneSessionStarted(const std::string& output) {
    EXPECT_THAT(SdkCalls(output, "Social"), Contains("ActivateApp()").Times(1));
    EXPECT_THAT(CallsWith(output, "Social", "session_"),
                ElementsAre(R"(LogAppEvent("session_start", none, none))"));
    EXPECT_THAT(CallsWith(output, "AppAnalytics", "\"login\""), ElementsAre(R"(LogEvent("login"))"));
    EXPECT_THAT(CallsWith(output, "AppAnalytics", "session_"), IsEmpty());
    EXPECT_THAT(CallsWith(output, "EngineAnalytics", "session_"),
                ElementsAre(R"(CustomEvent("session_start", {}))"));
}

// The ad mediation and the analytics SDKs were started with the player's consent.
void ExpectConsentPassedOn(const std::string& output) {
    EXPECT_THAT(SdkCalls(output, "AdMediation"), Contains("SetHasUserConsent(true)"));
    EXPECT_THAT(CallsWith(output, "AdMediation", "SetDoNotSell"), IsEmpty());
    EXPECT_THAT(SdkCalls(output, "AppAnalytics"), Contains("SetAnalyticsCollectionEnabled(true)"));
    EXPECT_THAT(SdkCalls(output, "Attribution"), Contains("SetEnabled(true)"));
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
    const Outcome first = Play(Shipped("consent-and-play.txt"), {"--log-level", "debug"}, kGerman);
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_THAT(SdkCalls(first.output, "AdMediation"), Contains("SetHasUserConsent(true)"));
    EXPECT_THAT(first.output, HasSubstr("Waiting for the player's consent"));
    EXPECT_THAT(first.output, HasSubstr("Level 1 complete"));
    {
        prefs::SqlitePreferenceStore store(data());
        EXPECT_EQ(store.GetInt("Tessera.Gdpr.Consent.Age"), 1);
        EXPECT_EQ(store.GetInt("Tessera.Gdpr.Consent.Advertising"), 1);
        EXPECT_EQ(store.GetInt("Tessera.Gdpr.Consent.Analytics"), 1);
    }
    const Outcome again = Play(Script(kTouchScript), {}, kGerman);
    ASSERT_EQ(again.status, 0) << again.output;
    EXPECT_THAT(again.output, Not(HasSubstr("Waiting for the player's consent")));
    EXPECT_THAT(again.output, HasSubstr("Level 1 started"));
}

// A first launch: the data directory holds nothing yet.
class FirstLaunchTest : public SessionTest {
  protected:
    FirstLaunchTest() { fs::remove_all(data()); }
};

// The shipped German first launch (consent, three levels won, one of them after a failure and the
// extra try, two upgrades) and the launch after it: what each saves and what it tells the SDKs.
TEST_F(FirstLaunchTest, AGermanPlayersFirstLaunchIsSavedTrackedAndGoesOnAtTheNextLaunch) {
    const Saved progress{
        {"Game.CompletedLevels", 3},
        {"Game.HighestLevel", 3},
        // Rewards of 100 and 200, half of 300 as the fail popup closes, then 300; upgrades of 50 and 100.
        {"Game.Currency", 100 + 200 + 150 + 300 - 50 - 100},
        {"Hand.DamageLevel", 2},
        {"Hand.SpeedLevel", 0},
        {"Tessera.Gdpr.Consent.Advertising", 1},
        {"Tessera.Gdpr.Consent.Analytics", 1},
        {"Tessera.Gdpr.Consent.Age", 1},
        {"Tessera.Ads.InterstitialsSeen", 0},
        {"Tessera.Localization.Language", "German"},
        {"Tessera.Session.FirstSession", 0},
    };

    const std::int64_t firstStarted = TicksNow();
    const Outcome first = Play(Shipped("german-first-launch.txt"), {"--log-level", "debug"}, kGerman);
    const std::int64_t firstEnded = TicksNow();
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_THAT(first.output, HasSubstr("Waiting for the player's consent"));
    EXPECT_THAT(first.output, Not(HasSubstr("[ERROR]")));
    ExpectSaved(data(), progress);
    EXPECT_THAT(SavedLastSessionStart(data()), Optional(AllOf(Ge(firstStarted), Le(firstEnded))));

    ExpectConsentPassedOn(first.output);
    ExpectOneSessionStarted(first.output);
    EXPECT_THAT(
        CallsWith(first.output, "Social", "\"level_"),
        ElementsAre(R"(LogAppEvent("level_complete", none, {level="1", shown_level="1", reused="False"}))",
                    R"(LogAppEvent("level_complete", none, {level="2", shown_level="2", reused="False"}))",
                    R"(LogAppEvent("level_fail", none, {level="3"}))",
                    R"(LogAppEvent("level_complete", none, {level="3", shown_level="3", reused="False"}))"));
    EXPECT_THAT(CallsWith(first.output, "AppAnalytics", "\"level_"),
                ElementsAre(R"(LogEvent("level_complete", {level=1i64, shown_level=1i64, reused="False"}))",
                            R"(LogEvent("level_complete", {level=2i64, shown_level=2i64, reused="False"}))",
                            R"(LogEvent("level_fail", "level", 3i32))",
                            R"(LogEvent("level_complete", {level=3i64, shown_level=3i64, reused="False"}))"));
    EXPECT_THAT(CallsWith(first.output, "Attribution", "\"level_"),
                ElementsAre(R"(TrackEvent("level_complete", {level="1", shown_level="1", reused="False"}))",
                            R"(TrackEvent("level_complete", {level="2", shown_level="2", reused="False"}))",
                            R"(TrackEvent("level_complete", {level="3", shown_level="3", reused="False"}))"));
    EXPECT_THAT(CallsWith(first.output, "EngineAnalytics", "Level"),
                ElementsAre("LevelComplete(1i32, {shown_level=1i32, reused=false})",
                            "LevelComplete(2i32, {shown_level=2i32, reused=false})", "LevelFail(3i32)",
                            "LevelComplete(3i32, {shown_level=3i32, reused=false})"));
    // Below the fourth level interstitials are blocked: the only advert shown is the extra try's video.
    EXPECT_THAT(CallsWith(first.output, "AdMediation", "Show"),
                ElementsAre(R"(ShowBanner("tessera-android-banner"))",
                            R"(ShowRewardedAd("tessera-android-rewarded"))"));
    EXPECT_THAT(CallsWith(first.output, "Social", "extra_stage"),
                ElementsAre(HasSubstr(R"(LogAppEvent("AdImpression", 0.02f, {ad_type="rewarded_video")"),
                            HasSubstr(R"(LogAppEvent("rewarded_video_complete")")));
    EXPECT_THAT(
        CallsWith(first.output, "AppAnalytics", "extra_stage"),
        ElementsAre(HasSubstr(R"(LogEvent("view_item")"), HasSubstr(R"(LogEvent("rewarded_video_show")"),
                    HasSubstr(R"(LogEvent("rewarded_video_complete")")));

    const std::int64_t secondStarted = TicksNow();
    const Outcome second = Play(Shipped("german-relaunch.txt"), {"--log-level", "debug"}, kGerman);
    const std::int64_t secondEnded = TicksNow();
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_THAT(second.output, Not(HasSubstr("Waiting for the player's consent")));
    EXPECT_THAT(second.output, HasSubstr("Consent gate passed"));
    EXPECT_THAT(second.output, HasSubstr("Level 4 started (content 3)"));
    EXPECT_THAT(second.output,
                HasSubstr("The hand strikes for 30 at full strength (damage level 2, speed level 0)"));
    EXPECT_THAT(second.output, HasSubstr("A strike of 30 damage: 34 hit points left"));
    ExpectSaved(data(), progress);
    EXPECT_THAT(SavedLastSessionStart(data()), Optional(AllOf(Ge(secondStarted), Le(secondEnded))));

    ExpectConsentPassedOn(second.output);
    ExpectOneSessionStarted(second.output);
    EXPECT_THAT(CallsWith(second.output, "Social", "\"level_"), IsEmpty());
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
// store opens. The killed run was the first session; the relaunch starts the second.
TEST_F(SessionTest, AKilledSessionLosesNothingOfAnEarlierFrame) {
    TesseraRun run{
        .arguments = {"--fixed-step", "0.02", "--data-dir", data().string(), "--log-level", "debug"},
        .environment = kEnvironment};
    run.actions.push_back({"Round started", [](pid_t child) {
                               std::this_thread::sleep_for(std::chrono::milliseconds(300));
                               ::kill(child, SIGKILL);
                           }});
    const Outcome killed = RunTessera(run);
    ASSERT_EQ(killed.status, 128 + SIGKILL) << killed.output;
    ExpectOneSessionStarted(killed.output);

    {
        prefs::SqlitePreferenceStore store(data());
        EXPECT_EQ(store.GetInt("Game.Currency"), 250);
        EXPECT_TRUE(store.HasKey("Game.HighScore"));
        EXPECT_TRUE(store.HasKey("Game.CompletedLevels"));
    }
    // The first session is recorded at once; its start only when the app quits, which it never did.
    ExpectSaved(data(), {{"Tessera.Session.FirstSession", 0}, {"Tessera.Session.LastSession", "0"}});

    const std::int64_t relaunchStarted = TicksNow();
    const Outcome relaunched =
        Play(Script("wait until TouchSurface within 20\nquit\n"), {"--log-level", "debug"});
    const std::int64_t relaunchEnded = TicksNow();
    EXPECT_EQ(relaunched.status, 0) << relaunched.output;
    EXPECT_THAT(relaunched.output, HasSubstr("Level 1 started"));
    ExpectOneSessionStarted(relaunched.output);
    ExpectSaved(data(), {{"Game.Currency", 250}, {"Tessera.Session.FirstSession", 0}});
    EXPECT_THAT(SavedLastSessionStart(data()), Optional(AllOf(Ge(relaunchStarted), Le(relaunchEnded))));
}

}  // namespace
}  // namespace tessera

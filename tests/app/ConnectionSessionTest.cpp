// Whole sessions of the built executable that poll for reachability: a copy of the shipped resources
// switches the polls on and points them at a loopback server, which the test stops in the middle of
// a level and starts again on the same port.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "platform/prefs/SqlitePreferenceStore.h"
#include "tests/app/TesseraProcess.h"
#include "tests/platform/http/LoopbackServer.h"

namespace tessera {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using testing::Outcome;
using testing::RunTessera;
using testing::TesseraRun;

using namespace std::chrono_literals;

constexpr const char* kOnline = "tessera.ReachabilityService: Online";
constexpr const char* kOffline = "tessera.ReachabilityService: Offline";
constexpr const char* kStrike = "tessera.DesctructibleDamageSystem: A strike of";

// Sets the JSON member `key` of the file, which holds it once, to `value`.
void SetMember(const fs::path& file, const std::string& key, const std::string& value) {
    std::ifstream in(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::regex member("\"" + std::regex_replace(key, std::regex("[.]"), "\\.") + R"("\s*:\s*)");
    std::smatch found;
    ASSERT_TRUE(std::regex_search(text, found, member)) << key << " in " << file;
    const std::string after = found.suffix();
    ASSERT_FALSE(std::regex_search(after, member)) << key << " twice in " << file;
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        << found.prefix() << found.str() << value << after.substr(after.find_first_of(",\n}"));
}

// The reachability log lines of a run, in order, without their prefix.
std::vector<std::string> ReachabilityStates(const std::string& output) {
    std::vector<std::string> states;
    const std::regex state("tessera\\.ReachabilityService: (Online|Offline)");
    for (auto it = std::sregex_iterator(output.begin(), output.end(), state); it != std::sregex_iterator();
         ++it) {
        states.push_back((*it)[1].str());
    }
    return states;
}

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// A copy of the shipped resources in which reachability is polled on the server, every 0.1 s of
// game time while online and every 2 s while offline; a data directory holding one saved value;
// both removed afterwards.
class ConnectionSessionTest : public ::testing::Test {
  protected:
    static constexpr std::chrono::seconds kServerLifetime = 30s;  // beyond any run's time-out

    ConnectionSessionTest() {
        fs::remove_all(root);
        fs::create_directories(root);
        fs::copy(TESSERA_SHIPPED_RESOURCES, resources(), fs::copy_options::recursive);
        prefs::SqlitePreferenceStore(data()).SetInt("Game.Currency", 250);
        const fs::path app = resources() / "config" / "AppConfig.json";
        SetMember(app, "UseReachability", "true");
        SetMember(app, "ReachabilityHost", "\"" + server.url("/generate_204") + "\"");
        SetMember(app, "ReachabilityOnlineInterval", "0.1");
        SetMember(app, "ReachabilityOfflineInterval", "2.0");
    }
    ~ConnectionSessionTest() override {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    fs::path resources() const { return root / "resources"; }
    fs::path data() const { return root / "data"; }

    // The remote default of "App.UseReachability", which the fetch at start-up activates.
    void RemoteUseReachability(bool use) {
        SetMember(resources() / "text" / "RemoteConfig.txt", "App.UseReachability", use ? "true" : "false");
    }

    // Plays the script on 20 ms frames, logging at debug level.
    Outcome Play(const std::string& script, std::vector<TesseraRun::Action> actions = {}) {
        const fs::path path = root / "script.txt";
        std::ofstream(path, std::ios::binary | std::ios::trunc) << script;
        return RunTessera({.arguments = {"--input", path.string(), "--fixed-step", "0.02", "--data-dir",
                                         data().string(), "--log-level", "debug"},
                           .environment = {{"TESSERA_COUNTRY", "US"},
                                           {"TESSERA_LANGUAGE", "English"},
                                           {"TESSERA_RESOURCES", resources().string()}},
                           .actions = std::move(actions)});
    }

    const fs::path root =
        fs::path(::testing::TempDir()) / ("tessera-connection-" + std::to_string(::getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    http::LoopbackServer server{http::httpReply(204, "No Content", ""), kServerLifetime};
};

// The server stops once the round has started and starts again once the game found itself
// offline; in between the script touches the paused game beside the popup and presses retry,
// which shows the loading overlay for a second. The next poll after the restart, 2 s of game time
// after going offline, brings the game back, with nothing left over it.
constexpr const char* kLostAndRegainedScript = R"(# plays level 1 across a lost connection
wait until PlayButton within 30
wait 1
tap PlayButton
wait until PauseButton within 10
wait until RetryButton within 30
down 100 100
wait 0.1
up 100 100
wait 1
tap RetryButton
wait until Outer within 0.5
wait until PauseButton within 30
wait 1
down TouchSurface
wait 0.1
up TouchSurface
wait until ContinueButton within 15
wait 2.5
down ContinueButton
wait 0.1
up ContinueButton
wait until TouchSurface within 10
wait 0.5
quit
)";

TEST_F(ConnectionSessionTest, ALostConnectionPausesTheLevelBehindThePopupAndItsReturnResumesIt) {
    RemoteUseReachability(true);
    const Outcome outcome = Play(kLostAndRegainedScript,
                                 {// The server goes only once a poll was answered.
                                  {kOnline, [](pid_t) {}},
                                  {"Round started", [this](pid_t) { server.Stop(); }},
                                  {kOffline, [this](pid_t) { server.Start(); }}});
    ASSERT_EQ(outcome.status, 0) << outcome.output;
    EXPECT_THAT(outcome.output, Not(HasSubstr("[ERROR]")));

    EXPECT_THAT(ReachabilityStates(outcome.output), ElementsAre("Online", "Offline", "Online"));
    EXPECT_GT(server.requests().size(), 3u) << "polled at the online interval";
    // The touch beside the popup did not strike: the one strike of the session comes after the
    // connection returned, and breaks the stack.
    const std::size_t offline = outcome.output.find(kOffline);
    const std::size_t online = outcome.output.find(kOnline, offline);
    EXPECT_EQ(Count(outcome.output, kStrike), 1u) << outcome.output;
    EXPECT_GT(outcome.output.find(kStrike), online) << outcome.output;
    EXPECT_THAT(outcome.output, HasSubstr("Level 1 complete"));
    EXPECT_THAT(outcome.output, HasSubstr("Level 2 started"));

    const std::vector<std::string> analytics = testing::SdkCalls(outcome.output, "AppAnalytics");
    EXPECT_EQ(std::count_if(analytics.begin(), analytics.end(),
                            [](const std::string& call) { return call.starts_with("LogEvent(\"level_"); }),
              1)
        << "the level is tracked once";
    EXPECT_THAT(analytics, ::testing::Contains(HasSubstr("LogEvent(\"level_complete\", {level=1i64")));

    prefs::SqlitePreferenceStore store(data());
    EXPECT_EQ(store.GetInt("Game.CompletedLevels"), 1);
    EXPECT_GT(store.GetInt("Game.Currency"), 250) << "the level's coins are added to the saved ones";
}

// Without a connection from the start, the popup comes up over the first main menu, where there
// is no round to pause; once it has gone, play starts the round.
TEST_F(ConnectionSessionTest, AConnectionLostBeforeTheFirstRoundLeavesTheMainMenuToStartIt) {
    RemoteUseReachability(true);
    server.Stop();
    const Outcome outcome = Play(
        "wait until RetryButton within 30\nwait 5\ntap PlayButton\nwait until PauseButton within 10\nquit\n",
        {{kOffline, [this](pid_t) { server.Start(); }}});
    ASSERT_EQ(outcome.status, 0) << outcome.output;
    EXPECT_THAT(ReachabilityStates(outcome.output), ElementsAre("Offline", "Online"));
    EXPECT_GT(outcome.output.find("Round started"), outcome.output.find(kOnline)) << outcome.output;
}

// The app configuration switches the polls on, but the remote default, activated at start-up,
// switches them off again: no poll ever reaches the server.
TEST_F(ConnectionSessionTest, TheRemoteDefaultSwitchesPollingOffOverTheAppConfiguration) {
    RemoteUseReachability(false);
    const Outcome outcome = Play(
        "wait until PlayButton within 30\nwait 1\ntap PlayButton\n"
        "wait until PauseButton within 10\nwait 2\nquit\n");
    ASSERT_EQ(outcome.status, 0) << outcome.output;
    EXPECT_THAT(outcome.output, HasSubstr("Round started"));
    EXPECT_THAT(ReachabilityStates(outcome.output), ::testing::IsEmpty());
    EXPECT_THAT(server.requests(), ::testing::IsEmpty());
}

}  // namespace
}  // namespace tessera

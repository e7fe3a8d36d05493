/*
 * Drives the session feature through launches, pauses, resumes and quits on a manual clock, and
 * checks the session components, the tracking reports and the saved preferences against each
 * other. SetUp installs one in-memory preference store per test, and each Launch builds new
 * contexts, host and systems on top of it, so a value saved by one Launch is what the next one
 * reads. The time service is a global that Launch sets and clears, so two launches must not
 * overlap. Parsing of the saved last start is tested without a host, by calling Initialize
 * directly.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/services/prefs/PlayerPrefs.h"
#include "app/services/time/TimeService.h"
#include "app/sessions/FirstSessionUserDataSystem.h"
#include "app/sessions/LastSessionUserDataSystem.h"
#include "app/sessions/SessionFeature.h"
#include "ecs/Contexts.h"
#include "ecs/Feature.h"
#include "ecs/events/app/AppCleanupSystems.h"
#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Logging.h"
#include "platform/log/MemoryAppender.h"
#include "platform/log/Printable.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "tests/app/scenes/FeatureDriver.h"

namespace tessera::testing {
namespace {

using datetime::DateTime;
using datetime::DateTimeKind;
using datetime::TimeSpan;
using ::testing::ElementsAre;
using namespace std::chrono_literals;

constexpr std::string_view FirstKey = FirstSessionUserDataSystem::Key;
constexpr std::string_view LastKey = LastSessionUserDataSystem::Key;

DateTime At(std::int64_t unixSeconds) {
    return DateTime(DateTime::kUnixEpochTicks, DateTimeKind::Utc) + TimeSpan::FromSeconds(unixSeconds);
}

// UTC time that runs with the manual clock from a given start.
class ClockTime final : public ITimeProvider {
  public:
    ClockTime(const engine::ManualClock& clock, DateTime start) : clock_(clock), start_(start) {}

    DateTime Now() const override { return UtcNow(); }
    // A tick is 100 ns, so microseconds are multiplied by 10: one second is 1,000,000 microseconds
    // and 10,000,000 ticks.
    DateTime UtcNow() const override { return start_ + TimeSpan(clock_.nowMicros() * 10); }
    float DeltaTime() const override { return 1.0f / 60.0f; }
    float TimeScale() const override { return 1.0f; }
    void TimeScale(float /*value*/) override {}

  private:
    const engine::ManualClock& clock_;
    DateTime start_;
};

// One launch of the app: the session feature and the App cleanup group, driven by the host.
struct Launch {
    // All members are constructed before this body runs, so ClockTime can keep a reference to
    // clock although clock is declared further down.
    explicit Launch(DateTime start) {
        TimeService::Instance = std::make_unique<TimeService>(std::make_unique<ClockTime>(clock, start));
        const SessionTracking tracking{
            [this] { reports.push_back("start"); },
            [this](int duration) { reports.push_back("end " + std::to_string(duration)); }};
        systems.Add(std::make_unique<SessionFeature>(contexts, tracking));
        systems.Add(std::make_unique<AppCleanupSystems>(contexts));
        host.CreateObject("AppController").AddComponent<FeatureDriver>(contexts, systems);
    }
    // Drops the time service, whose ClockTime refers to clock, while clock still exists: members
    // are destroyed after this body.
    ~Launch() { TimeService::Instance.reset(); }

    DateTime Now() const { return TimeService::Instance->UtcNow(); }

    std::vector<std::string> reports;  // what reached the tracking
    Contexts contexts;
    // Bound to contexts, which must therefore stay declared above it; host needs clock first in
    // the same way.
    AppContext& app = contexts.app();
    engine::ManualClock clock;
    engine::Host host{clock};
    Feature systems;
};

class SessionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        PlayerPrefs::Install(std::make_unique<prefs::MemoryPreferenceStore>());
        logging::AddAppender(log_);
    }
    void TearDown() override {
        logging::RemoveAppender(log_);
        PlayerPrefs::Install(nullptr);
    }

    // Errors are recognised by the level text in the formatted line, so this check depends on the
    // line format of the log.
    bool LoggedError() const {
        for (const std::string& line : log_->Lines()) {
            if (line.find("[ERROR]") != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::shared_ptr<logging::MemoryAppender> log_ = std::make_shared<logging::MemoryAppender>();
};

TEST_F(SessionTest, FirstLaunchThenASecondOne) {
    DateTime resumed;
    {
        Launch launch(At(1'700'000'000));
        AppContext& app = launch.app;
        // The first frame reads the saved values; no session starts until
        // areAllServicesInitialized is set.
        launch.host.runFrames(1);
        EXPECT_TRUE(app.isFirstSession());
        EXPECT_EQ(app.lastSessionStart().Value.Ticks(), 0);
        EXPECT_FALSE(app.hasSessionStart());
        EXPECT_TRUE(PlayerPrefs::HasKey(FirstKey));  // even a launch that ends now was a launch

        app.areAllServicesInitialized(true);
        launch.host.runFrames(1);
        ASSERT_TRUE(app.hasSessionStart());
        const DateTime start = launch.Now();
        EXPECT_EQ(app.sessionStart().Value, start);
        EXPECT_EQ(app.lastSessionStart().Value.Ticks(), 0);
        EXPECT_THAT(launch.reports, ElementsAre("start"));
        EXPECT_FALSE(PlayerPrefs::HasKey(LastKey));
        // The session start is published in one frame and the last start is saved in the next,
        // here as 0 because no earlier session exists.
        launch.host.runFrames(1);
        EXPECT_EQ(PlayerPrefs::GetString(LastKey), "0");

        launch.clock.advance(59'900ms);
        // The pause comes one frame after the start, so 59.9 s plus 1/60 s is about 59.917 s,
        // reported as 59 because the duration is cut to whole seconds.
        launch.host.pause();
        EXPECT_EQ(app.sessionStart().Value, start);
        EXPECT_TRUE(app.isFirstSession());
        EXPECT_THAT(launch.reports, ElementsAre("start", "end 59"));

        launch.host.resume();
        // Resuming alone does not begin the new session; the next frame does.
        EXPECT_TRUE(app.isFirstSession());
        launch.host.runFrames(1);
        resumed = launch.Now();
        // Started in frame 2, resumed in frame 4.
        EXPECT_EQ((resumed - start).Ticks(), (59'900'000 + 66'666 - 33'333) * 10);
        EXPECT_FALSE(app.isFirstSession());
        EXPECT_EQ(app.sessionStart().Value, resumed);
        EXPECT_EQ(app.lastSessionStart().Value, start);
        EXPECT_THAT(launch.reports, ElementsAre("start", "end 59", "start"));
        EXPECT_EQ(PlayerPrefs::GetString(LastKey), "0");
        // The save again follows one frame later and now holds the start of the session that
        // ended.
        launch.host.runFrames(1);
        EXPECT_EQ(PlayerPrefs::GetString(LastKey), start.TicksText());

        // Quitting saves the start of the running session, which is the value the next launch must
        // read as its last start.
        launch.host.quit();
        EXPECT_EQ(PlayerPrefs::GetString(LastKey), resumed.TicksText());
    }
    {
        Launch launch(At(1'800'000'000));
        AppContext& app = launch.app;
        launch.host.runFrames(1);
        EXPECT_FALSE(app.isFirstSession());
        EXPECT_EQ(app.lastSessionStart().Value, resumed);

        app.areAllServicesInitialized(true);
        // These frames start a session and leave time for a save; the stored value must still be
        // the previous session's start, not this one's.
        launch.host.runFrames(2);
        EXPECT_EQ(app.lastSessionStart().Value, resumed);
        EXPECT_EQ(PlayerPrefs::GetString(LastKey), resumed.TicksText());
    }
    EXPECT_FALSE(LoggedError());
}

struct IgnoredCase {
    const char* name;
    bool servicesInitialized;
    bool showingAd;
};

class IgnoredPauseTest : public SessionTest, public ::testing::WithParamInterface<IgnoredCase> {};

TEST_P(IgnoredPauseTest, NeitherEndsNorStartsASession) {
    Launch launch(At(1'700'000'000));
    AppContext& app = launch.app;
    app.areAllServicesInitialized(GetParam().servicesInitialized);
    launch.host.runFrames(1);
    const bool started = app.hasSessionStart();
    // The component is read only if present, because there is no session start before the services
    // are initialized.
    const DateTime start = started ? app.sessionStart().Value : DateTime();
    app.isShowingAd(GetParam().showingAd);

    launch.clock.advance(10s);
    launch.host.pause();
    launch.host.resume();
    // A wrongly started session would show only in a frame after the resume, so frames must run
    // before the checks.
    launch.host.runFrames(2);
    EXPECT_TRUE(app.isFirstSession());
    ASSERT_EQ(app.hasSessionStart(), started);
    if (started) {
        EXPECT_EQ(app.sessionStart().Value, start);
    }
    // Comparing the whole list rules out an "end" report as well as a second "start".
    EXPECT_EQ(launch.reports, started ? std::vector<std::string>{"start"} : std::vector<std::string>{});
    EXPECT_EQ(app.lastSessionStart().Value.Ticks(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, IgnoredPauseTest,
                         ::testing::Values(IgnoredCase{"BeforeAllServicesInitialized", false, false},
                                           IgnoredCase{"WhileAnAdvertShows", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SavedCase {
    const char* name;
    std::string saved;
    std::int64_t ticks;
    bool error;
};

class SavedLastSessionTest : public SessionTest, public ::testing::WithParamInterface<SavedCase> {};

TEST_P(SavedLastSessionTest, IsReadAsATickCountOrElseZero) {
    Contexts contexts;
    LastSessionUserDataSystem system(contexts);
    PlayerPrefs::SetString(LastKey, GetParam().saved);
    system.Initialize();
    EXPECT_EQ(contexts.app().lastSessionStart().Value.Ticks(), GetParam().ticks);
    EXPECT_EQ(LoggedError(), GetParam().error);
}

// The bounds 0 and kMaxTicks are themselves accepted. A blank before the digits, text after them,
// a negative number, kMaxTicks + 1 and a number too large for 64 bits each give zero ticks and an
// error line.
INSTANTIATE_TEST_SUITE_P(
    Texts, SavedLastSessionTest,
    ::testing::Values(SavedCase{"TickCount", "638400000000000000", 638400000000000000, false},
                      SavedCase{"Zero", "0", 0, false},
                      SavedCase{"LargestDate", std::to_string(DateTime::kMaxTicks), DateTime::kMaxTicks,
                                false},
                      SavedCase{"Garbage", "yesterday", 0, true}, SavedCase{"Empty", "", 0, true},
                      SavedCase{"Negative", "-1", 0, true}, SavedCase{"TrailingText", "12x", 0, true},
                      SavedCase{"LeadingBlank", " 12", 0, true},
                      SavedCase{"BeyondTheLastDate", std::to_string(DateTime::kMaxTicks + 1), 0, true},
                      SavedCase{"BeyondInt64", "99999999999999999999", 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SessionTest, AHugeSavedTextIsLoggedCut) {
    Contexts contexts;
    LastSessionUserDataSystem system(contexts);
    // 50 * 1024 * 1024 is 52,428,800 newlines, each printed as two characters, so an uncut line
    // would exceed 100 MB.
    PlayerPrefs::SetString(LastKey, std::string(50 * 1024 * 1024, '\n'));
    system.Initialize();
    ASSERT_EQ(log_->Lines().size(), 1u);
    EXPECT_LT(log_->Lines()[0].size(), 2 * logging::kPrintableLimit);
    EXPECT_THAT(log_->Lines()[0], ::testing::HasSubstr("\"\\n\\n"));
    // The byte count is the size of the saved text before escaping and cutting.
    EXPECT_THAT(log_->Lines()[0], ::testing::HasSubstr("... (52428800 bytes)\" is not a tick count"));
}

TEST_F(SessionTest, WithoutASavedValueTheLastSessionStartIsZero) {
    Contexts contexts;
    LastSessionUserDataSystem system(contexts);
    system.Initialize();
    EXPECT_EQ(contexts.app().lastSessionStart().Value.Ticks(), 0);
    // An absent value is normal on a first launch and stays quiet, unlike a malformed one, though
    // both give zero.
    EXPECT_FALSE(LoggedError());
}

}  // namespace
}  // namespace tessera::testing

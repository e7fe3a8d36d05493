/*
 * Starts the app through AppControllerBehaviour on a manual clock and checks what creation, the
 * first frame, later frames, pause, resume and quit each do. Nearly every scenario runs in its own
 * process, because the contexts and services are shared process-wide and a second start-up would
 * meet the first one's state. A scenario builds TestApp, puts saved values or extra objects in
 * place, calls Launch, adds probe systems to the view barrier, and only then runs frames. That
 * order matters: Launch creates the barrier, and the first frame runs the initialize phase.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/config/ConfigLoader.h"
#include "app/config/TextResources.h"
#include "app/scenes/AppSceneRoot.h"
#include "app/services/dispatch/MainThreadDispatcher.h"
#include "app/services/haptics/TapticFeedbackService.h"
#include "app/services/prefs/PlayerPrefs.h"
#include "app/services/random/RandomService.h"
#include "app/services/random/SubtractiveGenerator.h"
#include "app/services/time/TimeService.h"
#include "app/startup/AppControllerBehaviour.h"
#include "ecs/ContextsExtensions.h"
#include "ecs/events/app/AppListeners.h"
#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Logging.h"
#include "platform/log/MemoryAppender.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "tests/app/startup/FreshProcess.h"

namespace tessera {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::RunInFreshProcess;

// Records every phase it takes part in, with the frame and whether the app was paused.
class PhaseProbe final : public ecs::IInitializeSystem,
                         public ecs::IExecuteSystem,
                         public ecs::ICleanupSystem,
                         public ecs::ITearDownSystem {
  public:
    explicit PhaseProbe(const engine::Time& time) : _time(time) {}

    void Initialize() override { Record("Initialize"); }
    void Execute() override { Record("Execute"); }
    void Cleanup() override { Record("Cleanup"); }
    void TearDown() override { Record("TearDown"); }

    std::vector<std::string> log;

  private:
    void Record(const std::string& phase) {
        // Read at the moment of the call, so the mark proves the flag was already set when the
        // phase ran.
        const bool paused = Contexts::sharedInstance().app().isAppPaused();
        log.push_back(phase + "@" + std::to_string(_time.frameCount()) + (paused ? " paused" : ""));
    }

    const engine::Time& _time;
};

// Hears the App event group's pause and resume calls, with the frame they came in.
class PauseListener final : public IAnyAppPausedListener, public IAnyAppPausedRemovedListener {
  public:
    explicit PauseListener(const engine::Time& time) : _time(time) {}

    void OnAnyAppPaused(AppEntity*) override {
        log.push_back("paused@" + std::to_string(_time.frameCount()));
    }
    void OnAnyAppPausedRemoved(AppEntity*) override {
        log.push_back("resumed@" + std::to_string(_time.frameCount()));
    }

    std::vector<std::string> log;

  private:
    const engine::Time& _time;
};

// The app's configuration and saved values on a manual clock; Launch creates the start-up object.
// Made inside a scenario's own process.
struct TestApp {
    // Installs an empty in-memory store, so values a scenario wants start-up to see must be saved
    // after this constructor and before Launch.
    TestApp() {
        host.console().setCapturing(true);
        PlayerPrefs::Install(std::make_unique<prefs::MemoryPreferenceStore>());
    }

    // The constant default tick gives the same random seeds on every run. Start-up happens inside
    // AddComponent, so its results can be checked without running a frame.
    void Launch(AppControllerBehaviour::TickSource ticks = [] { return 1; }) {
        host.CreateObject("AppController")
            .AddComponent<AppControllerBehaviour>(AppControllerBehaviour::WithConfigs(configs),
                                                  std::move(ticks));
    }

    // Joins the view barrier, where the game's systems run.
    PhaseProbe& Probe() {
        // Needs Launch first, since start-up creates the barrier, and must come before the first
        // frame if the probe is to see Initialize. The probe remains a member, so its log can
        // still be read after quit.
        Contexts::sharedInstance().app().appSystemsViewBarrier().Value->Add(probe);
        return probe;
    }

    engine::ManualClock clock;
    engine::Host host{clock};
    // The config context is given plain pointers to these objects and does not own them, so they
    // must live as long as the app uses them.
    Configs configs =
        LoadConfigs(ResourceDirectory(), host.console(), ServiceSecrets{}, [](std::int32_t) { return true; });
    PhaseProbe probe{host.time()};
};

TEST(StartUpTest, SeedsTheEngineAppAndViewFromOneTickSeededGenerator) {
    RunInFreshProcess([] {
        TestApp app;
        int tickReads = 0;
        app.Launch([&tickReads] {
            ++tickReads;
            return 271828;
        });

        // Rebuilds the expected seeds by hand. The draw order is part of the contract: engine
        // first, then App, then View; swapping two draws would change both seeds.
        SubtractiveGenerator generator(271828);
        engine::Random engineRandom;
        engineRandom.InitState(generator.Next());
        RandomService appRandom(generator.Next());
        RandomService viewRandom(generator.Next());
        RandomService gameRandom(appRandom.Int());  // the game's seed is the App service's first draw

        // One read only: a second read could return another tick and break the single-seed rule.
        EXPECT_EQ(tickReads, 1);
        ASSERT_NE(RandomService::Game, nullptr);
        // Comparing three draws checks the sequences and also shows that start-up took no other
        // number from these generators, as one extra draw would shift the rest.
        for (int draw = 0; draw < 3; ++draw) {
            EXPECT_EQ(app.host.random().NextUInt(), engineRandom.NextUInt());
            EXPECT_EQ(RandomService::App->Int(), appRandom.Int());
            EXPECT_EQ(RandomService::View->Int(), viewRandom.Int());
            EXPECT_EQ(RandomService::Game->Int(), gameRandom.Int());
        }
    });
}

TEST(StartUpTest, CreationStoresTheConfigurationAndBuildsTheServicesBeforeAnySystemRuns) {
    RunInFreshProcess([] {
        TestApp app;
        app.Launch();
        Contexts& contexts = Contexts::sharedInstance();
        ConfigContext& config = contexts.config();

        EXPECT_EQ(app.host.time().targetFrameRate(), app.configs.app->TargetFrameRate());
        // These comparisons are by address: the context must hold the loaded object itself, not a
        // copy.
        EXPECT_EQ(config.sceneConfig().value, app.configs.scene.get());
        EXPECT_EQ(config.appConfig().value, app.configs.app.get());
        EXPECT_EQ(config.gameConfig().value, app.configs.game.get());
        EXPECT_EQ(config.levelConfig().value, app.configs.level.get());
        EXPECT_EQ(config.viewConfig().value, app.configs.view.get());
        EXPECT_EQ(config.serviceConfig().value, app.configs.service.get());
        for (const auto& theme : app.configs.themes->Themes()) {
            const AppEntity* entity = ContextsExtensions::GetEntityWithTheme(contexts.app(), theme->Id());
            ASSERT_NE(entity, nullptr) << theme->Id();
            EXPECT_EQ(entity->theme().Value, theme.get());
        }
        EXPECT_TRUE(contexts.app().hasMainCamera());
        EXPECT_TRUE(contexts.audio().hasAppAudioSource());
        EXPECT_TRUE(contexts.audio().hasGameAudioSource());
        EXPECT_EQ(contexts.game()
                      .GetGroup(GameMatcher::AllOf({GameMatcher::AppCanvas(), GameMatcher::View()}))
                      .count(),
                  1);

        EXPECT_NE(TimeService::Instance, nullptr);
        EXPECT_NE(RandomService::App, nullptr);
        EXPECT_NE(RandomService::View, nullptr);
        EXPECT_NE(TapticFeedbackService::Instance, nullptr);
        EXPECT_TRUE(contexts.app().hasAppSystemsViewBarrier());
        EXPECT_TRUE(contexts.app().hasAppSystemsAfterEventsBarrier());
        EXPECT_FALSE(contexts.app().hasMainThreadDispatcher()) << "no system may have initialized yet";
    });
}

TEST(StartUpTest, TheStartUpObjectNeedsEveryConfiguration) {
    // No child process here: the missing configurations make AddComponent throw to the caller,
    // unlike the failure during Awake in the next test, which is logged.
    engine::ManualClock clock;
    engine::Host host(clock);
    EXPECT_THROW(host.CreateObject("AppController")
                     .AddComponent<AppControllerBehaviour>(AppControllerBehaviour::Fields{}),
                 std::invalid_argument);
}

TEST(StartUpTest, AFailedStartUpIsLoggedAndLeavesTheBehaviourOff) {
    RunInFreshProcess([] {
        TestApp app;
        // Setting the scene configuration beforehand makes start-up's own attempt to set it fail,
        // which provokes an exception in Awake.
        Contexts::sharedInstance().config().SetSceneConfig(app.configs.scene.get());
        app.Launch();
        // Frames still run after the failure; the barrier must stay absent, so nothing retries the
        // start-up.
        app.host.runFrames(2);

        ASSERT_FALSE(app.host.console().captured().empty());
        const engine::ConsoleLine error = app.host.console().captured().front();
        EXPECT_EQ(error.level, engine::LogLevel::Error);
        EXPECT_THAT(error.text, ::testing::StartsWith("Exception in Awake: Could not set SceneConfig!"));
        EXPECT_FALSE(Contexts::sharedInstance().app().hasAppSystemsViewBarrier());
    });
}

// Fails the initialize phase, as a bad configuration would.
class FailingInitialize final : public ecs::IInitializeSystem {
  public:
    void Initialize() override { throw std::runtime_error("no scenes to preload"); }
};

TEST(StartUpTest, AFailedInitializePhaseIsReportedAndStopsThePasses) {
    RunInFreshProcess([] {
        TestApp app;
        app.Launch();
        Contexts::sharedInstance().app().appSystemsViewBarrier().Value->Add(
            std::make_unique<FailingInitialize>());
        // Added after the failing system, so the exception comes before the probe's turn. Its
        // empty log shows that neither its Initialize nor a later pass ran.
        PhaseProbe& probe = app.Probe();
        app.host.runFrames(3);

        // Three frames ran but one exception is reported: the failed phase is not repeated on each
        // frame.
        EXPECT_EQ(app.host.console().reportedExceptions(), 1);
        EXPECT_EQ(app.host.console().firstReportedException(), "Exception in Start: no scenes to preload");
        EXPECT_THAT(probe.log, IsEmpty());
    });
}

// Writes a saved value in the pass that runs while the app is paused.
class PausedWriter final : public ecs::IExecuteSystem {
  public:
    void Execute() override {
        if (Contexts::sharedInstance().app().isAppPaused()) {
            PlayerPrefs::SetInt("Test.WrittenWhilePaused", 1);
        }
    }
};

TEST(StartUpTest, TheWritesOfThePausePassAreSavedAtOnce) {
    RunInFreshProcess([] {
        // The process id keeps test runs that overlap from sharing a directory; a leftover from an
        // earlier process with the same id is removed first.
        const auto directory =
            std::filesystem::path(::testing::TempDir()) / ("tessera-pause-" + std::to_string(::getpid()));
        std::filesystem::remove_all(directory);
        TestApp app;
        // Replaces the memory store that TestApp installed, before Launch, so the whole run uses
        // the file-backed one.
        PlayerPrefs::Install(std::make_unique<prefs::SqlitePreferenceStore>(directory));
        app.Launch();
        Contexts::sharedInstance().app().appSystemsViewBarrier().Value->Add(std::make_unique<PausedWriter>());
        app.host.runFrames(2);

        app.host.pause();
        // A second store on the same directory sees only what has been written out. The first is
        // still installed, so the value must have been saved during pause, not when the store is
        // closed.
        EXPECT_EQ(prefs::SqlitePreferenceStore(directory).GetInt("Test.WrittenWhilePaused"), 1);
        // The store is uninstalled before its directory is deleted.
        PlayerPrefs::Install(nullptr);
        std::filesystem::remove_all(directory);
    });
}

struct PrivacyCase {
    const char* country;
    std::optional<int> forceGdprPopup;  // the saved debug switch; nothing when absent
    bool gdpr;
    bool ccpa;
    bool limitedAdjustTracking;
};

// Only a saved 1 changes the outcome: it turns on both GDPR and CCPA, while 0 and 2 give the same
// as no value. Limited tracking follows the country alone; for US it stays false even with the
// switch at 1.
TEST(StartUpTest, TheCountryOrTheSavedDebugSwitchDecidesWhoIsAffectedByGdprAndCcpa) {
    const PrivacyCase cases[] = {
        {"JP", std::nullopt, false, false, true},
        {"JP", 0, false, false, true},
        {"JP", 1, true, true, true},
        {"JP", 2, false, false, true},
        {"DE", std::nullopt, true, false, true},
        {"DE", 0, true, false, true},
        {"DE", 1, true, true, true},
        {"DE", 2, true, false, true},
        {"US", std::nullopt, false, true, false},
        {"US", 0, false, true, false},
        {"US", 1, true, true, false},
        {"US", 2, false, true, false},
    };
    for (const PrivacyCase& c : cases) {
        SCOPED_TRACE(std::string(c.country) + " " +
                     (c.forceGdprPopup ? std::to_string(*c.forceGdprPopup) : "absent"));
        // Each case needs its own process, since the country is set in the environment and the
        // flags land in the shared contexts.
        RunInFreshProcess([&c] {
            ::setenv("TESSERA_COUNTRY", c.country, 1);
            TestApp app;
            if (c.forceGdprPopup) {
                // Must be saved before Launch, because the flags are checked right after it with
                // no frame run.
                PlayerPrefs::SetInt("Cheats.Gdpr.ForceGdprPopup", *c.forceGdprPopup);
            }
            app.Launch();

            AppContext& context = Contexts::sharedInstance().app();
            EXPECT_EQ(context.isUserAffectedByGdpr(), c.gdpr);
            EXPECT_EQ(context.isUserAffectedByCcpa(), c.ccpa);
            EXPECT_EQ(context.isUserAffectedByLimitedAdjustTracking(), c.limitedAdjustTracking);
        });
    }
}

TEST(StartUpTest, RunsTheInitializePhaseOnceOnTheFirstFrameThenOnePassPerFrame) {
    RunInFreshProcess([] {
        TestApp app;
        app.Launch();
        PhaseProbe& probe = app.Probe();

        app.host.runFrames(3);
        // The first frame runs Initialize and then a full pass of its own, so three frames give 1
        // + 2 * 3 = 7 entries.
        EXPECT_THAT(probe.log, ElementsAre("Initialize@1", "Execute@1", "Cleanup@1", "Execute@2", "Cleanup@2",
                                           "Execute@3", "Cleanup@3"));
        EXPECT_EQ(TimeService::Instance->DeltaTime(), app.host.time().deltaTime());

        probe.log.clear();
        // Tear-down happens inside quit without another frame, so the count is still 3.
        app.host.quit();
        EXPECT_THAT(probe.log, ElementsAre("TearDown@3"));
    });
}

TEST(StartUpTest, APauseRunsExactlyOneExtraPassAndAResumeNone) {
    RunInFreshProcess([] {
        TestApp app;
        app.Launch();
        PhaseProbe& probe = app.Probe();
        PauseListener listener(app.host.time());
        AppEntity* listening = Contexts::sharedInstance().app().CreateEntity();
        // The entity is given a plain pointer, so the listener must outlive the frames that may
        // call it.
        listening->AddAnyAppPausedListener(&listener);
        listening->AddAnyAppPausedRemovedListener(&listener);
        app.host.runFrames(2);
        probe.log.clear();

        // The extra pass runs inside this call: the frame count is still 2 and the app is already
        // marked as paused.
        app.host.pause();
        EXPECT_THAT(probe.log, ElementsAre("Execute@2 paused", "Cleanup@2 paused"));
        EXPECT_THAT(listener.log, ElementsAre("paused@2"));
        // Frames asked for during a pause do not advance the frame count, which is why the first
        // pass after the resume is labelled 3 and not 8.
        app.host.runFrames(5);

        probe.log.clear();
        // Resuming clears the flag at once, but listeners hear of it only in the next pass, at
        // frame 3.
        app.host.resume();
        EXPECT_THAT(probe.log, IsEmpty());
        EXPECT_FALSE(Contexts::sharedInstance().app().isAppPaused());
        EXPECT_THAT(listener.log, ElementsAre("paused@2"));

        app.host.runFrames(1);
        EXPECT_THAT(probe.log, ElementsAre("Execute@3", "Cleanup@3"));
        EXPECT_THAT(listener.log, ElementsAre("paused@2", "resumed@3"));
    });
}

TEST(StartUpTest, EndToEndOnTheManualClock) {
    RunInFreshProcess([] {
        TestApp app;
        app.Launch();
        PhaseProbe& probe = app.Probe();
        Contexts& contexts = Contexts::sharedInstance();
        AppContext& context = contexts.app();
        EXPECT_FALSE(contexts.config().hasThemeConfig());
        app.host.runFrames(1);

        // What the initialize phase loads and publishes is there after the first frame.
        EXPECT_TRUE(contexts.config().hasThemeConfig());
        EXPECT_TRUE(context.hasLanguage());
        EXPECT_TRUE(context.hasSafeArea());
        ASSERT_TRUE(context.hasMainThreadDispatcher());

        // Results from other threads reach the main thread at the queue's next turn.
        const std::weak_ptr<MainThreadDispatcher> dispatcher = context.mainThreadDispatcher().Value;
        int deliveredAtFrame = 0;
        std::thread worker([&] {
            MainThreadDispatcher::Enqueue(dispatcher,
                                          [&] { deliveredAtFrame = app.host.time().frameCount(); });
        });
        // Joining first guarantees the action is queued before frame 2 begins, so the delivery
        // frame is exact. It also ends the thread before the locals it refers to go away.
        worker.join();
        // Start-up lines are cleared so that the exact comparison below sees just the warning.
        app.host.console().clearCaptured();
        logging::GetLogger("tessera.StartUpTest").Warn("heard on the console");
        app.host.runFrames(59);

        EXPECT_EQ(deliveredAtFrame, 2);
        // A warning reaches the console at Info level; its real level survives only in the text.
        EXPECT_THAT(app.host.console().captured(),
                    ElementsAre(engine::ConsoleLine{engine::LogLevel::Info,
                                                    "[WARN]  tessera.StartUpTest: heard on the console"}));
        EXPECT_EQ(std::count(probe.log.begin(), probe.log.end(), "Initialize@1"), 1);
        // 1 + 59 frames make 60, each with an Execute and a Cleanup, plus the single Initialize:
        // 121 entries.
        EXPECT_EQ(probe.log.size(), 1u + 2u * 60u);
        // 60 frames of 1/60 s add up to one second; the float comparison allows for rounding.
        EXPECT_FLOAT_EQ(app.host.time().time(), 1.0f);

        // After quit a worker's result is dropped.
        app.host.quit();
        // Starts as true, so the false expected below can only come from Enqueue.
        bool handedOver = true;
        std::thread late([&] { handedOver = MainThreadDispatcher::Enqueue(dispatcher, [] {}); });
        late.join();
        EXPECT_FALSE(handedOver);
    });
}

// The debug tracker's lines, in order.
std::vector<std::string> TrackedLines(const logging::MemoryAppender& log) {
    std::vector<std::string> lines;
    for (const std::string& line : log.Lines()) {
        const std::string prefix = "[DEBUG] tessera.DebugTracker: ";
        // Other loggers write to the same appender; their lines are skipped, and the prefix is cut
        // so callers compare the bare message.
        if (line.starts_with(prefix)) {
            lines.push_back(line.substr(prefix.size()));
        }
    }
    return lines;
}

TEST(StartUpTest, AUserWhoNeedsNoConsentStartsEveryServiceAndTheFirstSessionIsTracked) {
    RunInFreshProcess([] {
        ::setenv("TESSERA_COUNTRY", "JP", 1);
        TestApp app;
        auto log = std::make_shared<logging::MemoryAppender>();
        // Attached before Launch so that a tracker line written too early would be caught as well.
        logging::AddAppender(log);
        app.host.CreateObject("AppSceneRoot").AddComponent<AppSceneRoot>(false);
        app.Launch();
        AppContext& context = Contexts::sharedInstance().app();
        // Stops at the frame in which the services become ready, so the next check sees the state
        // just before tracking begins; the limit of 10 ends a run that never gets there.
        ASSERT_TRUE(app.host.runUntil([&context] { return context.areAllServicesInitialized(); }, 10));
        EXPECT_TRUE(context.isContinueWithGdprConsent());
        EXPECT_EQ(context.gdprAnalytics().Value, GdprStatus::NotAffected);
        EXPECT_THAT(TrackedLines(*log), IsEmpty()) << "held until the analytics decision";

        // Tracking is released one frame after the services are ready, and the session start must
        // be its first line.
        app.host.runFrames(1);
        const std::vector<std::string> tracked = TrackedLines(*log);
        ASSERT_FALSE(tracked.empty());
        EXPECT_EQ(tracked.front(), "TrackSessionStart");
        // The default of -1 tells a saved 0 from a value that was never written.
        EXPECT_EQ(PlayerPrefs::GetInt("Tessera.Gdpr.Consent.Analytics", -1), 0);
        logging::RemoveAppender(log);
    });
}

TEST(StartUpTest, TheConsentGateReadsTheSavedAgeDecision) {
    // Only a saved 1 opens the gate; a saved 2 and no value both keep it shut.
    for (const std::optional<int> age :
         {std::optional<int>(1), std::optional<int>(2), std::optional<int>()}) {
        SCOPED_TRACE(age ? std::to_string(*age) : "absent");
        RunInFreshProcess([age] {
            ::setenv("TESSERA_COUNTRY", "DE", 1);
            TestApp app;
            if (age) {
                PlayerPrefs::SetInt("Tessera.Gdpr.Consent.Age", *age);
            }
            app.host.CreateObject("AppSceneRoot").AddComponent<AppSceneRoot>(false);
            app.Launch();
            // A fixed number of frames, because in two of the three cases the services must not
            // become ready and waiting for them would prove nothing.
            app.host.runFrames(5);
            AppContext& context = Contexts::sharedInstance().app();
            // An empty optional never equals 1, so the absent case expects false without a branch
            // of its own.
            EXPECT_EQ(context.isContinueWithGdprConsent(), age == 1);
            EXPECT_EQ(context.areAllServicesInitialized(), age == 1)
                << "the advert service waits for consent";
        });
    }
}

}  // namespace
}  // namespace tessera

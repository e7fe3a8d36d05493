#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <variant>

#include "app/cli/AppScene.h"
#include "app/cli/InputScript.h"
#include "app/cli/InputScriptPlayer.h"
#include "app/config/ConfigLoader.h"
#include "app/config/TextResources.h"
#include "app/services/prefs/PlayerPrefs.h"
#include "bench/support/AllocationCounter.h"
#include "ecs/Contexts.h"
#include "ecs/events/game/GameListeners.h"
#include "game/currency/CurrencySystems.h"
#include "game/currency/GameContextCurrencyExtensions.h"
#include "game/levels/LevelService.h"
#include "platform/android/SystemLocale.h"
#include "platform/audio/Mixer.h"
#include "platform/engine/Host.h"
#include "platform/prefs/SqlitePreferenceStore.h"

namespace tessera {
namespace {

// The player starts playing from the main menu.
constexpr const char* kPressPlay =
    "wait until PlayButton within 30\n"
    "wait 1\n"
    "down PlayButton\n"
    "wait 0.1\n"
    "up PlayButton\n"
    "wait until TouchSurface within 10\n";

// The touch that starts a strike once the level's touch surface is up, as a player taps it.
constexpr const char* kStrikeTouch =
    "wait until TouchSurface within 10\n"
    "wait 0.6\n"
    "down TouchSurface\n"
    "wait 0.1\n"
    "up TouchSurface\n";

// The measured window of a strike: it starts a few frames after the impact, once the debris has
// been thrown and the coins set flying (their allocations are the strike's, not the frames'), and
// lasts while the hand swings back, the debris flies on its rigid bodies and every coin is still
// in the air (a flight lasts 0.8 s; the strike ends 1.3 s after its impact).
constexpr int kFramesBeforeWindow = 3;
constexpr int kWindowFrames = 36;

// Enough frames for any step of the set-up.
constexpr int kMaxSetupFrames = 3600;

// The first level's stack, which one touch breaks, as the frame with the player's last strike.
constexpr std::int32_t kFirstLevel = 0;

std::filesystem::path MakeTemporaryDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tessera-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("no temporary directory for the preferences");
    }
    return pattern;
}

InputScript Parse(const char* script) {
    auto parsed = ParseInputScript(script);
    if (const auto* error = std::get_if<InputScriptError>(&parsed)) {
        throw std::runtime_error("input script: " + error->message);
    }
    return std::get<InputScript>(std::move(parsed));
}

// The game as the executable runs it with an input script, for a user who needs no consent: the app
// scene on a manual clock, the real configuration, saved
// preferences in an SQLite store of a temporary directory, and the end of every frame that plays
// the mixer and saves the preferences. Made once per process, as the application is.
class RunningGame final : public IAnyHitListener {
  public:
    RunningGame() {
        ::setenv("TESSERA_COUNTRY", "JP", 1);
        PlayerPrefs::Install(std::make_unique<prefs::SqlitePreferenceStore>(_dataDirectory));
        _host.console().setMinimumLevel(engine::LogLevel::Warning);
        _host.application().setSystemLanguage(std::string(android::SystemLocale::Language()));
        RegisterAppScene(_host, _configs, _mixer, false);
        _configs =
            LoadConfigs(ResourceDirectory(), _host.console(), ServiceSecrets::FromProcessEnvironment(),
                        [this](std::int32_t buildIndex) { return _host.scenes().IsRegistered(buildIndex); });
        _host.setEndOfFrameHook([this] { EndAppFrame(_host.time(), _mixer); });
        _host.scenes().LoadSceneAsync(kAppSceneIndex);
        _host.scenes().CompleteLoads();
        if (!Play(kPressPlay)) {
            throw std::runtime_error("the game did not start");
        }
        Contexts::sharedInstance().game().CreateEntity()->AddAnyHitListener(this);
        // One strike first, so that pools and buffers have grown to what a strike needs.
        StartStrikeWithCoins();
        _host.runFrames(kWindowFrames);
    }
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;

    ~RunningGame() override {
        _clock.Play(nullptr);
        PlayerPrefs::Install(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(_dataDirectory, ignored);
    }

    // Restarts the first level, touches the screen and runs the frames up to the strike's window:
    // the hand swinging back from its impact, the debris flying and the level's coins in the air.
    void StartStrikeWithCoins() {
        StartFirstLevel();
        _hit = false;
        if (!Play(kStrikeTouch, [this] { return _hit; })) {
            throw std::runtime_error("the strike did not reach the stack");
        }
        const math::Vector2 screenCentre{static_cast<float>(_host.screen().width()) / 2.0f,
                                         static_cast<float>(_host.screen().height()) / 2.0f};
        CollectCurrencyAt(Contexts::sharedInstance().game(), screenCentre, CurrencyForLevel(kFirstLevel));
        _host.runFrames(kFramesBeforeWindow);
    }

    // Restarts the first level and runs until its power bar sweeps.
    void StartIdleLevel() {
        StartFirstLevel();
        _host.runFrames(120);
    }

    // Runs one frame and adds its heap allocations to `allocations`. Not inlined, so that a profiler
    // can collect the measured frames alone (valgrind --toggle-collect='*RunningGame::RunFrame*').
    [[gnu::noinline]] void RunFrame(long long& allocations) {
        const long long before = bench::AllocationCount();
        _host.runFrames(1);
        allocations += bench::AllocationCount() - before;
    }

    void OnAnyHit(GameEntity* /*entity*/) override { _hit = true; }

  private:
    // Plays the input script and runs frames until `until` holds, or without it until the script
    // has finished; whether that came to pass.
    bool Play(const char* script, const std::function<bool()>& until = nullptr) {
        InputScriptPlayer player(Parse(script), _host);
        const auto done = [&] { return until ? until() : player.finished(); };
        _clock.Play(&player);
        _host.runUntil([&] { return done() || player.failure(); }, kMaxSetupFrames);
        _clock.Play(nullptr);
        return done() && !player.failure();
    }

    void StartFirstLevel() {
        LevelService::StartLevel(kFirstLevel);
        _host.runFrames(1);
    }

    const std::filesystem::path _dataDirectory = MakeTemporaryDirectory();
    audio::Mixer _mixer;  // before the host, whose objects carry the audio sources
    engine::ManualClock _frames;
    InputScriptClock _clock{_frames};
    bool _hit = false;
    Configs _configs;
    engine::Host _host{_clock};
};

RunningGame& Game() {
    static RunningGame game;
    return game;
}

void ReportAllocations(benchmark::State& state, long long allocations) {
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

// One whole frame of the host (input, physics steps, behaviours with the app's and the game's
// systems, tasks, tweens, scene loads, destruction, the end of frame) during a strike with coins
// flying. A strike is a passing state, so the benchmark replays it: each iteration is one real
// frame of the strike's window, and when the window is over the next strike is set up (a level
// restart, a touch and the frames up to the window) with the timer paused. Only the window's
// frames are timed and only their allocations counted.
void BM_StrikeWithCoinsFrame(benchmark::State& state) {
    RunningGame& game = Game();
    long long allocations = 0;
    int framesLeft = 0;
    for (auto _ : state) {
        if (framesLeft == 0) {
            state.PauseTiming();
            game.StartStrikeWithCoins();
            framesLeft = kWindowFrames;
            state.ResumeTiming();
        }
        game.RunFrame(allocations);
        --framesLeft;
    }
    ReportAllocations(state, allocations);
}
BENCHMARK(BM_StrikeWithCoinsFrame);

// One whole frame of the host while the level waits for a touch and its power bar sweeps, a state
// that lasts: every iteration is the next real frame.
void BM_IdleLevelFrame(benchmark::State& state) {
    RunningGame& game = Game();
    game.StartIdleLevel();
    long long allocations = 0;
    for (auto _ : state) {
        game.RunFrame(allocations);
    }
    ReportAllocations(state, allocations);
}
BENCHMARK(BM_IdleLevelFrame);

}  // namespace
}  // namespace tessera

BENCHMARK_MAIN();

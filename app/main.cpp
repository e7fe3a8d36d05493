// The game: the app scene on the system clock (or a stepped one), with the player's saved
// preferences, in a window or headless, optionally playing an input script.

#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/cli/AppScene.h"
#include "app/cli/CommandLine.h"
#include "app/cli/InputScript.h"
#include "app/cli/InputScriptPlayer.h"
#include "app/cli/WindowModule.h"
#include "app/config/ConfigLoader.h"
#include "app/config/TextResources.h"
#include "app/services/prefs/PlayerPrefs.h"
#include "platform/android/SystemLocale.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/SoundClips.h"
#include "platform/engine/Host.h"
#include "platform/log/DefaultFormatter.h"
#include "platform/log/Logging.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "ui/buttons/UiSounds.h"

namespace {

using tessera::PlayerPrefs;

// Messages logged before the app's own appender is there, or after it has gone, wait for the next
// appender: the app's, or the one that writes to standard error at the end of the run.
constexpr std::size_t kHeldMessages = 1000;

volatile std::sig_atomic_t interrupted = 0;

void OnInterrupt(int /*signal*/) { interrupted = 1; }

int Fail(std::string_view message) {
    std::cerr << "tessera: " << message << '\n';
    return EXIT_FAILURE;
}

class StandardErrorAppender final : public logging::IAppender {
  public:
    void Append(const logging::LogEvent& event) override { std::cerr << formatter_.Format(event) << '\n'; }

  private:
    const logging::DefaultFormatter formatter_{};
};

// Whether an exception escaped one of the engine's callbacks so far.
bool Failed(engine::Host& host) { return host.console().reportedExceptions() > 0; }

int StartUpFailed(engine::Host& host) {
    return Fail("the app did not start: " + host.console().firstReportedException());
}

// Runs one frame; in a window its events reach it, and once it is drawn the script's screenshot is
// taken and the picture shown.
void RunFrame(engine::Host& host, tessera::IGameWindow* window, tessera::InputScriptPlayer* player) {
    if (window == nullptr) {
        host.runFrames(1);
        return;
    }
    window->PollEvents();
    host.runFrames(1);
    if (player != nullptr) {
        player->OnFrameDrawn();
    }
    window->Present();
}

// Where an input script went wrong: "FILE:LINE: what", or "FILE: what" when it could not be read.
std::string Describe(const std::filesystem::path& script, const tessera::InputScriptError& error) {
    return script.string() + (error.line > 0 ? ":" + std::to_string(error.line) : "") + ": " + error.message;
}

engine::LogLevel ConsoleLevel(logging::LogLevel level) {
    if (level >= logging::LogLevel::Error) {
        return engine::LogLevel::Error;
    }
    return level == logging::LogLevel::Warn ? engine::LogLevel::Warning : engine::LogLevel::Info;
}

std::unique_ptr<engine::Clock> FrameClock(const tessera::RunOptions& options) {
    if (options.fixedStep) {
        return std::make_unique<engine::SteppedClock>(*options.fixedStep);
    }
    return std::make_unique<engine::SystemClock>();
}

bool LimitReached(const engine::Time& time, const tessera::RunOptions& options, int frames) {
    if (options.frames && frames >= *options.frames) {
        return true;
    }
    return options.seconds && static_cast<double>(time.unscaledTimeMicros()) / 1e6 >= *options.seconds;
}

int Run(const tessera::RunOptions& options, const std::filesystem::path& dataDirectory,
        std::optional<tessera::InputScript> script, bool windowed) {
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
    std::signal(SIGHUP, OnInterrupt);
    try {
        PlayerPrefs::Install(std::make_unique<prefs::SqlitePreferenceStore>(dataDirectory));
    } catch (const std::exception& error) {
        return Fail(error.what());
    }

    audio::Mixer mixer;  // before the host, whose objects carry the audio sources
    // The sounds the UI and the game request by name; they outlive every request.
    const audio::ClipRegistry soundClips = audio::LoadSoundClips(tessera::ResourceDirectory() / "sounds");
    tessera::UiSounds::UseClips(&soundClips);
    const std::unique_ptr<engine::Clock> frameClock = FrameClock(options);
    tessera::InputScriptClock clock(*frameClock);
    engine::Host host(clock);
    host.console().setMinimumLevel(ConsoleLevel(options.logLevel));
    std::unique_ptr<tessera::IGameWindow> window;
    if (windowed) {
        try {
            window = tessera::OpenGameWindow(host, tessera::ResourceDirectory());
        } catch (const std::exception& error) {
            return Fail(std::string("no window could be opened (") + error.what() + "); --headless runs without one");
        }
    }
    tessera::IGameWindow* const shownIn = window.get();
    std::optional<tessera::InputScriptPlayer> player;
    if (script) {
        clock.Play(&player.emplace(std::move(*script), host, shownIn));
    }
    host.application().setSystemLanguage(std::string(android::SystemLocale::Language()));
    host.console().Log("tessera: preferences in " + dataDirectory.string());

    tessera::Configs configs;
    // Without an input script nobody presses play, so the round starts by itself.
    tessera::RegisterAppScene(host, configs, mixer, !player.has_value());
    try {
        host.console().Log("tessera: configuration from " + tessera::ResourceDirectory().string());
        configs = tessera::LoadConfigs(
            tessera::ResourceDirectory(), host.console(), tessera::ServiceSecrets::FromProcessEnvironment(),
            [&host](std::int32_t buildIndex) { return host.scenes().IsRegistered(buildIndex); });
    } catch (const std::exception& error) {
        return Fail(error.what());
    }

    // In a window the frame is drawn, and the mixer's log of it played, before the log is cleared.
    tessera::FramePresenter present;
    if (shownIn != nullptr) {
        present = [shownIn](const audio::Mixer& frameMixer) {
            shownIn->Draw();
            shownIn->Play(frameMixer);
        };
    }
    host.setEndOfFrameHook([&host, &mixer, present] { tessera::EndAppFrame(host.time(), mixer, present); });
    // Start-up: the app scene's objects are created and, in the first frame, started.
    host.scenes().LoadSceneAsync(tessera::kAppSceneIndex);
    host.scenes().CompleteLoads();
    if (Failed(host)) {
        return StartUpFailed(host);
    }
    int frames = 0;
    while (host.application().isPlaying() && interrupted == 0 && !LimitReached(host.time(), options, frames) &&
           !(player && player->finished()) && !(window && window->closeRequested())) {
        RunFrame(host, shownIn, player ? &*player : nullptr);
        if (++frames == 1 && Failed(host)) {
            return StartUpFailed(host);
        }
    }
    host.console().Log("tessera: stopping after " + std::to_string(frames) + " frames");
    host.quit();

    const bool saved = PlayerPrefs::Save();
    PlayerPrefs::Install(nullptr);
    if (!saved) {
        return Fail("the preferences could not be saved in " + dataDirectory.string() + "; see the log");
    }
    if (player && player->failure()) {
        return Fail("input script " + Describe(options.inputScript, *player->failure()));
    }
    if (Failed(host)) {
        return Fail(std::to_string(host.console().reportedExceptions()) +
                    " exceptions escaped the engine's callbacks; the first: " +
                    host.console().firstReportedException());
    }
    return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const auto parsed = tessera::ParseCommandLine(arguments);
    if (const auto* error = std::get_if<tessera::UsageError>(&parsed)) {
        std::cerr << "tessera: " << error->message << "\nTry 'tessera --help'.\n";
        return 2;
    }
    const auto& options = std::get<tessera::RunOptions>(parsed);
    if (options.help) {
        std::cout << tessera::kUsage;
        return EXIT_SUCCESS;
    }

    std::filesystem::path dataDirectory = options.dataDirectory;
    if (dataDirectory.empty()) {
        const auto defaultDirectory =
            tessera::DefaultDataDirectory(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
        if (!defaultDirectory) {
            return Fail("no data directory: set HOME or XDG_DATA_HOME, or pass --data-dir");
        }
        dataDirectory = *defaultDirectory;
    }
    std::optional<tessera::InputScript> script;
    if (!options.inputScript.empty()) {
        auto loaded = tessera::LoadInputScript(options.inputScript);
        if (const auto* error = std::get_if<tessera::InputScriptError>(&loaded)) {
            std::cerr << "tessera: input script " << Describe(options.inputScript, *error) << '\n';
            return 2;
        }
        script = std::get<tessera::InputScript>(std::move(loaded));
    }
    logging::SetMinimumLevel(options.logLevel);
    logging::HoldMessagesWhileNoAppender(kHeldMessages);
    const bool windowed =
        tessera::OpensWindow(options.presentation, std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"));
    const int status = Run(options, dataDirectory, std::move(script), windowed);
    logging::AddAppender(std::make_shared<StandardErrorAppender>());
    return status;
}

// The headless game: the app scene on the system clock, with the player's saved preferences.

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/cli/CommandLine.h"
#include "app/config/ConfigLoader.h"
#include "app/config/MainCameraView.h"
#include "app/config/TextResources.h"
#include "app/scenes/AppSceneRoot.h"
#include "app/services/audio/SceneAudioSource.h"
#include "app/services/prefs/PlayerPrefs.h"
#include "app/startup/AppControllerBehaviour.h"
#include "app/views/EntityView.h"
#include "game/controller/GameScene.h"
#include "platform/audio/AudioSource.h"
#include "platform/android/SystemLocale.h"
#include "platform/audio/Mixer.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"
#include "platform/prefs/SqlitePreferenceStore.h"

namespace {

using tessera::PlayerPrefs;

constexpr int kAppSceneIndex = 0;
// The game scene, preloaded by the app; nobody presses play in the headless game, so the round
// starts by itself.
constexpr int kGameSceneIndex = 1;

volatile std::sig_atomic_t interrupted = 0;

void OnInterrupt(int /*signal*/) { interrupted = 1; }

int Fail(std::string_view message) {
    std::cerr << "tessera: " << message << '\n';
    return EXIT_FAILURE;
}

audio::AudioSource& AddAudioSource(engine::Scene& scene, std::string name, audio::Mixer& mixer) {
    return scene.CreateObject(std::move(name))
        .AddComponent<tessera::SceneAudioSource>(std::make_unique<audio::AudioSource>(mixer))
        .source();
}

// The app scene: the main camera, the app canvas, the two audio sources, the scene root with the
// consent gate, and the start-up object, which references them and every configuration.
void RegisterAppScene(engine::Host& host, tessera::Configs& configs, audio::Mixer& mixer,
                      engine::WeakRef<tessera::AppControllerBehaviour>& startUp) {
    host.scenes().Register(kAppSceneIndex, "App", [&configs, &mixer, &startUp](engine::Scene& scene) {
        engine::SceneObject& cameraObject = scene.CreateObject("MainCamera");
        cameraObject.AddComponent<engine::Camera>();
        auto& mainCamera = cameraObject.AddComponent<tessera::MainCameraView>();
        auto& appCanvas = scene.CreateObject("AppCanvas").AddComponent<tessera::EntityView>();
        audio::AudioSource& appAudioSource = AddAudioSource(scene, "AppAudioSource", mixer);
        audio::AudioSource& gameAudioSource = AddAudioSource(scene, "GameAudioSource", mixer);
        scene.CreateObject("AppSceneRoot").AddComponent<tessera::AppSceneRoot>(false);
        startUp = engine::WeakRef(
            scene.CreateObject("AppController")
                .AddComponent<tessera::AppControllerBehaviour>(tessera::AppControllerBehaviour::Fields{
                    .SceneConfig = configs.scene.get(),
                    .AppConfig = configs.app.get(),
                    .GameConfig = configs.game.get(),
                    .LevelConfig = configs.level.get(),
                    .ViewConfig = configs.view.get(),
                    .ThemesConfig = configs.themes.get(),
                    .ServiceConfig = configs.service.get(),
                    .MainCamera = &mainCamera,
                    .AppCanvas = &appCanvas,
                    .AppAudioSource = &appAudioSource,
                    .GameAudioSource = &gameAudioSource,
                }));
    });
    tessera::RegisterGameScene(host, kGameSceneIndex, {.startRound = true});
}

// Loads the app scene at once; false when its start-up object could not build the app.
bool StartApp(engine::Host& host, const engine::WeakRef<tessera::AppControllerBehaviour>& startUp) {
    host.scenes().LoadSceneAsync(kAppSceneIndex);
    host.scenes().CompleteLoads();
    return startUp && startUp->enabled();
}

// At the end of every frame: the frame's audio is played and its preferences are saved.
void EndFrame(const engine::Time& time, audio::Mixer& mixer) {
    mixer.Advance(std::chrono::microseconds(time.unscaledTimeMicros() - mixer.dspTimeMicros()));
    mixer.ClearEvents();  // nothing listens to the headless mixer's log
    PlayerPrefs::Save();
}

bool LimitReached(const engine::Time& time, const tessera::RunOptions& options, int frames) {
    if (options.frames && frames >= *options.frames) {
        return true;
    }
    return options.seconds && static_cast<double>(time.unscaledTimeMicros()) / 1e6 >= *options.seconds;
}

int Run(const tessera::RunOptions& options, const std::filesystem::path& dataDirectory) {
    try {
        PlayerPrefs::Install(std::make_unique<prefs::SqlitePreferenceStore>(dataDirectory));
    } catch (const std::exception& error) {
        return Fail(error.what());
    }

    audio::Mixer mixer;  // before the host, whose objects carry the audio sources
    engine::SystemClock clock;
    engine::Host host(clock);
    host.application().setSystemLanguage(std::string(android::SystemLocale::Language()));
    host.console().Log("tessera: preferences in " + dataDirectory.string());

    tessera::Configs configs;
    try {
        host.console().Log("tessera: configuration from " + tessera::ResourceDirectory().string());
        configs = tessera::LoadConfigs(tessera::ResourceDirectory(), host.console(),
                                       tessera::ServiceSecrets::FromProcessEnvironment());
    } catch (const std::exception& error) {
        return Fail(error.what());
    }

    engine::WeakRef<tessera::AppControllerBehaviour> startUp;
    RegisterAppScene(host, configs, mixer, startUp);
    host.setEndOfFrameHook([&host, &mixer] { EndFrame(host.time(), mixer); });
    if (!StartApp(host, startUp)) {
        return Fail("the app did not start; see the error above");
    }

    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
    int frames = 0;
    while (host.application().isPlaying() && interrupted == 0 &&
           !LimitReached(host.time(), options, frames)) {
        host.runFrames(1);
        ++frames;
    }
    host.console().Log("tessera: stopping after " + std::to_string(frames) + " frames");
    host.quit();

    try {
        PlayerPrefs::Save();
    } catch (const std::exception& error) {
        return Fail(error.what());
    }
    PlayerPrefs::Install(nullptr);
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
    return Run(options, dataDirectory);
}

/*
 * Connects the engine's callbacks to the AppController. Awake seeds the random generators and
 * builds the controller, Start initializes its systems, and Update runs one pass per call.
 * Pausing, resuming and quitting are passed on as well. All callbacks after Awake use the
 * controller without a null check, so they depend on a successful build.
 */
#include "app/startup/AppControllerBehaviour.h"

#include <ctime>
#include <stdexcept>
#include <thread>
#include <utility>

#include "app/config/IAppConfig.h"
#include "app/config/TextResources.h"
#include "app/services/prefs/PlayerPrefs.h"
#include "app/services/random/SubtractiveGenerator.h"
#include "app/services/time/EngineTimeProvider.h"
#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"

namespace tessera {
namespace {

// Called from the constructor's initializer list, so a missing configuration throws before the
// object exists. The scene objects, such as the camera and canvas, are not checked and may be
// null.
const AppControllerBehaviour::Fields& Checked(const AppControllerBehaviour::Fields& fields) {
    if (!fields.SceneConfig || !fields.AppConfig || !fields.GameConfig || !fields.LevelConfig ||
        !fields.ViewConfig || !fields.ThemesConfig || !fields.ServiceConfig || !fields.RemoteConfig) {
        throw std::invalid_argument("AppControllerBehaviour needs every configuration");
    }
    return fields;
}

}  // namespace

// The pointers are borrowed from configs, which must outlive the behaviour built from them.
AppControllerBehaviour::Fields AppControllerBehaviour::WithConfigs(const Configs& configs) {
    return {
        .SceneConfig = configs.scene.get(),
        .AppConfig = configs.app.get(),
        .GameConfig = configs.game.get(),
        .LevelConfig = configs.level.get(),
        .ViewConfig = configs.view.get(),
        .ThemesConfig = configs.themes.get(),
        .ServiceConfig = configs.service.get(),
        .RemoteConfig = configs.remoteConfig.get(),
    };
}

std::int32_t AppControllerBehaviour::SystemTickCount() {
    timespec sinceBoot{};
    clock_gettime(CLOCK_BOOTTIME, &sinceBoot);
    // 5 s and 250,000,000 ns give 5250. Narrowing through uint32 keeps the low 32 bits, so the
    // result turns negative after 2,147,483,647 ms, about 24.8 days of uptime.
    const auto millis = static_cast<std::uint64_t>(sinceBoot.tv_sec) * 1000u +
                        static_cast<std::uint64_t>(sinceBoot.tv_nsec) / 1'000'000u;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(millis));
}

AppControllerBehaviour::AppControllerBehaviour(Fields fields, TickSource tickSource)
    : _fields(Checked(fields)), _tickSource(std::move(tickSource)) {}

void AppControllerBehaviour::Awake() {
    StopOnFailure([this] { BuildAppController(); });
}

// Shared by Awake and Start so that a failure in either has the same effect.
template <class Step>
void AppControllerBehaviour::StopOnFailure(Step step) {
    try {
        step();
    } catch (...) {
        // A half-built app is not driven any further: stay off, and let the engine report the cause.
        setEnabled(false);
        // Rethrows the same exception, so its type and message reach the engine unchanged.
        throw;
    }
}

void AppControllerBehaviour::BuildAppController() {
    engine::Host& host = sceneObject().host();
    host.time().setTargetFrameRate(_fields.AppConfig->TargetFrameRate());

    // One tick value determines all three seeds, drawn in the order engine, app, view. Adding or
    // reordering a draw changes the seeds that a given tick value produces.
    SubtractiveGenerator random(_tickSource());
    host.random().InitState(random.Next());

    Contexts& contexts = Contexts::sharedInstance();
    // Taken from the calling thread, so this must run on the engine's main thread.
    const std::thread::id mainThread = std::this_thread::get_id();
    const std::int32_t appSeed = random.Next();
    const std::int32_t viewSeed = random.Next();

    _appController = std::make_unique<AppController>(
        contexts, _fields.SceneConfig, _fields.AppConfig, _fields.GameConfig, _fields.LevelConfig,
        _fields.ViewConfig, ThemeTemplates(*_fields.ThemesConfig), _fields.ServiceConfig,
        *_fields.RemoteConfig, _fields.MainCamera, _fields.AppCanvas, _fields.AppAudioSource,
        _fields.GameAudioSource, mainThread, appSeed, viewSeed,
        std::make_unique<EngineTimeProvider>(host.time()), host, TextResources(ResourceDirectory()));
}

void AppControllerBehaviour::Start() {
    StopOnFailure([this] { _appController->Initialize(); });
}

void AppControllerBehaviour::Update() { _appController->Execute(); }

void AppControllerBehaviour::OnApplicationPause(bool paused) {
    if (paused) {
        _appController->Pause();
        // The flag must be set before this pass, so that systems such as SessionSystem handle the
        // pause now. Saving comes last to include preferences written during the pass.
        _appController->Execute();
        PlayerPrefs::Save();  // the system may end a paused app without another frame
    } else {
        // The next Update handles the resume.
        _appController->Resume();
    }
}

void AppControllerBehaviour::OnApplicationQuit() { _appController->TearDown(); }

}  // namespace tessera

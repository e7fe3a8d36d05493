#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "app/config/ConfigLoader.h"
#include "app/startup/AppController.h"
#include "platform/engine/Behaviour.h"

namespace tessera {

// The start-up behaviour of the app scene: builds the AppController when the engine creates its
// object and drives the root system list from the engine's callbacks.
class AppControllerBehaviour final : public engine::Behaviour {
  public:
    // What the scene gives the behaviour; the configurations are required.
    struct Fields {
        ISceneConfig* SceneConfig = nullptr;
        IAppConfig* AppConfig = nullptr;
        IGameConfig* GameConfig = nullptr;
        ILevelConfig* LevelConfig = nullptr;
        IViewConfig* ViewConfig = nullptr;
        const ScriptableThemesConfig* ThemesConfig = nullptr;
        IServiceConfig* ServiceConfig = nullptr;
        RemoteConfigValue* RemoteConfig = nullptr;  // what the app and game configurations read
        MainCameraView* MainCamera = nullptr;
        IView* AppCanvas = nullptr;
        AudioSourceHandle AppAudioSource = nullptr;
        AudioSourceHandle GameAudioSource = nullptr;
    };
    // The fields with every configuration set, the scene objects not yet.
    static Fields WithConfigs(const Configs& configs);

    // The value that seeds start-up's random numbers.
    using TickSource = std::function<std::int32_t()>;
    // Milliseconds since the system booted, wrapping around as a 32-bit counter.
    static std::int32_t SystemTickCount();

    // Throws std::invalid_argument when a configuration is missing.
    explicit AppControllerBehaviour(Fields fields, TickSource tickSource = SystemTickCount);

    // Null until built, and when building failed.
    const AppController* appController() const { return _appController.get(); }

  protected:
    // Sets the frame rate, seeds the random generators and builds the AppController; the behaviour
    // turns itself off when that fails, and when the initialize phase fails in Start.
    void Awake() override;
    void Start() override;
    void Update() override;
    // A pause runs one extra pass at once and saves the preferences; a resume runs none.
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

  private:
    template <class Step>
    void StopOnFailure(Step step);
    void BuildAppController();

    const Fields _fields;
    const TickSource _tickSource;
    std::unique_ptr<AppController> _appController;
};

}  // namespace tessera

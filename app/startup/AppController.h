#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <thread>
#include <vector>

#include "app/services/time/ITimeProvider.h"
#include "app/startup/AppSystems.h"
#include "ecs/Contexts.h"

namespace engine {
class Host;
}

namespace tessera {

class ScriptableThemesConfig;

// The theme templates of the theme list, in its order.
std::vector<IThemeConfig*> ThemeTemplates(const ScriptableThemesConfig& themesConfig);

// The audio source type that the Audio context holds.
using AudioSourceHandle = decltype(AppAudioSourceComponent::Value);

// The application root: stores the configuration in the Config context, creates the process-wide
// services and owns the root system list. The engine host and the text resources are what the
// systems of the list take from the engine.
class AppController {
  public:
    AppController(Contexts& contexts, ISceneConfig* sceneConfig, IAppConfig* appConfig,
                  IGameConfig* gameConfig, ILevelConfig* levelConfig, IViewConfig* viewConfig,
                  const std::vector<IThemeConfig*>& themes, IServiceConfig* serviceConfig,
                  RemoteConfigValue& remoteConfig, MainCameraView* mainCamera, IView* appCanvas,
                  AudioSourceHandle appAudioSource, AudioSourceHandle gameAudioSource,
                  std::thread::id mainThread, std::int32_t appSeed, std::int32_t viewSeed,
                  std::unique_ptr<ITimeProvider> timeProvider, engine::Host& host,
                  TextResources textResources);
    AppController(const AppController&) = delete;
    AppController& operator=(const AppController&) = delete;

    // Initialize phase of the systems.
    void Initialize();
    // Execute phase of the systems, then their cleanup phase.
    void Execute();
    // Sets the App flag AppPaused.
    void Pause();
    // Clears the App flag AppPaused.
    void Resume();
    // Tear-down phase of the systems.
    void TearDown();

    const AppSystems& appSystems() const { return *_appSystems; }

  private:
    // The consent and attribution flags that the device's country, or the debug switch, calls for.
    void SetPrivacyFlags(std::string_view country);

    Contexts& _contexts;
    std::unique_ptr<AppSystems> _appSystems;  // built last, once every service exists
};

}  // namespace tessera

#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "app/config/IAppConfig.h"
#include "app/config/IGameConfig.h"
#include "app/config/ILevelConfig.h"
#include "app/config/ISceneConfig.h"
#include "app/config/IServiceConfig.h"
#include "app/config/IViewConfig.h"
#include "app/config/RemoteConfigValue.h"
#include "app/config/ScriptableSceneConfig.h"
#include "app/config/ScriptableThemesConfig.h"
#include "app/config/ServiceSecrets.h"

namespace engine {
class Console;
}

namespace tessera {

// Every configuration the app starts with. The app and game configurations read `remoteConfig`,
// which therefore outlives them.
struct Configs {
    std::unique_ptr<RemoteConfigValue> remoteConfig;
    std::unique_ptr<IAppConfig> app;
    std::unique_ptr<IGameConfig> game;
    std::unique_ptr<ILevelConfig> level;
    std::unique_ptr<ISceneConfig> scene;
    std::unique_ptr<IServiceConfig> service;
    std::unique_ptr<IViewConfig> view;
    std::unique_ptr<ScriptableThemesConfig> themes;
};

// Reads the configuration assets from <resources>/config (one JSON file per configuration, the
// theme list ThemesConfig.json naming its templates in config/themes/) and the default of the
// remote value "config" from the text resource "RemoteConfig"; the remote values write their
// errors to `console`. Throws ConfigError, naming the file and the member, when an asset is missing,
// is no valid JSON, lacks a member or holds a value of another type or range, and when the
// configuration is not sound: a theme id given twice or no theme "Default"; a count the game
// divides by below 1 (MaterialRepeatStreak, RatePopupLevelInterval, ShuffleGroups); no stackable
// object; RemovedLowerLevels outside [0, 1); a scene range that preloads nothing, too much, or a build
// index without a scene in `scenes`.
Configs LoadConfigs(const std::filesystem::path& resources, engine::Console& console, ServiceSecrets secrets,
                    const SceneRegistry& scenes);

}  // namespace tessera

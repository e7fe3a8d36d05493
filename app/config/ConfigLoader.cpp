/*
 * Builds the app's configurations from a resources directory, and either returns them all or
 * throws at the first problem. Each JSON asset goes through ReadAsset, which parses it and hands
 * its root value to a builder; read, parse and ConfigError failures come out as a ConfigError with
 * the file's name in front. The remote value is made first, because two of the configurations are
 * built with a reference to it. The themes take two stages: a list of names, then one file per
 * name.
 */
#include "app/config/ConfigLoader.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/config/ConfigError.h"
#include "app/config/ScriptableAppConfig.h"
#include "app/config/ScriptableGameConfig.h"
#include "app/config/ScriptableLevelConfig.h"
#include "app/config/ScriptableServiceConfig.h"
#include "app/config/ScriptableViewConfig.h"
#include "app/config/TextResources.h"
#include "platform/log/Printable.h"

namespace tessera {
namespace {

// The text in double quotes. Appended piece by piece: g++ 12 at -O3 warns falsely (-Wrestrict) on
// a literal added to a temporary string.
std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '"';
    quoted += text;
    quoted += '"';
    return quoted;
}

// Reads one asset and builds its configuration from it; every problem names the file.
template <class Build>
auto ReadAsset(const std::filesystem::path& file, Build build) {
    const std::string name = Quoted(logging::Printable(file.string()));
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(ReadWholeFile(file));
    } catch (const FileReadError& error) {
        throw ConfigError("Configuration asset " + name + " " + error.what());
    } catch (const nlohmann::json::exception& error) {
        // A syntax error, or a number beyond the range of a double.
        throw ConfigError("Configuration asset " + name +
                          " is not valid JSON: " + logging::Printable(error.what()));
    }
    try {
        // The AssetValue refers to the local `json`, which is destroyed on return, so a builder
        // must copy whatever its configuration keeps.
        return build(AssetValue(json));
    } catch (const ConfigError& error) {
        // Puts the file before the value's path, as in: Configuration asset
        // "config/ThemesConfig.json": Themes must be an array.
        throw ConfigError("Configuration asset " + name + ": " + error.what());
    }
}

std::string ReadRemoteDefault(const std::filesystem::path& resources) {
    std::optional<std::string> text;
    try {
        text = TextResources(resources).Load(RemoteConfigValue::kDefaultResource);
    } catch (const FileReadError& error) {
        throw ConfigError(std::string("The text resource ") + error.what());
    }
    // An empty result is a second way to fail, apart from FileReadError, and is reported as a
    // ConfigError too.
    if (!text) {
        throw ConfigError("The text resource " + Quoted(RemoteConfigValue::kDefaultResource) +
                          " cannot be read from " + Quoted(logging::Printable(resources.string())));
    }
    // Without the move, the string would be copied, since *text is an lvalue inside the optional.
    return std::move(*text);
}

std::unique_ptr<ScriptableThemesConfig> ReadThemes(const std::filesystem::path& directory) {
    const auto templateNames = ReadAsset(directory / "ThemesConfig.json", [](const AssetValue& asset) {
        std::vector<std::string> names;
        Read(asset["Themes"], names);
        for (const auto& name : names) {
            // The name becomes part of a file path below, so the whole list is checked before the
            // first template is opened.
            if (!IsPlainFileName(name)) {
                asset["Themes"].Fail("holds " + Quoted(logging::Printable(name)) +
                                     ", which is no template name");
            }
        }
        return names;
    });
    std::vector<std::unique_ptr<ThemeConfigTemplate>> themes;
    for (const auto& name : templateNames) {
        // The list's order carries over to the themes, and a name listed twice is read twice.
        themes.push_back(ReadAsset(directory / "themes" / (name + ".json"), [](const AssetValue& asset) {
            return std::make_unique<ThemeConfigTemplate>(asset);
        }));
    }
    return std::make_unique<ScriptableThemesConfig>(std::move(themes));
}

}  // namespace

Configs LoadConfigs(const std::filesystem::path& resources, engine::Console& console, ServiceSecrets secrets,
                    const SceneRegistry& scenes) {
    const auto directory = resources / "config";
    Configs configs;
    configs.remoteConfig = std::make_unique<RemoteConfigValue>(ReadRemoteDefault(resources));
    // Refers to the heap object and not to the pointer in `configs`, so it stays valid when
    // `configs` is moved out to the caller.
    const auto& remote = *configs.remoteConfig;
    configs.app = ReadAsset(directory / "AppConfig.json", [&](const AssetValue& asset) {
        return std::make_unique<ScriptableAppConfig>(asset, remote, console);
    });
    configs.game = ReadAsset(directory / "GameConfig.json", [&](const AssetValue& asset) {
        return std::make_unique<ScriptableGameConfig>(asset, remote, console);
    });
    configs.level = ReadAsset(directory / "LevelConfig.json", [](const AssetValue& asset) {
        return std::make_unique<ScriptableLevelConfig>(asset);
    });
    configs.scene = ReadAsset(directory / "SceneConfig.json", [&scenes](const AssetValue& asset) {
        return std::make_unique<ScriptableSceneConfig>(asset, scenes);
    });
    configs.service = ReadAsset(directory / "ServiceConfig.json", [&](const AssetValue& asset) {
        // This builder runs at most once, so the secrets can be moved on.
        return std::make_unique<ScriptableServiceConfig>(asset, std::move(secrets));
    });
    configs.view = ReadAsset(directory / "ViewConfig.json", [](const AssetValue& asset) {
        return std::make_unique<ScriptableViewConfig>(asset);
    });
    configs.themes = ReadThemes(directory);
    return configs;
}

}  // namespace tessera

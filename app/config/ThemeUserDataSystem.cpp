/*
 * Keeps the active theme and the saved theme id in step. Initialize turns the saved id into a
 * theme entity of the app context and publishes that entity's value as ThemeConfig in the config
 * context. The collector set up in the constructor watches that component, and Execute writes the
 * id of the current theme back to the preferences.
 */
#include "app/config/ThemeUserDataSystem.h"
#include "platform/log/Logging.h"

#include "app/config/ConfigError.h"
#include "app/config/IThemeConfig.h"
#include "app/services/prefs/PlayerPrefs.h"
#include "ecs/ContextsExtensions.h"

namespace tessera {

std::string ThemeUserDataSystem::CurrentThemeId() {
    return PlayerPrefs::GetString(kThemeIdKey, kDefaultThemeId);
}

ThemeUserDataSystem::ThemeUserDataSystem(Contexts& contexts)
    : ReactiveSystem(contexts.config().CreateCollector(ConfigMatcher::ThemeConfig(), ecs::GroupEvent::Added)),
      _contexts(contexts) {}

void ThemeUserDataSystem::Initialize() {
    AppContext& app = _contexts.app();
    AppEntity* theme = ContextsExtensions::GetEntityWithTheme(app, CurrentThemeId());
    // A saved id can outlast the theme it named, so a failed lookup falls back to the default
    // before giving up.
    if (theme == nullptr) {
        theme = ContextsExtensions::GetEntityWithTheme(app, std::string(kDefaultThemeId));
    }
    if (theme == nullptr) {
        throw ConfigError("No theme has the id \"" + std::string(kDefaultThemeId) + "\"");
    }
    _contexts.config().SetThemeConfig(theme->theme().Value);
    logging::GetLogger("tessera.ThemeUserDataSystem").Info("Theme: {}", theme->theme().Id);
}

// The collected entities are ignored because the id comes from the theme now in the context;
// several changes in one batch cause a single write of the latest id.
void ThemeUserDataSystem::Execute(std::vector<ConfigEntity*>& /*entities*/) {
    PlayerPrefs::SetString(kThemeIdKey, _contexts.config().theme()->Id());
}

}  // namespace tessera

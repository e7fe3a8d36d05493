/*
 * Takes ownership of the themes and checks their ids before the object can be used.
 */
#include "app/config/ScriptableThemesConfig.h"

#include <set>
#include <string>

#include "app/config/ConfigError.h"

namespace tessera {

ScriptableThemesConfig::ScriptableThemesConfig(std::vector<std::unique_ptr<ThemeConfigTemplate>> themes)
    : themes_(std::move(themes)) {
    // The transparent comparison lets contains look up a string_view directly.
    std::set<std::string, std::less<>> ids;
    // Goes through themes_, as the parameter has been moved from. No pointer may be null.
    for (const auto& theme : themes_) {
        if (!ids.insert(theme->Id()).second) {
            throw ConfigError("The theme id \"" + theme->Id() + "\" is given to more than one theme");
        }
    }
    if (!ids.contains(kDefaultThemeId)) {
        throw ConfigError("No theme has the id \"" + std::string(kDefaultThemeId) + "\"");
    }
}

}  // namespace tessera

/*
 * Looks up the current theme's id in the config context, treating a missing component and a null
 * config alike.
 */
#include "services/trackers/TrackedValues.h"

#include "app/config/IThemeConfig.h"

namespace tessera {

std::string CurrentThemeId(Contexts& contexts) {
    ConfigContext& config = contexts.config();
    if (!config.hasThemeConfig() || config.themeConfig().value == nullptr) {
        return {};
    }
    return config.themeConfig().value->Id();
}

}  // namespace tessera

/*
 * Bundles the localization systems into one Feature, so that a caller adds them together and in a
 * fixed order.
 */
#pragma once

#include <string>

#include "app/config/TextResources.h"
#include "ecs/Contexts.h"
#include "ecs/Feature.h"

namespace tessera {

// LanguageUserDataSystem, then UpdateLocalizationSystem.
class LocalizationSystems final : public Feature {
  public:
    LocalizationSystems(Contexts& contexts, std::string systemLanguage, TextResources resources);
};

}  // namespace tessera

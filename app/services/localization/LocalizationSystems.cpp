/*
 * Builds the localization feature from the system that sets and saves the language and the one
 * given the text resources.
 */
#include "app/services/localization/LocalizationSystems.h"

#include <memory>
#include <utility>

#include "app/services/localization/LanguageUserDataSystem.h"
#include "app/services/localization/UpdateLocalizationSystem.h"

namespace tessera {

LocalizationSystems::LocalizationSystems(Contexts& contexts, std::string systemLanguage,
                                         TextResources resources)
    : Feature("LocalizationSystems") {
    // Taken by value, the language can be moved on without another copy.
    Add(std::make_unique<LanguageUserDataSystem>(contexts, std::move(systemLanguage)));
    Add(std::make_unique<UpdateLocalizationSystem>(contexts, std::move(resources)));
}

}  // namespace tessera

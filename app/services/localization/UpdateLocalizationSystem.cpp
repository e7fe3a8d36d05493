/*
 * Reacts to Language being added or replaced by building a fresh Localization and publishing it on
 * the App context. Execute ignores the collected entities and reads the current unique Language,
 * so several changes in one batch cost one build with the last value. Build reports every handled
 * failure as a null result, which Execute takes as "change nothing".
 */
#include "app/services/localization/UpdateLocalizationSystem.h"

#include <utility>

#include "platform/log/Logging.h"
#include "platform/log/Printable.h"

namespace tessera {
namespace {

const logging::Logger& Logger() { return logging::GetLogger("tessera.UpdateLocalizationSystem"); }

}  // namespace

UpdateLocalizationSystem::UpdateLocalizationSystem(Contexts& contexts, TextResources resources)
    : ReactiveSystem(contexts.app().CreateCollector(AppMatcher::Language(), ecs::GroupEvent::Added)),
      _contexts(contexts),
      _resources(std::move(resources)) {}

void UpdateLocalizationSystem::Execute(std::vector<AppEntity*>& /*entities*/) {
    auto localization = Build(_contexts.app().language().Value);
    if (!localization) {
        return;
    }
    // The component is pointed at the new texts before the assignment below lets go of the
    // previous ones, so it does not refer to released texts in between.
    _contexts.app().ReplaceLocalization(localization.get());
    _localization = std::move(localization);
    Logger().Info("Language: {}", _contexts.app().language().Value);
}

std::unique_ptr<Localization> UpdateLocalizationSystem::Build(const std::string& language) const {
    try {
        const auto baseStrings = _resources.Load(kBaseResource);
        if (!baseStrings) {
            Logger().Error("The text resource \"{}\" is missing; the texts stay as they were", kBaseResource);
            return nullptr;
        }
        // The language result is passed on unchecked, unlike the base one, because only the base
        // texts are required.
        return std::make_unique<Localization>(*baseStrings, _resources.Load(language));
    } catch (const FileReadError& error) {
        Logger().Error("The text resource {}; the texts stay as they were", error.what());
    } catch (const InvalidTextError& error) {
        Logger().Error("The texts of \"{}\" cannot be read, they stay as they were: {}", language,
                       logging::Printable(error.what()));
    }
    return nullptr;
}

}  // namespace tessera

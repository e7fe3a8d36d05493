/*
 * Puts the system language into the app context and writes the context's language to the
 * preferences whenever the collector reports Language.
 */
#include "app/services/localization/LanguageUserDataSystem.h"

#include <utility>

#include "app/services/prefs/PlayerPrefs.h"

namespace tessera {

LanguageUserDataSystem::LanguageUserDataSystem(Contexts& contexts, std::string systemLanguage)
    : ReactiveSystem(contexts.app().CreateCollector(AppMatcher::Language(), ecs::GroupEvent::Added)),
      _contexts(contexts),
      _systemLanguage(std::move(systemLanguage)) {}

void LanguageUserDataSystem::Initialize() { _contexts.app().SetLanguage(_systemLanguage); }

void LanguageUserDataSystem::Execute(std::vector<AppEntity*>& /*entities*/) {
    // Reads the context rather than the entities, so the newest value is saved.
    PlayerPrefs::SetString(kLanguageKey, _contexts.app().language().Value);
}

}  // namespace tessera

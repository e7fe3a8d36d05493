/*
 * Raises FirstSession when the preferences hold no launch key. The flag's change then makes
 * Execute write the key, so the next launch finds it and leaves the flag alone.
 */
#include "app/sessions/FirstSessionUserDataSystem.h"

#include "app/services/prefs/PlayerPrefs.h"

namespace tessera {

FirstSessionUserDataSystem::FirstSessionUserDataSystem(Contexts& contexts)
    : ReactiveSystem(
          contexts.app().CreateCollector(AppMatcher::FirstSession(), ecs::GroupEvent::AddedOrRemoved)),
      _app(contexts.app()) {}

void FirstSessionUserDataSystem::Initialize() {
    if (!PlayerPrefs::HasKey(Key)) {
        _app.isFirstSession(true);
    }
}

// Removals count too, and after one the entity no longer has the flag, so testing for it would
// lose the event.
bool FirstSessionUserDataSystem::Filter(AppEntity* /*entity*/) { return true; }

void FirstSessionUserDataSystem::Execute(std::vector<AppEntity*>& /*entities*/) {
    PlayerPrefs::SetInt(Key, 0);
}

}  // namespace tessera

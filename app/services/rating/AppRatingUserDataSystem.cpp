/*
 * Keeps the AppRated flag and its saved preference in step: Initialize reads the preference, later
 * changes write it back.
 */
#include "app/services/rating/AppRatingUserDataSystem.h"

#include "app/services/prefs/PlayerPrefs.h"

namespace tessera {

AppRatingUserDataSystem::AppRatingUserDataSystem(Contexts& contexts)
    : ReactiveSystem(contexts.app().CreateCollector(AppMatcher::AppRated(), ecs::GroupEvent::AddedOrRemoved)),
      _context(contexts.app()) {}

void AppRatingUserDataSystem::Initialize() {
    if (PlayerPrefs::GetInt(Key, 0) == 1)
        _context.isAppRated(true);
}

// Accepts entities that have lost AppRated too, since a removal must be saved as 0.
bool AppRatingUserDataSystem::Filter(AppEntity* /*entity*/) { return true; }

void AppRatingUserDataSystem::Execute(std::vector<AppEntity*>& /*entities*/) {
    PlayerPrefs::SetInt(Key, _context.isAppRated() ? 1 : 0);
}

}  // namespace tessera

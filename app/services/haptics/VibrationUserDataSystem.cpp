/*
 * Restores the vibration flag from the player preferences at initialisation and stores it again
 * when it is added or removed.
 */
#include "app/services/haptics/VibrationUserDataSystem.h"

#include "app/services/prefs/PlayerPrefs.h"

namespace tessera {

VibrationUserDataSystem::VibrationUserDataSystem(Contexts& contexts)
    : ReactiveSystem(contexts.app().CreateCollector(AppMatcher::VibrationEnabled(), ecs::GroupEvent::AddedOrRemoved)),
      _context(contexts.app()) {}

void VibrationUserDataSystem::Initialize() {
    // The default of 1 turns vibration on when nothing is stored yet.
    if (PlayerPrefs::GetInt(Key, 1) == 1)
        _context.isVibrationEnabled(true);
}

// Execute reads the flag from the context, so the entities need no checking.
bool VibrationUserDataSystem::Filter(AppEntity* /*entity*/) { return true; }

void VibrationUserDataSystem::Execute(std::vector<AppEntity*>& /*entities*/) {
    PlayerPrefs::SetInt(Key, _context.isVibrationEnabled() ? 1 : 0);
}

}  // namespace tessera

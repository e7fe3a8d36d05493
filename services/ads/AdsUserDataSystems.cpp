/*
 * Keeps two advert values across launches: each system loads its value from PlayerPrefs into the
 * App context and writes it back when the component changes.
 */
#include "services/ads/AdsUserDataSystems.h"

#include <memory>

#include "app/services/prefs/PlayerPrefs.h"

namespace tessera {

// Listens for removal too, because enabling adverts again removes the flag.
AdsDisabledUserDataSystem::AdsDisabledUserDataSystem(Contexts& contexts)
    : ReactiveSystem(
          contexts.app().CreateCollector(AppMatcher::AdsDisabled(), ecs::GroupEvent::AddedOrRemoved)),
      _context(contexts.app()) {}

void AdsDisabledUserDataSystem::Initialize() { _context.areAdsDisabled(PlayerPrefs::GetInt(Key, 0) == 1); }

// Entities that have lost the flag must pass, or switching it off would not be saved.
bool AdsDisabledUserDataSystem::Filter(AppEntity* /*entity*/) { return true; }

void AdsDisabledUserDataSystem::Execute(std::vector<AppEntity*>& /*entities*/) {
    // Reads the context rather than the entities, so several changes in one run save the final
    // state.
    PlayerPrefs::SetInt(Key, _context.areAdsDisabled() ? 1 : 0);
}

InterstitialsSeenUserDataSystem::InterstitialsSeenUserDataSystem(Contexts& contexts)
    : ReactiveSystem(contexts.app().CreateCollector(AppMatcher::InterstitialsSeen(), ecs::GroupEvent::Added)),
      _context(contexts.app()) {}

void InterstitialsSeenUserDataSystem::Initialize() {
    _context.ReplaceInterstitialsSeen(PlayerPrefs::GetInt(Key, 0));
}

// The component may be gone again by the time the system runs, and Execute reads its value.
bool InterstitialsSeenUserDataSystem::Filter(AppEntity* entity) { return entity->hasInterstitialsSeen(); }

void InterstitialsSeenUserDataSystem::Execute(std::vector<AppEntity*>& entities) {
    for (AppEntity* entity : entities) {
        PlayerPrefs::SetInt(Key, entity->interstitialsSeen().Value);
    }
}

AdsFeature::AdsFeature(Contexts& contexts) : Feature("AdsFeature") {
    Add(std::make_unique<AdsDisabledUserDataSystem>(contexts));
    Add(std::make_unique<InterstitialsSeenUserDataSystem>(contexts));
}

}  // namespace tessera

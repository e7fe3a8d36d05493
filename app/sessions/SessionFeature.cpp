/*
 * Groups the session systems into one feature. The initial-session system is added ahead of
 * SessionSystem, which ignores pauses and resumes until a session start exists.
 */
#include "app/sessions/SessionFeature.h"

#include <memory>

#include "app/sessions/FirstSessionUserDataSystem.h"
#include "app/sessions/LastSessionUserDataSystem.h"
#include "app/sessions/SessionSystem.h"
#include "app/sessions/StartInitialSessionSystem.h"

namespace tessera {

SessionFeature::SessionFeature(Contexts& contexts, const SessionTracking& tracking)
    : Feature("SessionFeature") {
    Add(std::make_unique<FirstSessionUserDataSystem>(contexts));
    Add(std::make_unique<LastSessionUserDataSystem>(contexts));
    // Takes only the start callback, as it never ends a session.
    Add(std::make_unique<StartInitialSessionSystem>(contexts, tracking.TrackSessionStart));
    Add(std::make_unique<SessionSystem>(contexts, tracking));
}

}  // namespace tessera

#pragma once

#include "ecs/Contexts.h"

namespace tessera {

// The start-ups that finish later: a service registers one with itself as the key and finishes it
// when its start-up has finished or failed.
struct PendingInitializations {
    // Creates the App entity with PendingInitialization = service.
    static AppEntity* Register(AppContext& context, const void* service);
    // Destroys the service's entity; nothing when it has none (finished already, or never registered).
    static void Finish(AppContext& context, const void* service);
};

}  // namespace tessera

#pragma once

#include "ecs/Contexts.h"

namespace tessera {

// Whether the stored decision is no refusal; a decision not loaded counts as one.
bool HasAnalyticsConsent(AppContext& app);
bool HasAdvertisingConsent(AppContext& app);

}  // namespace tessera

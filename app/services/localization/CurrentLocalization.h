#pragma once

#include <memory>

#include "app/services/localization/Localization.h"
#include "ecs/Contexts.h"

namespace tessera {

// The texts of the current language; null before the language is set.
inline std::shared_ptr<Localization> CurrentLocalization(AppContext& app) {
    return app.hasLocalization() ? app.localization().value.lock() : nullptr;
}

}  // namespace tessera

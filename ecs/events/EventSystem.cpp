#include "ecs/events/EventSystem.h"

namespace tessera::model {

void ReportListenerFailure(const logging::Logger& logger, const char* what) noexcept {
    try {
        logger.Error("A listener failed: {}", what);
    } catch (...) {
        // Nothing is left to report the failure to.
    }
}

}  // namespace tessera::model

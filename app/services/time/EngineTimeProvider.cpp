/*
 * Reads the system clock anew for each wall-clock query and forwards frame time and time scale to
 * the engine's Time, so changing the scale doesn't affect Now or UtcNow. The Time object is held
 * by reference and must outlive the provider.
 */
#include "app/services/time/EngineTimeProvider.h"

#include "platform/engine/Time.h"

namespace tessera {

datetime::DateTime EngineTimeProvider::Now() const {
    return datetime::DateTime::FromSystemClock(datetime::DateTimeKind::Local);
}

datetime::DateTime EngineTimeProvider::UtcNow() const {
    return datetime::DateTime::FromSystemClock(datetime::DateTimeKind::Utc);
}

float EngineTimeProvider::DeltaTime() const { return _time.deltaTime(); }

float EngineTimeProvider::TimeScale() const { return _time.timeScale(); }

void EngineTimeProvider::TimeScale(float value) { _time.setTimeScale(value); }

}  // namespace tessera

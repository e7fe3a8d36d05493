#pragma once

#include "platform/time/DateTime.h"

namespace tessera {

// Source of wall-clock and frame time.
class ITimeProvider {
  public:
    virtual ~ITimeProvider() = default;

    virtual datetime::DateTime Now() const = 0;
    virtual datetime::DateTime UtcNow() const = 0;
    // Seconds of the last frame.
    virtual float DeltaTime() const = 0;
    virtual float TimeScale() const = 0;
    virtual void TimeScale(float value) = 0;
};

}  // namespace tessera

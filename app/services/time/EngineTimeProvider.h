#pragma once

#include "app/services/time/ITimeProvider.h"

namespace engine {
class Time;
}

namespace tessera {

// Wall-clock time from the system clock; frame time and time scale from the engine.
class EngineTimeProvider final : public ITimeProvider {
  public:
    explicit EngineTimeProvider(engine::Time& time) : _time(time) {}

    datetime::DateTime Now() const override;
    datetime::DateTime UtcNow() const override;
    // The engine's scaled delta time.
    float DeltaTime() const override;
    float TimeScale() const override;
    void TimeScale(float value) override;

  private:
    engine::Time& _time;
};

}  // namespace tessera

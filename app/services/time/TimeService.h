#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/services/time/ITimeProvider.h"
#include "platform/time/DateTime.h"

namespace tessera {

// Wall-clock and frame time behind a replaceable provider.
class TimeService {
  public:
    // Set at start-up.
    static inline std::unique_ptr<TimeService> Instance;

    static constexpr std::string_view D = "d";
    static constexpr std::string_view H = "h";
    static constexpr std::string_view M = "m";
    static constexpr std::string_view S = "s";

    explicit TimeService(std::unique_ptr<ITimeProvider> timeProvider);

    datetime::DateTime Now() const { return _timeProvider->Now(); }
    datetime::DateTime UtcNow() const { return _timeProvider->UtcNow(); }
    float DeltaTime() const { return _timeProvider->DeltaTime(); }
    float TimeScale() const { return _timeProvider->TimeScale(); }
    void TimeScale(float value) { _timeProvider->TimeScale(value); }

    // The span endDate - starDate in its two largest units, e.g. "2d 5h", "3m 0s"; "0s" when negative.
    static std::string GetReadableTimeSpan(datetime::DateTime starDate, datetime::DateTime endDate);

  private:
    std::unique_ptr<ITimeProvider> _timeProvider;
};

}  // namespace tessera

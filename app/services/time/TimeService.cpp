/*
 * Guards the provider that the forwarding methods in the class rely on, and formats time spans as
 * short text. The formatting is static and needs neither a provider nor the shared instance.
 */
#include "app/services/time/TimeService.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace tessera {

namespace {

std::string TwoUnits(std::int64_t whole, std::string_view unit, int part, std::string_view partUnit) {
    std::string text = std::to_string(whole);
    text += unit;
    text += ' ';
    text += std::to_string(part);
    text += partUnit;
    return text;
}

}  // namespace

TimeService::TimeService(std::unique_ptr<ITimeProvider> timeProvider)
    : _timeProvider(std::move(timeProvider)) {
    // Rejecting null here lets the forwarding methods use the pointer unchecked.
    if (!_timeProvider) {
        throw std::invalid_argument("TimeService needs a time provider");
    }
}

std::string TimeService::GetReadableTimeSpan(datetime::DateTime starDate, datetime::DateTime endDate) {
    using datetime::TimeSpan;
    const TimeSpan span = endDate - starDate;
    const std::int64_t ticks = span.Ticks();
    // Thresholds run from the largest unit down, so the first match gives the leading unit.
    // Anything below the second unit is cut off, not rounded.
    if (ticks >= TimeSpan::kTicksPerDay) {
        return TwoUnits(span.Days(), D, span.Hours(), H);
    }
    // For 90 minutes the quotient is 1 and the minutes part 30, giving "1h 30m".
    if (ticks >= TimeSpan::kTicksPerHour) {
        return TwoUnits(ticks / TimeSpan::kTicksPerHour, H, span.Minutes(), M);
    }
    if (ticks >= TimeSpan::kTicksPerMinute) {
        return TwoUnits(ticks / TimeSpan::kTicksPerMinute, M, span.Seconds(), S);
    }
    // Negative spans fail each threshold above and end here, where their negative seconds part is
    // raised to 0.
    return std::to_string(std::max(0, span.Seconds())) + std::string(S);
}

}  // namespace tessera

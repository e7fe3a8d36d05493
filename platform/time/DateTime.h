#pragma once

#include <charconv>
#include <compare>
#include <cstdint>
#include <ctime>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

// Points in time as 100-nanosecond ticks since 0001-01-01 00:00, and spans between them.
namespace datetime {

namespace detail {

constexpr std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    if (b > 0 && a > std::numeric_limits<std::int64_t>::max() - b) {
        return std::numeric_limits<std::int64_t>::max();
    }
    if (b < 0 && a < std::numeric_limits<std::int64_t>::min() - b) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return a + b;
}

}  // namespace detail

// A signed span of time in ticks. The part accessors truncate toward zero, so a negative span
// has negative (or zero) parts.
class TimeSpan {
  public:
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
    static constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}

    // Saturates at the ends of the tick range.
    static constexpr TimeSpan FromSeconds(std::int64_t seconds) {
        constexpr std::int64_t limit = std::numeric_limits<std::int64_t>::max() / kTicksPerSecond;
        if (seconds > limit) {
            return TimeSpan(std::numeric_limits<std::int64_t>::max());
        }
        if (seconds < -limit) {
            return TimeSpan(std::numeric_limits<std::int64_t>::min());
        }
        return TimeSpan(seconds * kTicksPerSecond);
    }

    constexpr std::int64_t Ticks() const { return ticks_; }

    constexpr double TotalDays() const { return static_cast<double>(ticks_) / kTicksPerDay; }
    constexpr double TotalHours() const { return static_cast<double>(ticks_) / kTicksPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(ticks_) / kTicksPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(ticks_) / kTicksPerSecond; }

    // Whole days, and the hours (0..23), minutes and seconds (0..59) parts.
    constexpr std::int64_t Days() const { return ticks_ / kTicksPerDay; }
    constexpr int Hours() const { return static_cast<int>(ticks_ / kTicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(ticks_ / kTicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(ticks_ / kTicksPerSecond % 60); }

    friend constexpr auto operator<=>(TimeSpan, TimeSpan) = default;

  private:
    std::int64_t ticks_ = 0;
};

enum class DateTimeKind { Utc, Local };

// A point in time with the kind of clock it was read from. Comparison and subtraction look at the
// ticks only, whatever the kinds.
class DateTime {
  public:
    // 9999-12-31 23:59:59.9999999.
    static constexpr std::int64_t kMaxTicks = 3'652'059 * TimeSpan::kTicksPerDay - 1;
    // 1970-01-01 00:00, 719162 days after 0001-01-01.
    static constexpr std::int64_t kUnixEpochTicks = 719'162 * TimeSpan::kTicksPerDay;

    constexpr DateTime() = default;

    // Throws std::out_of_range unless 0 <= ticks <= kMaxTicks.
    constexpr DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
        if (ticks < 0 || ticks > kMaxTicks) {
            throw std::out_of_range("DateTime ticks out of range: " + std::to_string(ticks));
        }
    }

    // The current time of the system clock, in UTC or in the local time zone.
    static DateTime FromSystemClock(DateTimeKind kind) {
        timespec now{};
        std::timespec_get(&now, TIME_UTC);
        std::int64_t seconds = now.tv_sec;
        if (kind == DateTimeKind::Local) {
            std::tm local{};
            localtime_r(&now.tv_sec, &local);
            seconds += local.tm_gmtoff;
        }
        return DateTime(kUnixEpochTicks, kind) + TimeSpan::FromSeconds(seconds) + TimeSpan(now.tv_nsec / 100);
    }

    // Decimal tick count, as written by TicksText; nullopt unless the whole text is a decimal
    // integer in [0, kMaxTicks].
    static std::optional<DateTime> FromTicksText(std::string_view text, DateTimeKind kind) {
        std::int64_t ticks = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ticks);
        if (error != std::errc{} || end != text.data() + text.size() || ticks < 0 || ticks > kMaxTicks) {
            return std::nullopt;
        }
        return DateTime(ticks, kind);
    }

    std::string TicksText() const { return std::to_string(ticks_); }

    constexpr std::int64_t Ticks() const { return ticks_; }
    constexpr DateTimeKind Kind() const { return kind_; }

    friend constexpr TimeSpan operator-(DateTime a, DateTime b) { return TimeSpan(a.ticks_ - b.ticks_); }
    // Results beyond the representable range are clamped to it.
    friend constexpr DateTime operator+(DateTime t, TimeSpan span) {
        return FromClampedTicks(detail::SaturatingAdd(t.ticks_, span.Ticks()), t.kind_);
    }
    friend constexpr DateTime operator-(DateTime t, TimeSpan span) {
        return span.Ticks() == std::numeric_limits<std::int64_t>::min() ? t + TimeSpan(kMaxTicks)
                                                                        : t + TimeSpan(-span.Ticks());
    }

    friend constexpr bool operator==(DateTime a, DateTime b) { return a.ticks_ == b.ticks_; }
    friend constexpr std::strong_ordering operator<=>(DateTime a, DateTime b) {
        return a.ticks_ <=> b.ticks_;
    }

  private:
    static constexpr DateTime FromClampedTicks(std::int64_t ticks, DateTimeKind kind) {
        return DateTime(ticks < 0 ? 0 : ticks > kMaxTicks ? kMaxTicks : ticks, kind);
    }

    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Utc;
};

}  // namespace datetime

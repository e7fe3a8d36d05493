/*
 * Checks that TimeService hands each call on to the provider it owns, and how it turns the span
 * between two dates into a short text. The provider used here returns settable fields, so no real
 * time passes; the text function is static and needs no provider at all.
 */
#include "app/services/time/TimeService.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace tessera {
namespace {

using datetime::DateTime;
using datetime::DateTimeKind;
using datetime::TimeSpan;

// Both TimeScale overloads work on one field, so a test can see what the service wrote and change
// what it will read.
class ManualTimeProvider final : public ITimeProvider {
  public:
    DateTime Now() const override { return now; }
    DateTime UtcNow() const override { return utcNow; }
    float DeltaTime() const override { return deltaTime; }
    float TimeScale() const override { return timeScale; }
    void TimeScale(float value) override { timeScale = value; }

    DateTime now;
    DateTime utcNow;
    float deltaTime = 0.0f;
    float timeScale = 1.0f;
};

TEST(TimeServiceTest, ForwardsToTheProvider) {
    auto owned = std::make_unique<ManualTimeProvider>();
    // The reference is taken before the pointer is moved into the service; it stays valid as long
    // as the service keeps the provider.
    ManualTimeProvider& provider = *owned;
    TimeService service(std::move(owned));

    provider.now = DateTime(DateTime::kUnixEpochTicks + 7, DateTimeKind::Local);
    provider.utcNow = DateTime(DateTime::kUnixEpochTicks + 3, DateTimeKind::Utc);
    provider.deltaTime = 1.0f / 60.0f;
    EXPECT_EQ(service.Now().Ticks(), DateTime::kUnixEpochTicks + 7);
    EXPECT_EQ(service.Now().Kind(), DateTimeKind::Local);
    EXPECT_EQ(service.UtcNow().Ticks(), DateTime::kUnixEpochTicks + 3);
    EXPECT_EQ(service.DeltaTime(), 1.0f / 60.0f);

    service.TimeScale(0.5f);
    EXPECT_EQ(provider.timeScale, 0.5f);
    provider.timeScale = 2.0f;
    EXPECT_EQ(service.TimeScale(), 2.0f);
}

TEST(TimeServiceTest, RejectsAMissingProvider) { EXPECT_THROW(TimeService(nullptr), std::invalid_argument); }

struct SpanCase {
    std::int64_t ticks;
    const char* text;
};

// Smaller units are dropped, never rounded up: one tick less than a day is "23h 59m", and 599 / 10
// = 59.9 seconds is "59s". A zero second unit is still shown, as in "1d 0h", while below a minute
// the seconds stand alone. Spans that run backwards give "0s".
TEST(TimeServiceTest, ReadableTimeSpanShowsTheTwoLargestUnits) {
    constexpr std::int64_t s = TimeSpan::kTicksPerSecond;
    constexpr std::int64_t m = TimeSpan::kTicksPerMinute;
    constexpr std::int64_t h = TimeSpan::kTicksPerHour;
    constexpr std::int64_t d = TimeSpan::kTicksPerDay;
    const SpanCase cases[] = {
        {2 * d + 5 * h, "2d 5h"},
        {25 * h, "1d 1h"},
        {d, "1d 0h"},
        {400 * d + 23 * h + 59 * m, "400d 23h"},
        {d - 1, "23h 59m"},
        {h, "1h 0m"},
        {h - 1, "59m 59s"},
        {60 * s, "1m 0s"},
        {60 * s - 1, "59s"},
        {599 * s / 10, "59s"},
        {s - 1, "0s"},
        {0, "0s"},
        {-30 * s, "0s"},
        {-2 * d, "0s"},
    };
    const DateTime start(DateTime::kUnixEpochTicks, DateTimeKind::Utc);
    for (const SpanCase& c : cases) {
        SCOPED_TRACE(c.ticks);
        EXPECT_EQ(TimeService::GetReadableTimeSpan(start, start + TimeSpan(c.ticks)), c.text);
    }
}

// The longest possible span ends within its last day, hence 23 hours and no further whole day.
// Days are the largest unit, so the number is not split into years.
TEST(TimeServiceTest, ReadableTimeSpanOfTheWholeCalendar) {
    const DateTime first(0, DateTimeKind::Utc);
    const DateTime last(DateTime::kMaxTicks, DateTimeKind::Utc);
    EXPECT_EQ(TimeService::GetReadableTimeSpan(first, last), "3652058d 23h");
    EXPECT_EQ(TimeService::GetReadableTimeSpan(last, first), "0s");
}

}  // namespace
}  // namespace tessera

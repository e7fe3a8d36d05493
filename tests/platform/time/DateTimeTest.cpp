/*
 * Checks a tick-based date type and its time span: splitting into parts, arithmetic, comparison,
 * conversion to and from text, and reading the system clock. Arithmetic clamps to the calendar's
 * range, whereas the constructor throws and text parsing returns nothing for ticks outside it. The
 * time zone tests change an environment variable of the whole process, so their fixture puts the
 * earlier value back after each test.
 */
#include "platform/time/DateTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

namespace datetime {
namespace {

constexpr std::int64_t kSecond = TimeSpan::kTicksPerSecond;
constexpr std::int64_t kMinute = TimeSpan::kTicksPerMinute;
constexpr std::int64_t kHour = TimeSpan::kTicksPerHour;
constexpr std::int64_t kDay = TimeSpan::kTicksPerDay;

TEST(DateTimeTest, TickConstantsMatchTheCalendar) {
    // With 10,000,000 ticks a second, a day holds 864,000,000,000. The 719,162 days from the start
    // of year 1 to 1970 give the first value; 3,652,059 days less one tick, the end of year 9999,
    // give the second.
    EXPECT_EQ(DateTime::kUnixEpochTicks, 621'355'968'000'000'000);
    EXPECT_EQ(DateTime::kMaxTicks, 3'155'378'975'999'999'999);
}

struct SpanCase {
    std::int64_t ticks;
    std::int64_t days;
    int hours;
    int minutes;
    int seconds;
    // The whole span in hours with its sign and fraction; the expected totals in days, minutes and
    // seconds are computed from it.
    double totalHours;
};

TEST(TimeSpanTest, PartsTruncateTowardZero) {
    // The second row ends one tick short of another second, so Seconds stays 7 while the total
    // counts 7.9999999. Negative spans carry the sign in each nonzero part: minus an hour and a
    // half is -1 hour and -30 minutes, not -2 hours and 30 minutes.
    const SpanCase cases[] = {
        {0, 0, 0, 0, 0, 0.0},
        {2 * kDay + 5 * kHour + 3 * kMinute + 7 * kSecond + 9'999'999, 2, 5, 3, 7,
         53.0 + 3.0 / 60 + 7.9999999 / 3600},
        {kDay - 1, 0, 23, 59, 59, 24.0 - 1e-7 / 3600},
        {-(kHour + 30 * kMinute), 0, -1, -30, 0, -1.5},
        {-(3 * kDay + kSecond), -3, 0, 0, -1, -72.0 - 1.0 / 3600},
    };
    for (const SpanCase& c : cases) {
        SCOPED_TRACE(c.ticks);
        const TimeSpan span(c.ticks);
        EXPECT_EQ(span.Days(), c.days);
        EXPECT_EQ(span.Hours(), c.hours);
        EXPECT_EQ(span.Minutes(), c.minutes);
        EXPECT_EQ(span.Seconds(), c.seconds);
        EXPECT_DOUBLE_EQ(span.TotalHours(), c.totalHours);
        EXPECT_DOUBLE_EQ(span.TotalDays(), c.totalHours / 24);
        EXPECT_DOUBLE_EQ(span.TotalMinutes(), c.totalHours * 60);
        EXPECT_DOUBLE_EQ(span.TotalSeconds(), c.totalHours * 3600);
    }
}

TEST(TimeSpanTest, FromSecondsSaturates) {
    EXPECT_EQ(TimeSpan::FromSeconds(90).Ticks(), 90 * kSecond);
    EXPECT_EQ(TimeSpan::FromSeconds(-90).Ticks(), -90 * kSecond);
    // This many seconds times 10,000,000 does not fit in 64 bits, so the result sticks at the
    // limit instead of wrapping round to the other sign.
    EXPECT_EQ(TimeSpan::FromSeconds(std::numeric_limits<std::int64_t>::max()).Ticks(),
              std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(TimeSpan::FromSeconds(std::numeric_limits<std::int64_t>::min()).Ticks(),
              std::numeric_limits<std::int64_t>::min());
}

TEST(DateTimeTest, ConstructorRejectsTicksOutsideTheCalendar) {
    EXPECT_THROW(DateTime(-1, DateTimeKind::Utc), std::out_of_range);
    EXPECT_THROW(DateTime(DateTime::kMaxTicks + 1, DateTimeKind::Utc), std::out_of_range);
    // The upper bound itself is still valid; only the tick after it is refused.
    EXPECT_EQ(DateTime(DateTime::kMaxTicks, DateTimeKind::Local).Ticks(), DateTime::kMaxTicks);
}

TEST(DateTimeTest, ArithmeticIsExactAndClampsAtTheEnds) {
    const DateTime start(DateTime::kUnixEpochTicks, DateTimeKind::Utc);
    const DateTime later = start + TimeSpan(kDay + 1);
    EXPECT_EQ(later.Ticks(), DateTime::kUnixEpochTicks + kDay + 1);
    EXPECT_EQ(later.Kind(), DateTimeKind::Utc);
    EXPECT_EQ((later - start).Ticks(), kDay + 1);
    EXPECT_EQ((start - later).Ticks(), -(kDay + 1));
    EXPECT_EQ(later - TimeSpan(kDay + 1), start);

    const std::int64_t huge = std::numeric_limits<std::int64_t>::max();
    const std::int64_t hugeNegative = std::numeric_limits<std::int64_t>::min();
    // The plain 64-bit sum would overflow here, so the clamp cannot be applied to a sum already
    // made.
    EXPECT_EQ((start + TimeSpan(huge)).Ticks(), DateTime::kMaxTicks);
    EXPECT_EQ((start + TimeSpan(hugeNegative)).Ticks(), 0);
    EXPECT_EQ((start - TimeSpan(huge)).Ticks(), 0);
    // The lowest 64-bit value has no positive counterpart, so subtraction cannot simply negate the
    // span and add it.
    EXPECT_EQ((start - TimeSpan(hugeNegative)).Ticks(), DateTime::kMaxTicks);
}

// Kind plays no part: 1000 ticks in UTC equal 1000 local ticks, even where the two would name
// different moments.
TEST(DateTimeTest, ComparisonLooksAtTicksOnly) {
    const DateTime utc(1000, DateTimeKind::Utc);
    const DateTime local(1000, DateTimeKind::Local);
    EXPECT_EQ(utc, local);
    EXPECT_LT(utc, DateTime(1001, DateTimeKind::Utc));
    EXPECT_GT(local, DateTime(999, DateTimeKind::Utc));
    EXPECT_LT(TimeSpan(-1), TimeSpan(0));
}

struct TextCase {
    const char* text;
    std::optional<std::int64_t> ticks;
};

TEST(DateTimeTest, FromTicksTextAcceptsOnlyWholeDecimalTicksInRange) {
    // The largest tick count parses and the next one does not; twenty nines do not even fit in 64
    // bits. Signs, spaces, fractions and hex prefixes are refused because the whole text must be
    // decimal digits.
    const TextCase cases[] = {
        {"0", 0},
        {"638400000000000000", 638'400'000'000'000'000},
        {"3155378975999999999", DateTime::kMaxTicks},
        {"3155378976000000000", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"-1", std::nullopt},
        {"", std::nullopt},
        {" 12", std::nullopt},
        {"12 ", std::nullopt},
        {"+12", std::nullopt},
        {"12a", std::nullopt},
        {"1.5", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<DateTime> parsed = DateTime::FromTicksText(c.text, DateTimeKind::Utc);
        // Leaves the test on a mismatch, so the expected ticks are read below only when they
        // exist.
        ASSERT_EQ(parsed.has_value(), c.ticks.has_value());
        if (parsed) {
            EXPECT_EQ(parsed->Ticks(), *c.ticks);
            EXPECT_EQ(parsed->Kind(), DateTimeKind::Utc);
        }
    }
}

TEST(DateTimeTest, TicksTextRoundTrips) {
    for (const std::int64_t ticks :
         {std::int64_t{0}, DateTime::kUnixEpochTicks + 12'345, DateTime::kMaxTicks}) {
        const DateTime value(ticks, DateTimeKind::Local);
        const std::optional<DateTime> parsed =
            DateTime::FromTicksText(value.TicksText(), DateTimeKind::Local);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(parsed->Ticks(), ticks);
    }
    EXPECT_EQ(DateTime(42, DateTimeKind::Utc).TicksText(), "42");
}

TEST(DateTimeTest, SystemClockUtcCountsFromTheUnixEpoch) {
    const std::int64_t before = std::time(nullptr);
    const DateTime now = DateTime::FromSystemClock(DateTimeKind::Utc);
    const std::int64_t after = std::time(nullptr);
    EXPECT_EQ(now.Kind(), DateTimeKind::Utc);
    EXPECT_GE(now.Ticks(), DateTime::kUnixEpochTicks + before * kSecond);
    // std::time drops the fraction of a second, so the clock may read up to almost a second past
    // "after"; hence the extra second and the strict comparison.
    EXPECT_LT(now.Ticks(), DateTime::kUnixEpochTicks + (after + 1) * kSecond);
}

// Sets the process's time zone for one test and restores it afterwards.
class TimeZoneTest : public ::testing::Test {
  protected:
    void SetZone(const char* zone) {
        setenv("TZ", zone, 1);
        // The C library takes up a changed TZ for certain only when tzset is called.
        tzset();
    }
    // Runs even when an assertion has cut the test short, so a changed zone does not leak into
    // later tests.
    void TearDown() override {
        if (saved_) {
            setenv("TZ", saved_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

  private:
    // Read while the fixture is built, before a test changes TZ. The text is copied because setenv
    // may invalidate the pointer from getenv, and nullopt tells an unset variable from an empty
    // one.
    std::optional<std::string> saved_ =
        std::getenv("TZ") ? std::optional<std::string>(std::getenv("TZ")) : std::nullopt;
};

TEST_F(TimeZoneTest, SystemClockLocalAddsTheZoneOffset) {
    // POSIX zone texts count hours west of Greenwich as positive, so "<+03>-3" is three hours
    // ahead, or 180 minutes, and "<-0530>5:30" is 330 minutes behind.
    for (const auto& [zone, offsetMinutes] :
         {std::pair{"<+03>-3", 180}, std::pair{"<-0530>5:30", -330}, std::pair{"UTC0", 0}}) {
        SCOPED_TRACE(zone);
        SetZone(zone);
        const DateTime utc = DateTime::FromSystemClock(DateTimeKind::Utc);
        const DateTime local = DateTime::FromSystemClock(DateTimeKind::Local);
        EXPECT_EQ(local.Kind(), DateTimeKind::Local);
        // The two readings are moments apart.
        EXPECT_NEAR((local - utc).TotalMinutes(), offsetMinutes, 0.5);
    }
}

}  // namespace
}  // namespace datetime

/*
 * Checks that the provider passes on the engine's frame time and time scale and takes the date and
 * time from the system clock. A manual clock drives the host, so frame lengths are fixed, while
 * the wall clock runs on by itself.
 */
#include "app/services/time/EngineTimeProvider.h"

#include <gtest/gtest.h>

#include "platform/engine/Host.h"

namespace tessera {
namespace {

using datetime::DateTime;
using datetime::DateTimeKind;

class EngineTimeProviderTest : public ::testing::Test {
  protected:
    engine::ManualClock clock;
    engine::Host host{clock};
    EngineTimeProvider provider{host.time()};
};

// A frame lasts 1/60 second here, and the scale applies to the frame run after it was set: 0.5 /
// 60.
TEST_F(EngineTimeProviderTest, DeltaTimeIsTheEnginesScaledDelta) {
    host.runFrames(1);
    EXPECT_NEAR(provider.DeltaTime(), 1.0f / 60.0f, 1e-6f);

    provider.TimeScale(0.5f);
    host.runFrames(1);
    EXPECT_EQ(provider.DeltaTime(), host.time().deltaTime());
    EXPECT_NEAR(provider.DeltaTime(), 0.5f / 60.0f, 1e-6f);
}

TEST_F(EngineTimeProviderTest, TimeScaleIsReadAndWrittenThrough) {
    provider.TimeScale(2.0f);
    EXPECT_EQ(host.time().timeScale(), 2.0f);
    host.time().setTimeScale(0.25f);
    EXPECT_EQ(provider.TimeScale(), 0.25f);
}

// The real time cannot be known in advance, so each reading is enclosed between two direct
// readings of the same kind.
TEST_F(EngineTimeProviderTest, WallClockComesFromTheSystemClock) {
    const DateTime utcBefore = DateTime::FromSystemClock(DateTimeKind::Utc);
    const DateTime localBefore = DateTime::FromSystemClock(DateTimeKind::Local);
    const DateTime utc = provider.UtcNow();
    const DateTime local = provider.Now();
    const DateTime utcAfter = DateTime::FromSystemClock(DateTimeKind::Utc);
    const DateTime localAfter = DateTime::FromSystemClock(DateTimeKind::Local);

    EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_LE(utcBefore, utc);
    EXPECT_LE(utc, utcAfter);
    EXPECT_LE(localBefore, local);
    EXPECT_LE(local, localAfter);
}

}  // namespace
}  // namespace tessera

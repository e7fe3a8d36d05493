#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

// Source of frame start times, in microseconds since the clock was made.
class Clock {
  public:
    virtual ~Clock() = default;
    // Waits, where the clock can, until the next frame is due at `targetFrameRate` frames per
    // second (no limit when it is 0 or less), and returns the time at which that frame begins.
    virtual std::int64_t BeginFrame(int targetFrameRate) = 0;
};

// Test clock. Every frame lasts exactly 1/60 s: frame n begins at floor(n * 1e6 / 60) µs plus
// whatever advance() added, so 60 frames make exactly one second. Never waits and ignores the
// target frame rate.
class ManualClock final : public Clock {
  public:
    static constexpr std::int64_t kFramesPerSecond = 60;

    std::int64_t BeginFrame(int targetFrameRate) override;
    // Moves time on by `amount` (not negative); the next frame's delta time includes it.
    void advance(std::chrono::microseconds amount);
    std::int64_t nowMicros() const;

  private:
    std::int64_t frames_ = 0;
    std::int64_t advancedMicros_ = 0;
};

// A clock whose every frame lasts the same step: frame n begins at n × step. Never waits and
// ignores the target frame rate.
class SteppedClock final : public Clock {
  public:
    // The step must be positive.
    explicit SteppedClock(std::chrono::microseconds step);
    std::int64_t BeginFrame(int targetFrameRate) override;

  private:
    std::int64_t stepMicros_;
    std::int64_t frames_ = 0;
};

// The game's clock: steady time, sleeping so that frames start no faster than the target rate.
class SystemClock final : public Clock {
  public:
    SystemClock();
    std::int64_t BeginFrame(int targetFrameRate) override;

  private:
    using Steady = std::chrono::steady_clock;
    Steady::time_point start_;
    Steady::time_point lastFrame_;
};

}  // namespace engine

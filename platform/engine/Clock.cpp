/*
 * Gives each frame its start time in microseconds from one of three sources: a count of 1/60 s
 * frames plus time added by hand, a count of equal steps, or the steady clock. The first two
 * depend only on the calls made to them, so the same calls give the same times; the third one can
 * block the caller.
 */
#include "platform/engine/Clock.h"

#include <limits>
#include <stdexcept>
#include <thread>

namespace engine {

std::int64_t ManualClock::BeginFrame(int /*targetFrameRate*/) {
    ++frames_;
    return nowMicros();
}

void ManualClock::advance(std::chrono::microseconds amount) {
    const std::int64_t micros = amount.count();
    if (micros < 0) {
        throw std::invalid_argument("ManualClock::advance: time cannot go back");
    }
    // advancedMicros_ is never negative, so the subtraction cannot overflow. The total stays
    // within half the range, which leaves the other half for the frame part of the sum in
    // nowMicros().
    if (micros > std::numeric_limits<std::int64_t>::max() / 2 - advancedMicros_) {
        throw std::overflow_error("ManualClock::advance: amount too large");
    }
    advancedMicros_ += micros;
}

std::int64_t ManualClock::nowMicros() const {
    // Multiplying before dividing keeps rounding errors from adding up: frames 1, 2 and 3 begin at
    // 16666, 33333 and 50000, where a rounded 16666 per frame would reach only 49998.
    return frames_ * 1'000'000 / kFramesPerSecond + advancedMicros_;
}

SteppedClock::SteppedClock(std::chrono::microseconds step) : stepMicros_(step.count()) {
    if (stepMicros_ <= 0) {
        throw std::invalid_argument("SteppedClock: the step must be positive");
    }
}

std::int64_t SteppedClock::BeginFrame(int /*targetFrameRate*/) {
    // Saturates rather than wraps after some hundred thousand years of frames.
    if (frames_ < std::numeric_limits<std::int64_t>::max() / stepMicros_) {
        ++frames_;
    }
    return frames_ * stepMicros_;
}

SystemClock::SystemClock() : start_(Steady::now()), lastFrame_(start_) {}

std::int64_t SystemClock::BeginFrame(int targetFrameRate) {
    if (targetFrameRate > 0) {
        const auto period = std::chrono::duration_cast<Steady::duration>(
            std::chrono::duration<double>(1.0 / targetFrameRate));
        // Counted from the previous frame's actual start, so a late frame is not made up for by
        // shorter ones. A time already past does not wait.
        std::this_thread::sleep_until(lastFrame_ + period);
    }
    lastFrame_ = Steady::now();
    return std::chrono::duration_cast<std::chrono::microseconds>(lastFrame_ - start_).count();
}

}  // namespace engine

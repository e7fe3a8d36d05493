/*
 * Advances a scaled and an unscaled clock once per BeginFrame, in whole microseconds. Floats are
 * made only on reading, so their rounding does not build up from frame to frame.
 */
#include "platform/engine/Time.h"

#include <cmath>
#include <string>

#include "platform/engine/Console.h"

namespace engine {
namespace {

float Seconds(std::int64_t micros) { return static_cast<float>(static_cast<double>(micros) / 1e6); }

}  // namespace

Time::Time(Console& console) : console_(console) {}

float Time::time() const { return Seconds(scaledMicros_); }
float Time::unscaledTime() const { return Seconds(unscaledMicros_); }
float Time::deltaTime() const { return Seconds(scaledDeltaMicros_); }
float Time::unscaledDeltaTime() const { return Seconds(unscaledDeltaMicros_); }

void Time::setTimeScale(float scale) {
    if (!(scale >= 0.0f && scale <= kMaxTimeScale)) {
        console_.LogError("Time scale must lie between 0 and 100; ignored " + std::to_string(scale));
        return;
    }
    timeScale_ = scale;
}

void Time::BeginFrame(std::int64_t clockMicros) {
    ++frameCount_;
    // A clock that stands still or runs backwards gives a delta of 0, so time does not go back.
    // Going from 1000000 to 1016000 at scale 0.5 adds 16000 unscaled and 8000 scaled.
    unscaledDeltaMicros_ = clockMicros > unscaledMicros_ ? clockMicros - unscaledMicros_ : 0;
    unscaledMicros_ += unscaledDeltaMicros_;
    scaledDeltaMicros_ = std::llround(static_cast<double>(unscaledDeltaMicros_) * timeScale_);
    scaledMicros_ += scaledDeltaMicros_;
}

}  // namespace engine

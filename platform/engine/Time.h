#pragma once

#include <cstdint>

namespace engine {

class Console;

// Frame time as the game reads it. Times are kept in integer microseconds; the float readings are
// in seconds. Scaled time advances by the frame's real delta times `timeScale`.
class Time {
  public:
    static constexpr int kDefaultTargetFrameRate = 60;
    static constexpr float kMaxTimeScale = 100.0f;

    explicit Time(Console& console);

    // Frames begun so far: 0 before the first frame, 1 during it.
    int frameCount() const { return frameCount_; }
    float time() const;
    float unscaledTime() const;
    float deltaTime() const;
    float unscaledDeltaTime() const;
    std::int64_t timeMicros() const { return scaledMicros_; }
    std::int64_t unscaledTimeMicros() const { return unscaledMicros_; }

    float timeScale() const { return timeScale_; }
    // Accepts 0 to kMaxTimeScale; anything else is logged and ignored.
    void setTimeScale(float scale);

    // Frames per second asked of the clock; 0 or less means no limit.
    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }

    // Starts the next frame, which the clock says begins at `clockMicros`.
    void BeginFrame(std::int64_t clockMicros);

  private:
    Console& console_;
    int frameCount_ = 0;
    std::int64_t unscaledMicros_ = 0;
    std::int64_t scaledMicros_ = 0;
    std::int64_t unscaledDeltaMicros_ = 0;
    std::int64_t scaledDeltaMicros_ = 0;
    float timeScale_ = 1.0f;
    int targetFrameRate_ = kDefaultTargetFrameRate;
};

}  // namespace engine

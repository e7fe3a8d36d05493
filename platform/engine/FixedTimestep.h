#pragma once

#include <cstdint>

namespace engine {

// Divides scaled time into steps of a fixed length, kept in integer microseconds. Time that does
// not fill a step carries over to the next frame; a frame is given at most kMaxStepsPerFrame steps
// and the time beyond them is dropped, so that a long frame cannot make the next one longer still.
class FixedTimestep {
  public:
    static constexpr std::int64_t kStepMicros = 20'000;
    static constexpr float kStepSeconds = 0.02f;
    // About a third of a second.
    static constexpr int kMaxStepsPerFrame = 16;

    // The number of steps due now that scaled time has reached `scaledTimeMicros`; counts them
    // as done. A time earlier than the last one gives none.
    int StepsUntil(std::int64_t scaledTimeMicros);

  private:
    std::int64_t doneMicros_ = 0;
};

}  // namespace engine

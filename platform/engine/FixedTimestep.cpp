/*
 * Turns the scaled time reached into a number of whole steps and remembers how far they go.
 */
#include "platform/engine/FixedTimestep.h"

namespace engine {

int FixedTimestep::StepsUntil(std::int64_t scaledTimeMicros) {
    if (scaledTimeMicros <= doneMicros_) {
        return 0;
    }
    const std::int64_t pending = scaledTimeMicros - doneMicros_;
    const std::int64_t due = pending / kStepMicros;
    if (due > kMaxStepsPerFrame) {
        // From 0 to 1,010,000 µs 50 steps are due: 16 are returned, doneMicros_ becomes 1,000,000
        // and the remaining 10,000 carry over.
        doneMicros_ = scaledTimeMicros - pending % kStepMicros;
        return kMaxStepsPerFrame;
    }
    doneMicros_ += due * kStepMicros;
    return static_cast<int>(due);
}

}  // namespace engine

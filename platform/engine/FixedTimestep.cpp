#include "platform/engine/FixedTimestep.h"

#include <algorithm>

namespace engine {

FixedTimestep::FixedTimestep(std::int64_t stepMicros) : stepMicros_(std::max<std::int64_t>(stepMicros, 1)) {}

float FixedTimestep::stepSeconds() const {
    return static_cast<float>(static_cast<double>(stepMicros_) / 1e6);
}

int FixedTimestep::StepsUntil(std::int64_t scaledTimeMicros) {
    if (scaledTimeMicros <= doneMicros_) {
        return 0;
    }
    const std::int64_t pending = scaledTimeMicros - doneMicros_;
    const std::int64_t due = pending / stepMicros_;
    if (due > kMaxStepsPerFrame) {
        doneMicros_ = scaledTimeMicros - pending % stepMicros_;
        return kMaxStepsPerFrame;
    }
    doneMicros_ += due * stepMicros_;
    return static_cast<int>(due);
}

}  // namespace engine

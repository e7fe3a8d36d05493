#pragma once

#include <functional>

namespace tessera {

// Where the sessions report their start and end (duration in whole seconds); either may be empty.
struct SessionTracking {
    std::function<void()> TrackSessionStart;
    std::function<void(int duration)> TrackSessionEnd;
};

}  // namespace tessera

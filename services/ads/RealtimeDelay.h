#pragma once

#include <functional>

#include "platform/engine/Task.h"

namespace tessera {

// A task that runs `action` once `seconds` of unscaled time have passed.
engine::Task RealtimeDelay(float seconds, std::function<void()> action);

}  // namespace tessera

#pragma once

#include <cstdint>

#include "ecs/events/app/AppListeners.h"
#include "platform/ecs/EntityLink.h"

namespace tessera {

// What the widgets that fit themselves to the safe area share.
class SafeAreaListening {
  public:
    SafeAreaListening() = delete;

    // A new App listener entity registered for SafeArea.
    static ecs::EntityHandle Listen(IAnySafeAreaListener& listener);
    // Destroys the listener entity, if it still lives, and empties the handle.
    static void Stop(ecs::EntityHandle& listener);
    // Hands the current insets to the listener, when there are any yet.
    static void ApplyCurrent(IAnySafeAreaListener& listener);

    // top - bottom and top + bottom, held to the 32-bit range.
    static std::int32_t Difference(std::int32_t top, std::int32_t bottom);
    static std::int32_t Sum(std::int32_t top, std::int32_t bottom);
};

}  // namespace tessera

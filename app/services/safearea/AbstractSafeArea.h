#pragma once

#include <cstdint>

#include "ecs/Contexts.h"
#include "ecs/events/app/AppListeners.h"
#include "platform/ecs/EntityLink.h"
#include "platform/engine/Behaviour.h"
#include "platform/math/Vector.h"

namespace tessera {

// The base of the scene components that fit themselves to the safe area. From its first frame it
// applies the current SafeArea and every later change of it.
class AbstractSafeArea : public engine::Behaviour, public IAnySafeAreaListener {
  protected:
    // Listens for SafeArea on an App entity of its own and applies the current insets at once,
    // when there are any yet.
    void Start() override;
    // Takes its listener entity with it.
    void OnDestroy() override;

    // The screen rectangle inside the insets, in pixels: x from left to width - right, y from bottom
    // to height - top.
    math::Rect CalculateSafeAreaRect(std::int32_t top, std::int32_t bottom, std::int32_t left,
                                     std::int32_t right) const;

    Contexts* _contexts = nullptr;

  private:
    ecs::EntityHandle _listener;
};

}  // namespace tessera

#pragma once

#include "platform/physics/Body.h"

namespace physics {

// A body that never moves by itself, such as the ground: its colliders stop dynamic bodies. A
// pose set from code moves it.
class StaticBody : public Body {
  public:
    StaticBody() : Body(Motion::Static) {}
};

}  // namespace physics

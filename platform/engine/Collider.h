#pragma once

#include "platform/engine/Component.h"
#include "platform/math/Vector.h"

namespace engine {

// A shape of its object for physics queries. A disabled collider takes part in none.
class Collider : public Component {
  public:
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

    // The world-space axis-aligned box enclosing the shape as its object's transform places it.
    virtual math::Bounds bounds() const = 0;

  private:
    bool enabled_ = true;
};

}  // namespace engine

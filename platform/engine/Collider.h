#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/math/Vector.h"

namespace engine {

// A shape of its object for physics queries. A disabled collider takes part in none.
class Collider : public Component {
  public:
    Collider() { NoteChange(); }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) {
        enabled_ = enabled;
        NoteChange();
    }

    // The world-space axis-aligned box enclosing the shape as its object's transform places it.
    virtual math::Bounds bounds() const = 0;

    // Grows whenever any collider is made, enabled or disabled, or given other values of its
    // shape: while it stays the same, every object has the colliders it had, as they were.
    static std::uint64_t changeCount() { return changes_; }

  protected:
    static void NoteChange() { ++changes_; }

  private:
    bool enabled_ = true;
    inline static std::uint64_t changes_ = 0;  // colliders, like their objects, live on the main thread
};

}  // namespace engine

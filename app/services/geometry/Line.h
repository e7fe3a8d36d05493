#pragma once

#include "platform/engine/Component.h"
#include "platform/math/Vector.h"

namespace tessera {

// The two end points of a line segment, kept on a scene object for the editor to draw. A new Line,
// and one reset in the editor, runs from (0, 0, 0) to (1, 1, 0).
class Line : public engine::Component {
  public:
    Line() { Reset(); }

    // The editor's reset.
    void Reset() {
        P0 = {0.0f, 0.0f, 0.0f};
        P1 = {1.0f, 1.0f, 0.0f};
    }

    math::Vector3 P0;
    math::Vector3 P1;
};

}  // namespace tessera

#pragma once

#include "platform/math/Vector.h"

namespace engine {
class Host;
}

namespace ui {

class Graphic;

// The topmost graphic under the screen point that catches the pointer, or null. Canvases are
// searched from the top layer down (see Canvas); within one, later elements in depth-first order
// (children after their parent, siblings in order) lie above earlier ones. A graphic catches the
// pointer when it is live (enabled, object active), a raycast target, not below a canvas group
// that lets raycasts through, and the point lies in its object's rectangle.
Graphic* FindTopmostGraphic(engine::Host& host, math::Vector2 screenPoint);

}  // namespace ui

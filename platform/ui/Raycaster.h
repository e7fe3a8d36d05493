#pragma once

#include <vector>

#include "platform/math/Vector.h"

namespace engine {
class Host;
}

namespace ui {

class Canvas;
class Graphic;

// The active canvases of the loaded scenes from the bottom layer to the top one (see Canvas).
std::vector<Canvas*> CanvasesBottomUp(engine::Host& host);

// The graphics of a canvas's own layer from the lowest to the topmost: depth first, children after
// their parent, siblings in order; inactive objects and nested canvases are left out.
std::vector<Graphic*> LayerGraphics(const Canvas& canvas);

// The topmost graphic under the screen point that catches the pointer, or null. Canvases are
// searched from the top layer down (see Canvas); within one, later elements in depth-first order
// (children after their parent, siblings in order) lie above earlier ones. A graphic catches the
// pointer when it is live (enabled, object active), a raycast target, not below a canvas group
// that lets raycasts through, and the point lies in its object's rectangle.
Graphic* FindTopmostGraphic(engine::Host& host, math::Vector2 screenPoint);

}  // namespace ui

/*
 * Finds what the pointer hits by listing canvases and their graphics from the lowest up and then
 * searching both lists from the end, so the first graphic that Catches accepts is the topmost.
 * Nothing is kept between calls; each search gathers the lists anew from the loaded scenes.
 */
#include "platform/ui/Raycaster.h"

#include <algorithm>
#include <vector>

#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace ui {
namespace {

void CollectGraphics(const engine::SceneObject& object, bool layerRoot, std::vector<Graphic*>& graphics) {
    // Below the starting object its own active flag is enough, as the walk never enters an
    // inactive parent. A nested canvas is a layer of its own and ends the branch; layerRoot
    // exempts the canvas the walk starts from, which would otherwise yield nothing.
    if (!object.activeSelf() || (!layerRoot && object.GetComponent<Canvas>() != nullptr)) {
        return;
    }
    for (Graphic* graphic : object.GetComponents<Graphic>()) {
        graphics.push_back(graphic);
    }
    const engine::Transform& transform = object.transform();
    for (int i = 0; i < transform.childCount(); ++i) {
        CollectGraphics(transform.GetChild(i)->sceneObject(), false, graphics);
    }
}

bool Catches(const Graphic& graphic, math::Vector2 screenPoint) {
    // The plain flags come first, so the groups above and the rectangle are worked out only for
    // graphics that could still catch the pointer.
    return graphic.isActiveAndEnabled() && graphic.raycastTarget() &&
           CanvasGroup::BlocksRaycastsInHierarchy(graphic.sceneObject()) &&
           ContainsScreenPoint(graphic.sceneObject(), screenPoint);
}

}  // namespace

std::vector<Canvas*> CanvasesBottomUp(engine::Host& host) {
    std::vector<Canvas*> canvases;
    for (int i = 0; i < host.scenes().sceneCount(); ++i) {
        for (const engine::SceneObject* root : host.scenes().GetSceneAt(i)->GetRootObjects()) {
            for (Canvas* canvas : root->GetComponentsInChildren<Canvas>()) {
                canvases.push_back(canvas);
            }
        }
    }
    // The sort must be stable: canvases of equal order keep their scene and hierarchy order.
    // Canvases A, B and C with orders 1, 0 and 1 become B, A, C, which leaves C on top.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
    return canvases;
}

std::vector<Graphic*> LayerGraphics(const Canvas& canvas) {
    std::vector<Graphic*> graphics;
    CollectGraphics(canvas.sceneObject(), true, graphics);
    return graphics;
}

Graphic* FindTopmostGraphic(engine::Host& host, math::Vector2 screenPoint) {
    const std::vector<Canvas*> canvases = CanvasesBottomUp(host);
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        // Listed one canvas at a time, so a hit in an upper layer spares the walk through those
        // below.
        const std::vector<Graphic*> graphics = LayerGraphics(**canvas);
        const auto hit =
            std::find_if(graphics.rbegin(), graphics.rend(),
                         [screenPoint](const Graphic* graphic) { return Catches(*graphic, screenPoint); });
        if (hit != graphics.rend()) {
            return *hit;
        }
    }
    return nullptr;
}

}  // namespace ui

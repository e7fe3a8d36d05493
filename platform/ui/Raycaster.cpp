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

// Active canvases of every loaded scene, in the scenes' object order.
std::vector<Canvas*> ActiveCanvases(engine::Host& host) {
    std::vector<Canvas*> canvases;
    for (int i = 0; i < host.scenes().sceneCount(); ++i) {
        for (const engine::SceneObject* root : host.scenes().GetSceneAt(i)->GetRootObjects()) {
            for (Canvas* canvas : root->GetComponentsInChildren<Canvas>()) {
                canvases.push_back(canvas);
            }
        }
    }
    return canvases;
}

// The graphics of a canvas's layer in drawing order, leaving out inactive objects and nested canvases.
void CollectGraphics(const engine::SceneObject& object, bool layerRoot, std::vector<Graphic*>& graphics) {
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
    return graphic.isActiveAndEnabled() && graphic.raycastTarget() &&
           CanvasGroup::BlocksRaycastsInHierarchy(graphic.sceneObject()) &&
           ContainsScreenPoint(graphic.sceneObject(), screenPoint);
}

}  // namespace

Graphic* FindTopmostGraphic(engine::Host& host, math::Vector2 screenPoint) {
    std::vector<Canvas*> canvases = ActiveCanvases(host);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
    std::vector<Graphic*> graphics;
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        graphics.clear();
        CollectGraphics((*canvas)->sceneObject(), true, graphics);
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

/*
 * Works out the effective settings of an object from the groups on it and its ancestors. The three
 * queries share one walk from the object up to the root, and the visitor's return value decides
 * whether it goes on. With no group found, the result is alpha 1, interactable and blocking
 * raycasts.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>

#include "platform/engine/SceneObject.h"

namespace ui {
namespace {

// Calls `visit` with every group on the object and its ancestors until it returns false.
template <class Visit>
void ForEachGroup(const engine::SceneObject& object, Visit&& visit) {
    for (const engine::Transform* at = &object.transform(); at != nullptr; at = at->parent()) {
        for (const CanvasGroup* group : at->sceneObject().GetComponents<CanvasGroup>()) {
            if (!visit(*group)) {
                return;
            }
        }
    }
}

}  // namespace

void CanvasGroup::setAlpha(float alpha) { alpha_ = std::clamp(alpha, 0.0f, 1.0f); }

float CanvasGroup::AlphaInHierarchy(const engine::SceneObject& object) {
    float alpha = 1.0f;
    // Alphas multiply, so the walk never stops early: 0.5 under 0.5 gives 0.25.
    ForEachGroup(object, [&alpha](const CanvasGroup& group) {
        alpha *= group.alpha();
        return true;
    });
    return alpha;
}

bool CanvasGroup::InteractableInHierarchy(const engine::SceneObject& object) {
    bool interactable = true;
    // The assignment's value is also the visitor's answer: the first false ends the walk and stays
    // as the result.
    ForEachGroup(object,
                 [&interactable](const CanvasGroup& group) { return interactable = group.interactable(); });
    return interactable;
}

bool CanvasGroup::BlocksRaycastsInHierarchy(const engine::SceneObject& object) {
    bool blocks = true;
    ForEachGroup(object, [&blocks](const CanvasGroup& group) { return blocks = group.blocksRaycasts(); });
    return blocks;
}

}  // namespace ui

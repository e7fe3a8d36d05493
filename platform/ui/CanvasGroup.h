#pragma once

#include "platform/engine/Component.h"

namespace engine {
class SceneObject;
}

namespace ui {

// Fades and switches off the input of an object and everything below it. The effective values
// of an object combine every group on it and on its ancestors.
class CanvasGroup : public engine::Component {
  public:
    float alpha() const { return alpha_; }
    // Clamped to 0..1.
    void setAlpha(float alpha);
    // Off: elements below take no events, though they still block the pointer.
    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable) { interactable_ = interactable; }
    // Off: the pointer passes through the elements below to whatever lies underneath.
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void setBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }

    // The product of the alphas; 1 without groups.
    static float AlphaInHierarchy(const engine::SceneObject& object);
    // True unless some group says no.
    static bool InteractableInHierarchy(const engine::SceneObject& object);
    static bool BlocksRaycastsInHierarchy(const engine::SceneObject& object);

  private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

}  // namespace ui

#pragma once

#include <optional>

#include "platform/engine/Component.h"
#include "platform/math/Vector.h"
#include "platform/ui/Affine2.h"

namespace engine {
class SceneObject;
}

namespace ui {

struct Placement;

// The rectangle of a UI element, placed relative to the rectangle of its parent (all in the
// parent's units, y up):
//   size          = parent size × (anchorMax − anchorMin) + sizeDelta
//   rect          = the element's own rectangle around its pivot: min corner −pivot × size
//   localPosition = the pivot's place in the parent: the point at `pivot` between the anchor
//                   corners of the parent's rect, plus anchoredPosition.
// An object with a RectTransform is placed by it; the UI ignores its Transform's local position
// (its rotation and scale still apply).
class RectTransform : public engine::Component {
  public:
    math::Vector2 anchorMin() const { return anchorMin_; }
    math::Vector2 anchorMax() const { return anchorMax_; }
    math::Vector2 pivot() const { return pivot_; }
    math::Vector2 anchoredPosition() const { return anchoredPosition_; }
    math::Vector2 sizeDelta() const { return sizeDelta_; }
    void setAnchorMin(math::Vector2 anchor) { anchorMin_ = anchor; }
    void setAnchorMax(math::Vector2 anchor) { anchorMax_ = anchor; }
    void setPivot(math::Vector2 pivot) { pivot_ = pivot; }
    void setAnchoredPosition(math::Vector2 position) { anchoredPosition_ = position; }
    void setSizeDelta(math::Vector2 delta) { sizeDelta_ = delta; }

    // On a canvas object: the canvas's own rect (see LocalRect).
    math::Rect rect() const;
    // The pivot in the parent's space, relative to the parent's pivot.
    math::Vector2 localPosition() const;

    // The pivot in screen pixels, and a move of the element that puts its pivot there (nothing
    // when the parent's map to the screen collapses).
    math::Vector2 screenPosition() const;
    void setScreenPosition(math::Vector2 position);

  private:
    friend struct Placement;
    friend class ChildScreenPlacer;

    math::Rect RectIn(const math::Rect& parent) const;
    math::Vector2 AnchorReferenceIn(const math::Rect& parent) const;

    math::Vector2 anchorMin_{0.5f, 0.5f};
    math::Vector2 anchorMax_{0.5f, 0.5f};
    math::Vector2 pivot_{0.5f, 0.5f};
    math::Vector2 anchoredPosition_;
    math::Vector2 sizeDelta_{100.0f, 100.0f};
};

// Puts children of one object at screen points, as their setScreenPosition does, with one walk up
// to the canvas for all of them: the parent's place on the screen is taken when the placer is made,
// so a placer serves only until the parent or anything above it moves or the screen changes.
class ChildScreenPlacer {
  public:
    explicit ChildScreenPlacer(const engine::SceneObject& parent);

    // `child` must be a child of the parent.
    void Place(RectTransform& child, math::Vector2 position) const;

  private:
    friend class RectTransform;

    explicit ChildScreenPlacer(const Placement& parent);

    math::Rect parentRect_;
    std::optional<Affine2> fromScreen_;  // none when the parent's map to the screen collapses
};

// The rectangle an object gives its children, in its own space around its pivot: a canvas the
// screen in canvas units centred on it, a RectTransform its rect(), anything else an empty rect
// at its origin.
math::Rect LocalRect(const engine::SceneObject& object);

// Maps an object's space to screen pixels. Every canvas lies over the whole screen, its pivot at
// the screen's centre, scaled by its scale factor (its own transform is not used). Below it each
// object is placed by its RectTransform (or by its Transform's local x and y when it has none),
// then turned and scaled by its Transform.
Affine2 LocalToScreen(const engine::SceneObject& object);

// The centre of the object's LocalRect in screen pixels: where a finger taps it.
math::Vector2 ScreenCentre(const engine::SceneObject& object);

// Whether the screen point lies in the object's LocalRect (min edges inclusive, max exclusive).
bool ContainsScreenPoint(const engine::SceneObject& object, math::Vector2 screenPoint);

}  // namespace ui

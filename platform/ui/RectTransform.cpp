/*
 * Works out where UI objects lie on the screen and turns screen points back into positions.
 * Placement::Of and ParentPlacement call each other up to the nearest canvas or the root, then
 * combine each object's rectangle and map on the way back down. The public functions each use
 * parts of that result. Placements are not cached, so changes show at once, but each query costs a
 * walk up; ChildScreenPlacer holds on to the parent's part to avoid repeating it.
 */
#include "platform/ui/RectTransform.h"

#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"

namespace ui {

// An object's LocalRect and LocalToScreen, worked out together in one walk up to its canvas: the
// placement of each object needs its parent's rect.
struct Placement {
    math::Rect rect;
    Affine2 toScreen;

    static Placement Of(const engine::SceneObject& object);
};

namespace {

const engine::SceneObject* ParentOf(const engine::SceneObject& object) {
    const engine::Transform* parent = object.transform().parent();
    return parent ? &parent->sceneObject() : nullptr;
}

// Rotation and scale of the transform, as seen on the screen plane.
Affine2 Turn(const engine::Transform& transform) {
    const math::Quaternion rotation = transform.localRotation();
    const math::Vector3 scale = transform.localScale();
    // The scaled axes are turned in space and their z is dropped; what remains forms the columns
    // of the map. With scale (2, 1) and a quarter turn about z that takes x to y, the axes become
    // (0, 2) and (-1, 0).
    const math::Vector3 xAxis = rotation * math::Vector3{scale.x, 0.0f, 0.0f};
    const math::Vector3 yAxis = rotation * math::Vector3{0.0f, scale.y, 0.0f};
    return {xAxis.x, yAxis.x, xAxis.y, yAxis.y, 0.0f, 0.0f};
}

// Where the object's parent lies, or the screen's origin for a root.
Placement ParentPlacement(const engine::SceneObject& object) {
    const engine::SceneObject* parent = ParentOf(object);
    return parent ? Placement::Of(*parent) : Placement{};
}

}  // namespace

Placement Placement::Of(const engine::SceneObject& object) {
    // A canvas ends the walk, even when it is nested in another. On a 1080 by 1920 screen with
    // scale factor 2 and size 540 by 960, the corner (270, 480) maps to (540, 960) + 2 × (270,
    // 480) = (1080, 1920).
    if (const auto* canvas = object.GetComponent<Canvas>()) {
        const math::Vector2 size = canvas->size();
        const engine::Screen& screen = object.host().screen();
        const math::Vector2 centre{static_cast<float>(screen.width()) / 2.0f,
                                   static_cast<float>(screen.height()) / 2.0f};
        return {{-size.x / 2.0f, -size.y / 2.0f, size.x, size.y},
                Affine2::Translation(centre) * Affine2::Scale(canvas->scaleFactor())};
    }
    const Placement parent = ParentPlacement(object);
    math::Rect rect;
    math::Vector2 position;
    if (const auto* rectTransform = object.GetComponent<RectTransform>()) {
        rect = rectTransform->RectIn(parent.rect);
        position = rectTransform->AnchorReferenceIn(parent.rect) + rectTransform->anchoredPosition_;
    } else {
        // The rect stays empty here, so all anchors of the children fall on this object's origin
        // and their size is their size delta alone.
        const math::Vector3 local = object.transform().localPosition();
        position = {local.x, local.y};
    }
    // Applied from right to left: the object turns about its own pivot, is moved to its place in
    // the parent, then follows the parent's map. Turning after the move would swing it around the
    // parent's pivot.
    return {rect, parent.toScreen * Affine2::Translation(position) * Turn(object.transform())};
}

math::Rect RectTransform::rect() const { return LocalRect(sceneObject()); }

math::Rect RectTransform::RectIn(const math::Rect& parent) const {
    // In a 400 by 200 parent, anchors (0, 0) and (1, 0.5) with size delta (-20, 10) give 380 by
    // 110; a pivot of (0.5, 0) then puts the min corner at (-190, 0).
    const math::Vector2 size{parent.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
                             parent.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

math::Vector2 RectTransform::AnchorReferenceIn(const math::Rect& parent) const {
    // The pivot picks a point between the two anchors. For a parent rect from (-200, -100), 400 by
    // 200, anchors (0, 0) and (1, 0.5) and pivot (0.5, 0) give (0, -100).
    return {parent.x + parent.width * (anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x),
            parent.y + parent.height * (anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y)};
}

math::Vector2 RectTransform::localPosition() const {
    return AnchorReferenceIn(ParentPlacement(sceneObject()).rect) + anchoredPosition_;
}

// The pivot is the origin of the element's own space, so mapping the zero point gives its place.
math::Vector2 RectTransform::screenPosition() const { return LocalToScreen(sceneObject()).Apply({}); }

void RectTransform::setScreenPosition(math::Vector2 position) {
    ChildScreenPlacer(ParentPlacement(sceneObject())).Place(*this, position);
}

ChildScreenPlacer::ChildScreenPlacer(const engine::SceneObject& parent)
    : ChildScreenPlacer(Placement::Of(parent)) {}

ChildScreenPlacer::ChildScreenPlacer(const Placement& parent)
    : parentRect_(parent.rect), fromScreen_(parent.toScreen.Inverse()) {}

void ChildScreenPlacer::Place(RectTransform& child, math::Vector2 position) const {
    if (fromScreen_) {
        // Solves position = anchor reference + anchored position in the parent's space. The
        // child's own rotation and scale play no part, as they leave its pivot in place.
        child.anchoredPosition_ = fromScreen_->Apply(position) - child.AnchorReferenceIn(parentRect_);
    }
}

math::Rect LocalRect(const engine::SceneObject& object) { return Placement::Of(object).rect; }

Affine2 LocalToScreen(const engine::SceneObject& object) { return Placement::Of(object).toScreen; }

math::Vector2 ScreenCentre(const engine::SceneObject& object) {
    const Placement placement = Placement::Of(object);
    // Differs from screenPosition when the pivot is not in the middle of the rect.
    return placement.toScreen.Apply(placement.rect.center());
}

bool ContainsScreenPoint(const engine::SceneObject& object, math::Vector2 screenPoint) {
    const Placement placement = Placement::Of(object);
    // The point is brought into the object's own space, where the rect is upright, so turned and
    // scaled objects need no special case.
    const std::optional<Affine2> fromScreen = placement.toScreen.Inverse();
    if (!fromScreen) {
        return false;
    }
    const math::Vector2 point = fromScreen->Apply(screenPoint);
    const math::Rect& area = placement.rect;
    // Because the max edges are excluded, neighbours that share an edge do not both contain a
    // point on it, and a rect of zero or negative size contains none.
    return point.x >= area.x && point.x < area.x + area.width && point.y >= area.y &&
           point.y < area.y + area.height;
}

}  // namespace ui

#include "platform/ui/RectTransform.h"

#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"

namespace ui {
namespace {

const engine::SceneObject* ParentOf(const engine::SceneObject& object) {
    const engine::Transform* parent = object.transform().parent();
    return parent ? &parent->sceneObject() : nullptr;
}

math::Rect ParentRect(const engine::SceneObject& object) {
    const engine::SceneObject* parent = ParentOf(object);
    return parent ? LocalRect(*parent) : math::Rect{};
}

// Rotation and scale of the transform, as seen on the screen plane.
Affine2 Turn(const engine::Transform& transform) {
    const math::Quaternion rotation = transform.localRotation();
    const math::Vector3 scale = transform.localScale();
    const math::Vector3 xAxis = rotation * math::Vector3{scale.x, 0.0f, 0.0f};
    const math::Vector3 yAxis = rotation * math::Vector3{0.0f, scale.y, 0.0f};
    return {xAxis.x, yAxis.x, xAxis.y, yAxis.y, 0.0f, 0.0f};
}

}  // namespace

math::Rect RectTransform::rect() const { return LocalRect(sceneObject()); }

math::Rect RectTransform::RectIn(const math::Rect& parent) const {
    const math::Vector2 size{parent.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
                             parent.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

math::Vector2 RectTransform::AnchorReferenceIn(const math::Rect& parent) const {
    return {parent.x + parent.width * (anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x),
            parent.y + parent.height * (anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y)};
}

math::Vector2 RectTransform::localPosition() const {
    return AnchorReferenceIn(ParentRect(sceneObject())) + anchoredPosition_;
}

math::Vector2 RectTransform::screenPosition() const { return LocalToScreen(sceneObject()).Apply({}); }

void RectTransform::setScreenPosition(math::Vector2 position) {
    const engine::SceneObject* parent = ParentOf(sceneObject());
    const std::optional<Affine2> fromScreen = (parent ? LocalToScreen(*parent) : Affine2{}).Inverse();
    if (fromScreen) {
        anchoredPosition_ = fromScreen->Apply(position) - AnchorReferenceIn(ParentRect(sceneObject()));
    }
}

math::Rect LocalRect(const engine::SceneObject& object) {
    if (const auto* canvas = object.GetComponent<Canvas>()) {
        const math::Vector2 size = canvas->size();
        return {-size.x / 2.0f, -size.y / 2.0f, size.x, size.y};
    }
    if (const auto* rectTransform = object.GetComponent<RectTransform>()) {
        return rectTransform->RectIn(ParentRect(object));
    }
    return {};
}

math::Vector2 ScreenCentre(const engine::SceneObject& object) {
    return LocalToScreen(object).Apply(LocalRect(object).center());
}

Affine2 LocalToScreen(const engine::SceneObject& object) {
    if (const auto* canvas = object.GetComponent<Canvas>()) {
        const engine::Screen& screen = object.host().screen();
        const math::Vector2 centre{static_cast<float>(screen.width()) / 2.0f,
                                   static_cast<float>(screen.height()) / 2.0f};
        return Affine2::Translation(centre) * Affine2::Scale(canvas->scaleFactor());
    }
    const engine::SceneObject* parent = ParentOf(object);
    const Affine2 parentToScreen = parent ? LocalToScreen(*parent) : Affine2{};
    math::Vector2 position;
    if (const auto* rectTransform = object.GetComponent<RectTransform>()) {
        position = rectTransform->localPosition();
    } else {
        const math::Vector3 local = object.transform().localPosition();
        position = {local.x, local.y};
    }
    return parentToScreen * Affine2::Translation(position) * Turn(object.transform());
}

bool ContainsScreenPoint(const engine::SceneObject& object, math::Vector2 screenPoint) {
    const std::optional<Affine2> fromScreen = LocalToScreen(object).Inverse();
    if (!fromScreen) {
        return false;
    }
    const math::Vector2 point = fromScreen->Apply(screenPoint);
    const math::Rect area = LocalRect(object);
    return point.x >= area.x && point.x < area.x + area.width && point.y >= area.y &&
           point.y < area.y + area.height;
}

}  // namespace ui

/*
 * Assembles the objects that widget factories start from: a rect transform first, then an image or
 * element as needed. The helpers do not hold back waking themselves; a factory opens a
 * UiConstruction around its calls.
 */
#include "ui/elements/UiObjects.h"

#include <utility>

#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "ui/elements/UiElement.h"
#include "ui/elements/UiImage.h"

namespace tessera {

// Begin and end are paired by scope, so every way out of a factory, exceptions included, ends the
// construction.
UiConstruction::UiConstruction(engine::Host& host) : _host(host) { _host.lifecycle().BeginConstruction(); }

UiConstruction::~UiConstruction() { _host.lifecycle().EndConstruction(); }

engine::SceneObject& UiObjects::Create(engine::SceneObject& parent, std::string name, const UiRect& rect) {
    engine::SceneObject& object = parent.host().CreateObject(std::move(name), &parent.transform());
    auto& transform = object.AddComponent<ui::RectTransform>();
    transform.setAnchorMin(rect.anchorMin);
    transform.setAnchorMax(rect.anchorMax);
    transform.setPivot(rect.pivot);
    transform.setAnchoredPosition(rect.anchoredPosition);
    // With UiRect::Stretch() the anchors span the parent and this delta is zero, so the object
    // matches the parent's size.
    transform.setSizeDelta(rect.sizeDelta);
    return object;
}

UiImage& UiObjects::CreateImage(engine::SceneObject& parent, std::string name, const UiRect& rect,
                                std::string sprite) {
    return AddImage(Create(parent, std::move(name), rect), std::move(sprite));
}

UiImage& UiObjects::AddImage(engine::SceneObject& object, std::string sprite) {
    // The ui::Image goes on first, so the UiImage finds it on its first lookup.
    object.AddComponent<ui::Image>().setSprite(std::move(sprite));
    return object.AddComponent<UiImage>();
}

UiElement& UiObjects::AddElement(engine::SceneObject& object, bool isThemeable) {
    auto& element = object.AddComponent<UiElement>();
    element.IsThemeable = isThemeable;
    return element;
}

}  // namespace tessera

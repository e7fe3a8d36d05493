/*
 * Passes theme and enabled changes on to the widget on the same object. The theme is fetched on
 * demand or delivered by an event, and cached until the component is disabled. An enabled change
 * reaches the object's own widget first, then the widgets of its direct child elements.
 */
#include "ui/elements/UiElement.h"

#include "ecs/Contexts.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "ui/elements/IUiElementDelegate.h"

namespace tessera {

namespace {

// Looks one level up only. A parent without an element ends the chain, so a disabled element above
// it does not count.
UiElement* ElementOfParent(const engine::SceneObject& object) {
    const engine::Transform* parent = object.transform().parent();
    return parent != nullptr ? parent->sceneObject().GetComponent<UiElement>() : nullptr;
}

}  // namespace

const IThemeConfig* UiElement::Theme() {
    if (_themeConfig == nullptr) {
        ConfigContext& config = Contexts::sharedInstance().config();
        if (config.hasThemeConfig()) {
            _themeConfig = config.theme();
        }
    }
    return _themeConfig;
}

void UiElement::SetIsEnabled(bool isEnabled) {
    if (isEnabled == _isEnabled) {
        return;
    }
    // Stored before anyone is told, so that a widget asking IsEnabledInHierarchy from its callback
    // gets the new state.
    _isEnabled = isEnabled;
    if (IUiElementDelegate* delegate = Delegate()) {
        delegate->OnEnabledChanged(isEnabled);
    }
    for (UiElement* child : UiElementExtension::GetTopLevelChildren(transform())) {
        // The child's own flag stays as it was; only its widget is told.
        child->ParentEnabledChanged(isEnabled);
    }
}

bool UiElement::IsEnabledInHierarchy() const {
    for (const UiElement* element = this; element != nullptr;
         element = ElementOfParent(element->sceneObject())) {
        if (!element->_isEnabled) {
            return false;
        }
    }
    return true;
}

IUiElementDelegate* UiElement::Delegate() {
    if (_delegate == nullptr) {
        _delegate = sceneObject().GetComponent<IUiElementDelegate>();
    }
    return _delegate;
}

void UiElement::ParentEnabledChanged(bool isEnabled) {
    if (IUiElementDelegate* delegate = Delegate()) {
        delegate->OnParentEnabledChanged(isEnabled);
    }
}

void UiElement::OnAnyThemeConfig(ConfigEntity* /*entity*/, IThemeConfig* value) {
    // The cache must change before the call, because UiThemed ignores the argument and reads the
    // theme back through Theme().
    _themeConfig = value;
    if (IUiElementDelegate* delegate = Delegate()) {
        delegate->OnThemeChanged(value);
    }
}

void UiElement::OnEnable() {
    ConfigEntity* listener = Contexts::sharedInstance().config().CreateEntity();
    listener->AddAnyThemeConfigListener(this);
    _listener = ecs::EntityHandle(listener);
}

void UiElement::OnDisable() {
    // Theme events go unheard while disabled, so a kept pointer could be out of date.
    _themeConfig = nullptr;
    if (ecs::Entity* listener = _listener.get()) {
        listener->Destroy();
    }
    _listener = ecs::EntityHandle();
}

std::vector<UiElement*> UiElementExtension::GetTopLevelChildren(const engine::Transform& parent) {
    std::vector<UiElement*> elements;
    for (int i = 0; i < parent.childCount(); ++i) {
        if (auto* element = parent.GetChild(i)->sceneObject().GetComponent<UiElement>()) {
            elements.push_back(element);
        }
    }
    return elements;
}

}  // namespace tessera

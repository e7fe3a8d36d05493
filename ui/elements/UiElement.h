#pragma once

#include <vector>

#include "ecs/events/config/ConfigListeners.h"
#include "platform/ecs/EntityLink.h"
#include "platform/engine/Behaviour.h"

namespace engine {
class Transform;
}

namespace tessera {

class IThemeConfig;
class IUiElementDelegate;

// The themed part of a widget: the current theme, an enabled state of its own, and the widget on
// the same object (its IUiElementDelegate) told when either changes. It follows the theme only while
// it is enabled as a component.
class UiElement final : public engine::Behaviour, public IAnyThemeConfigListener {
  public:
    // When false the widget keeps its own look and ignores the theme.
    bool IsThemeable = true;

    // The cached theme, else the current one (then cached); null while no theme is set yet.
    const IThemeConfig* Theme();

    bool IsEnabled() const { return _isEnabled; }
    // A change tells the delegate, then the direct child elements (one level down only).
    void SetIsEnabled(bool isEnabled);
    // Enabled, and so is every element up the chain of direct parents that have one.
    bool IsEnabledInHierarchy() const;

    // The widget on the same object, kept once found; null while there is none.
    IUiElementDelegate* Delegate();
    void ParentEnabledChanged(bool isEnabled);

    void OnAnyThemeConfig(ConfigEntity* entity, IThemeConfig* value) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    bool _isEnabled = true;
    IUiElementDelegate* _delegate = nullptr;
    const IThemeConfig* _themeConfig = nullptr;
    ecs::EntityHandle _listener;
};

class UiElementExtension {
  public:
    UiElementExtension() = delete;

    // The element of each direct child of `parent` that has one, in child order.
    static std::vector<UiElement*> GetTopLevelChildren(const engine::Transform& parent);
};

}  // namespace tessera

#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/SceneObject.h"
#include "ui/elements/IUiElementDelegate.h"
#include "ui/elements/UiElement.h"

namespace tessera {

// The base of the themed widgets: it finds the UiElement on its object when it first needs it (and
// keeps it once found) and re-applies its look (UpdateState) when it is enabled and on every
// notification of the element.
// Without an element a widget counts as enabled and not themeable.
template <class Base = engine::Behaviour>
class UiThemed : public Base, public IUiElementDelegate {
  public:
    UiElement* Element() {
        if (_element == nullptr) {
            _element = this->sceneObject().template GetComponent<UiElement>();
        }
        return _element;
    }

    void OnEnabledChanged(bool /*isEnabled*/) override { UpdateState(); }
    void OnParentEnabledChanged(bool /*isEnabled*/) override { UpdateState(); }
    void OnThemeChanged(const IThemeConfig* /*theme*/) override { UpdateState(); }

  protected:
    void OnEnable() override { UpdateState(); }

    virtual void UpdateState() = 0;

    bool IsThemeable() {
        UiElement* element = Element();
        return element != nullptr && element->IsThemeable;
    }
    // The current theme, themeable or not; null while no theme is set yet.
    const IThemeConfig* Theme() {
        UiElement* element = Element();
        return element != nullptr ? element->Theme() : nullptr;
    }
    // The theme to style with: null when the widget is not themeable or no theme is set yet (it is
    // styled once the theme arrives).
    const IThemeConfig* StyleTheme() { return IsThemeable() ? Theme() : nullptr; }
    bool IsEnabledInHierarchy() {
        UiElement* element = Element();
        return element == nullptr || element->IsEnabledInHierarchy();
    }

  private:
    UiElement* _element = nullptr;
};

}  // namespace tessera

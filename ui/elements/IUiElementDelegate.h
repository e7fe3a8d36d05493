#pragma once

namespace tessera {

class IThemeConfig;

// A themed widget, told by the UiElement on its scene object when that element's enabled state,
// its parent element's enabled state or the theme changes.
class IUiElementDelegate {
  public:
    virtual ~IUiElementDelegate() = default;
    virtual void OnEnabledChanged(bool isEnabled) = 0;
    virtual void OnParentEnabledChanged(bool isEnabled) = 0;
    virtual void OnThemeChanged(const IThemeConfig* theme) = 0;
};

}  // namespace tessera

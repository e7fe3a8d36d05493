#pragma once

#include <string>

#include "platform/engine/WeakRef.h"
#include "platform/math/Vector.h"
#include "platform/tween/Tween.h"
#include "platform/ui/PointerHandlers.h"
#include "ui/elements/UiDelegate.h"
#include "ui/elements/UiRect.h"
#include "ui/elements/UiThemed.h"

namespace tessera {

class UiImage;
class UiSwitch;
using UiSwitchClickDelegate = UiDelegate<UiSwitch&>;

// An on/off switch: a frame, a fill and a knob that slides between two positions. A click toggles
// it, and so does a press that leaves the switch before it is released. Touches count only while
// its element is enabled in the hierarchy; SetIsToggled from code works always.
class UiSwitch final : public UiThemed<>,
                       public ui::IPointerClickHandler,
                       public ui::IPointerDownHandler,
                       public ui::IPointerExitHandler {
  public:
    engine::WeakRef<UiImage> Outer;
    engine::WeakRef<UiImage> Inner;
    engine::WeakRef<UiImage> Knob;
    // Seconds of the knob slide and of the fill colour change.
    float ToggleDuration = 0.2f;
    math::Vector2 ToggleOnPosition;
    math::Vector2 ToggleOffPosition;

    // An object under `parent` with the frame, the fill and the knob, the element and the switch.
    static UiSwitch& Create(engine::SceneObject& parent, std::string name, const UiRect& rect);

    bool IsToggled() const { return _isToggled; }
    // Shows the state and calls the toggle listeners, also when the state stays; animated, it also
    // slides, plays the theme's button sound and asks for a selection haptic.
    void SetIsToggled(bool isToggled, bool animated);

    void AddToggleListener(const UiSwitchClickDelegate& listener);
    void RemoveToggleListener(const UiSwitchClickDelegate& listener);
    void RemoveAllToggleListeners();

    void OnPointerClick(const ui::PointerEventData& data) override;
    void OnPointerDown(const ui::PointerEventData& data) override;
    void OnPointerExit(const ui::PointerEventData& data) override;

  protected:
    void UpdateState() override;

  private:
    void UpdateInnerColor(math::Color color);
    void Toggle();

    bool _isToggled = true;
    UiDelegateList<UiSwitch&> _onToggle;
    bool _isPointerDown = false;
    bool _isAnimated = false;
    tween::Tween _tween;
    tween::Tween _innerTween;
};

}  // namespace tessera

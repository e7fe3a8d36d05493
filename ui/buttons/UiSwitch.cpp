/*
 * Runs a two-state switch whose taps, drags off the edge and calls from code all end in
 * SetIsToggled. That stores the state, lets UpdateState redraw it, adds sound and haptic feedback
 * if animated, and then tells the listeners. The animated flag is good for one redraw: UpdateState
 * clears it, so a redraw that does not come from SetIsToggled snaps into place.
 */
#include "ui/buttons/UiSwitch.h"

#include <utility>

#include "app/config/IThemeConfig.h"
#include "ecs/Contexts.h"
#include "platform/engine/SceneObject.h"
#include "platform/tween/Shortcuts.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "ui/buttons/UiSounds.h"
#include "ui/elements/UiImage.h"
#include "ui/elements/UiObjects.h"
#include "ui/elements/UiTweens.h"

namespace tessera {

namespace {

void SetLook(const engine::WeakRef<UiImage>& image, const std::string& sprite, math::Color color) {
    if (UiImage* target = image.get()) {
        target->SetSprite(sprite);
        target->SetColor(color);
    }
}

}  // namespace

UiSwitch& UiSwitch::Create(engine::SceneObject& parent, std::string name, const UiRect& rect) {
    const UiConstruction construction(parent.host());
    engine::SceneObject& object = UiObjects::Create(parent, name, rect);
    UiImage& outer = UiObjects::AddImage(object);
    UiImage& inner = UiObjects::CreateImage(object, name + " Inner", UiRect::Stretch());
    const float knobSize = rect.sizeDelta.y;
    // The knob is a square as high as the switch, and its centre moves half the remaining width
    // either way. A 100 by 40 switch has a 40 unit knob and a travel of 30, so it rests at x = 30
    // when on and x = -30 when off.
    const float travel = (rect.sizeDelta.x - knobSize) / 2.0f;
    // The knob starts at the on position because _isToggled starts as true.
    UiImage& knob = UiObjects::CreateImage(object, name + " Knob",
                                           UiRect::Centered({travel, 0.0f}, {knobSize, knobSize}));
    inner.Image()->setRaycastTarget(false);
    knob.Image()->setRaycastTarget(false);
    UiObjects::AddElement(object);
    auto& toggle = object.AddComponent<UiSwitch>();
    toggle.Outer = engine::WeakRef(outer);
    toggle.Inner = engine::WeakRef(inner);
    toggle.Knob = engine::WeakRef(knob);
    toggle.ToggleOnPosition = {travel, 0.0f};
    toggle.ToggleOffPosition = {-travel, 0.0f};
    return toggle;
}

void UiSwitch::SetIsToggled(bool isToggled, bool animated) {
    // Both fields must be set before UpdateState, which reads them to choose the target and
    // whether to slide.
    _isAnimated = animated;
    _isToggled = isToggled;
    UpdateState();
    if (animated) {
        if (const IThemeConfig* theme = Theme()) {
            UiSounds::RequestAppSound(theme->Button().Sound);
        }
        Contexts::sharedInstance().app().CreateEntity()->isTapticSelectionFeedback(true);
    }
    // Listeners run last, so IsToggled already gives them the new state.
    _onToggle.Invoke(*this);
}

void UiSwitch::AddToggleListener(const UiSwitchClickDelegate& listener) { _onToggle.Add(listener); }

void UiSwitch::RemoveToggleListener(const UiSwitchClickDelegate& listener) { _onToggle.Remove(listener); }

void UiSwitch::RemoveAllToggleListeners() { _onToggle.Clear(); }

void UiSwitch::OnPointerClick(const ui::PointerEventData& /*data*/) {
    if (IsEnabledInHierarchy()) {
        Toggle();
    }
}

void UiSwitch::OnPointerDown(const ui::PointerEventData& /*data*/) {
    if (IsEnabledInHierarchy()) {
        _isPointerDown = true;
    }
}

void UiSwitch::OnPointerExit(const ui::PointerEventData& /*data*/) {
    // Only an exit after a press counts; a pointer merely passing over the switch changes nothing.
    if (IsEnabledInHierarchy() && _isPointerDown) {
        Toggle();
    }
}

void UiSwitch::Toggle() {
    // Clearing the press here keeps the exit that follows a click from toggling the switch back.
    _isPointerDown = false;
    SetIsToggled(!_isToggled, true);
}

void UiSwitch::UpdateState() {
    // A slide still under way would go on pulling the knob towards the old position.
    _tween.Kill();
    const math::Vector2 target = _isToggled ? ToggleOnPosition : ToggleOffPosition;
    // The knob is placed even without a theme; only sprites and colours below need one.
    if (ui::RectTransform* knob = Knob ? Knob->sceneObject().GetComponent<ui::RectTransform>() : nullptr) {
        if (_isAnimated) {
            _tween = tween::MoveAnchored(UiTweens::Instance(), *knob, target, ToggleDuration);
        } else {
            knob->setAnchoredPosition(target);
        }
    }
    if (const IThemeConfig* theme = StyleTheme()) {
        const bool enabled = IsEnabledInHierarchy();
        SetLook(Outer, theme->SwitchOuterSprite(),
                enabled ? theme->SwitchOuterColor() : theme->SwitchOuterDisabledColor());
        SetLook(Knob, theme->SwitchKnobSprite(),
                enabled ? theme->SwitchKnobColor() : theme->SwitchKnobDisabledColor());
        // Only the sprite is set here, because the fill's colour may have to fade and goes through
        // UpdateInnerColor.
        if (UiImage* inner = Inner.get()) {
            inner->SetSprite(theme->SwitchInnerSprite());
        }
        const math::Color on = enabled ? theme->SwitchInnerOnColor() : theme->SwitchInnerDisabledOnColor();
        const math::Color off = enabled ? theme->SwitchInnerOffColor() : theme->SwitchInnerDisabledOffColor();
        UpdateInnerColor(_isToggled ? on : off);
    }
    // This has to stay after UpdateInnerColor, which reads the flag too.
    _isAnimated = false;
}

void UiSwitch::UpdateInnerColor(math::Color color) {
    UiImage* inner = Inner.get();
    ui::Image* image = inner != nullptr ? inner->Image() : nullptr;
    if (image == nullptr) {
        return;
    }
    // Stops an earlier fade from overwriting the new colour, whether that is set at once or
    // tweened.
    _innerTween.Kill();
    if (_isAnimated) {
        _innerTween = tween::ChangeColor(UiTweens::Instance(), *image, color, ToggleDuration);
    } else {
        image->setColor(color);
    }
}

}  // namespace tessera

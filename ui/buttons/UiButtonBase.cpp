/*
 * Turns pointer events into looks, sounds and listener calls, with one shared test deciding
 * whether an event counts. Derived buttons supply the look and the sound from their own style
 * records.
 */
#include "ui/buttons/UiButtonBase.h"

#include "ui/buttons/UiSounds.h"

namespace tessera {

void UiButtonBase::AddClickListener(const UiButtonBaseDelegate& listener) { _onClick.Add(listener); }

void UiButtonBase::RemoveClickListener(const UiButtonBaseDelegate& listener) { _onClick.Remove(listener); }

void UiButtonBase::RemoveAllClickListeners() { _onClick.Clear(); }

bool UiButtonBase::RespondsToInteraction() {
    // A button without click listeners is inert: it neither changes its look nor makes a sound
    // when pressed.
    return IsInteractable && !_onClick.empty() && IsEnabledInHierarchy();
}

void UiButtonBase::OnPointerDown(const ui::PointerEventData& /*data*/) {
    if (!RespondsToInteraction()) {
        return;
    }
    if (const IThemeConfig* theme = StyleTheme()) {
        ApplyLook(*theme, Look::Down);
    }
    if (const IThemeConfig* theme = Theme()) {
        UiSounds::RequestAppSound(GetPressSound(*theme).Sound);
    }
}

void UiButtonBase::OnPointerUp(const ui::PointerEventData& /*data*/) {
    if (!RespondsToInteraction()) {
        return;
    }
    if (const IThemeConfig* theme = StyleTheme()) {
        ApplyLook(*theme, Look::Up);
    }
}

void UiButtonBase::OnPointerClick(const ui::PointerEventData& /*data*/) {
    if (!RespondsToInteraction()) {
        return;
    }
    if (const IThemeConfig* theme = Theme()) {
        const PressSound sound = GetPressSound(*theme);
        // The press has already played the plain sound, so a pitch of 0 means no second one.
        if (sound.Pitch != 0.0f) {
            if (AudioEntity* request = UiSounds::RequestAppSound(sound.Sound)) {
                request->AddPitch(sound.Pitch);
            }
        }
    }
    // Listeners run last, after the sound has been requested.
    _onClick.Invoke(*this);
}

void UiButtonBase::UpdateState() {
    if (const IThemeConfig* theme = StyleTheme()) {
        // Only the element's enabled state counts here; a button with IsInteractable false or no
        // listeners still shows the up look.
        ApplyLook(*theme, IsEnabledInHierarchy() ? Look::Up : Look::Disabled);
    }
}

}  // namespace tessera

/*
 * Connects the four buttons of the two consent rows to their handlers and gives derived popups the
 * means to read, preset and flip the switches. The switches themselves hold the player's choice
 * until a derived popup reads them; nothing is stored here. AddListeners and RemoveListeners cover
 * the same four buttons, so a new button belongs in both.
 */
#include "services/consent/popups/GdprConsentPopup.h"

#include "services/consent/popups/GdprInfoPopups.h"
#include "services/consent/popups/GdprViewSupport.h"

namespace tessera {

void GdprConsentPopup::AddListeners() {
    gdpr::Listen<&GdprConsentPopup::OnAdvertisingButton>(AdvertisingButton, *this);
    gdpr::Listen<&GdprConsentPopup::OnAdvertisingDetailsButton>(AdvertisingDetailsButton, *this);
    gdpr::Listen<&GdprConsentPopup::OnAnalyticsButton>(AnalyticsButton, *this);
    gdpr::Listen<&GdprConsentPopup::OnAnalyticsDetailsButton>(AnalyticsDetailsButton, *this);
}

void GdprConsentPopup::RemoveListeners() {
    gdpr::Silence(AdvertisingButton);
    gdpr::Silence(AdvertisingDetailsButton);
    gdpr::Silence(AnalyticsButton);
    gdpr::Silence(AnalyticsDetailsButton);
}

// A switch that is gone reads as off, so a missing view never counts as consent.
bool GdprConsentPopup::IsOn(const engine::WeakRef<UiSwitch>& toggle) {
    const UiSwitch* target = toggle.get();
    return target != nullptr && target->IsToggled();
}

void GdprConsentPopup::Place(const engine::WeakRef<UiSwitch>& toggle, bool on) {
    if (UiSwitch* target = toggle.get()) {
        target->SetIsToggled(on, false);
    }
}

void GdprConsentPopup::Toggle(const engine::WeakRef<UiSwitch>& toggle) {
    if (UiSwitch* target = toggle.get()) {
        // Flips the current state, so two presses bring the switch back to where it was.
        target->SetIsToggled(!target->IsToggled(), true);
    }
}

void GdprConsentPopup::OnAdvertisingButton(UiButtonBase& /*button*/) { Toggle(AdvertisingSwitch); }

void GdprConsentPopup::OnAdvertisingDetailsButton(UiButtonBase& /*button*/) {
    gdpr::OpenAppPopup(GdprAdvertisingPartnersPopup::Resource);
}

void GdprConsentPopup::OnAnalyticsButton(UiButtonBase& /*button*/) { Toggle(AnalyticsSwitch); }

void GdprConsentPopup::OnAnalyticsDetailsButton(UiButtonBase& /*button*/) {
    gdpr::OpenAppPopup(GdprAnalyticsPartnersPopup::Resource);
}

}  // namespace tessera

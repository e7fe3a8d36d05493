/*
 * Takes the waiting refusal out of the shared slot when linked and then decides its fate.
 * Confirming saves it, reports the result and continues; going back returns it to the slot and
 * reopens the popup. In between, _choice is its only holder.
 */
#include "services/consent/popups/GdprOptOutConfirmationScreenView.h"

#include <utility>

#include "services/consent/popups/GdprOptOutPopup.h"
#include "services/consent/popups/GdprViewSupport.h"
#include "services/tracking/TrackingService.h"

namespace tessera {

void GdprOptOutConfirmationScreenView::Link(Contexts& contexts, GameEntity& entity) {
    ModalUiScreen::Link(contexts, entity);
    _contexts = &contexts;
    // The exchange also empties the slot, so a popup opened later does not find an old refusal
    // there.
    _choice = std::exchange(GdprChoice::AwaitingConfirmation(), std::nullopt);
    gdpr::HideBackButtonUntilConsentGiven(contexts.app(), Screen());
}

void GdprOptOutConfirmationScreenView::Confirm() {
    AppContext& app = _contexts->app();
    // Empty if nothing was waiting when the screen was linked; the stored decisions then stay as
    // they are and are reported unchanged.
    if (_choice) {
        _choice->Save(app);
    }
    if (TrackingService::Instance) {
        // Read after Save, so the report carries the new values. Anything but OptOut counts as
        // consent here, NotAffected included.
        TrackingService::Instance->TrackGdprOptOut(SavedAdvertising(app) != GdprStatus::OptOut,
                                                   SavedAnalytics(app) != GdprStatus::OptOut);
    }
    gdpr::Close(*this);
    gdpr::ContinueWithUpdatedConsent(app);
}

void GdprOptOutConfirmationScreenView::GoBack() {
    // Filled before the popup is opened, because the popup's Link looks here for the switch
    // positions.
    GdprChoice::AwaitingConfirmation() = _choice;
    gdpr::Close(*this);
    gdpr::OpenAppPopup(GdprOptOutPopup::Resource);
}

void GdprOptOutConfirmationScreenView::AddListeners() {
    gdpr::Listen<&GdprOptOutConfirmationScreenView::OnGoBackButton>(GoBackButton, *this);
    gdpr::Listen<&GdprOptOutConfirmationScreenView::OnConfirmButton>(ConfirmButton, *this);
}

void GdprOptOutConfirmationScreenView::RemoveListeners() {
    gdpr::Silence(GoBackButton);
    gdpr::Silence(ConfirmButton);
}

void GdprOptOutConfirmationScreenView::OnGoBackButton(UiButtonBase& /*button*/) { GoBack(); }

void GdprOptOutConfirmationScreenView::OnConfirmButton(UiButtonBase& /*button*/) { Confirm(); }

}  // namespace tessera

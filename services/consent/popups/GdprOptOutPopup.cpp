/*
 * Presets the two consent switches and, on saving, either stores a full consent at once or passes
 * a refusal on to the confirmation screen. A refusal is not saved here; it only goes into the
 * shared slot. When the player comes back from that screen, linking finds the choice in the slot
 * and prefers it to the stored decisions.
 */
#include "services/consent/popups/GdprOptOutPopup.h"

#include <utility>

#include "services/consent/popups/GdprChoice.h"
#include "services/consent/popups/GdprInfoPopups.h"
#include "services/consent/popups/GdprOptOutConfirmationScreenView.h"
#include "services/consent/popups/GdprViewSupport.h"

namespace tessera {
namespace {

// A user affected by CCPA sees consent unless it was refused; anyone else sees it only after an
// explicit OptIn. NotAffected therefore shows as on in the first case and off in the second.
bool ShowsConsent(AppContext& app, GdprStatus saved) {
    return app.isUserAffectedByCcpa() ? saved != GdprStatus::OptOut : saved == GdprStatus::OptIn;
}

}  // namespace

void GdprOptOutPopup::Link(Contexts& contexts, GameEntity& entity) {
    ModalUiPopup::Link(contexts, entity);
    _contexts = &contexts;
    AppContext& app = contexts.app();
    GdprChoice choice{ShowsConsent(app, SavedAdvertising(app)), ShowsConsent(app, SavedAnalytics(app))};
    if (auto& handedBack = GdprChoice::AwaitingConfirmation()) {
        // Emptying the slot makes the next opening start from the stored decisions again.
        choice = *std::exchange(handedBack, std::nullopt);
    }
    Place(AdvertisingSwitch, choice.Advertising);
    Place(AnalyticsSwitch, choice.Analytics);
    gdpr::HideBackButtonUntilConsentGiven(app, Popup());
}

void GdprOptOutPopup::Show(OnComplete onComplete) {
    ModalUiPopup::Show(
        ShowingPrivacyPolicy(AppPrivacyPolicyPart1, AppPrivacyPolicyPart2, std::move(onComplete)));
}

void GdprOptOutPopup::Save() {
    // Read before Close, because a switch that is gone reads as off and would turn a consent into
    // a refusal.
    const GdprChoice choice{IsOn(AdvertisingSwitch), IsOn(AnalyticsSwitch)};
    AppContext& app = _contexts->app();
    gdpr::Close(*this);
    if (choice.ConsentsToAll()) {
        choice.Save(app);
        gdpr::ContinueWithUpdatedConsent(app);
    } else {
        // Has to be in place before the screen opens, since its Link takes the choice from here.
        GdprChoice::AwaitingConfirmation() = choice;
        gdpr::OpenAppScreen(GdprOptOutConfirmationScreenView::Resource);
    }
}

void GdprOptOutPopup::AddListeners() {
    // The base class connects the row buttons, so without this call the switches would not react
    // to them.
    GdprConsentPopup::AddListeners();
    gdpr::Listen<&GdprOptOutPopup::OnAccessDataButton>(AccessDataButton, *this);
    gdpr::Listen<&GdprOptOutPopup::OnDeleteDataButton>(DeleteDataButton, *this);
    gdpr::Listen<&GdprOptOutPopup::OnSaveButton>(SaveButton, *this);
}

void GdprOptOutPopup::RemoveListeners() {
    GdprConsentPopup::RemoveListeners();
    gdpr::Silence(AccessDataButton);
    gdpr::Silence(DeleteDataButton);
    gdpr::Silence(SaveButton);
}

void GdprOptOutPopup::OnAccessDataButton(UiButtonBase& /*button*/) { gdpr::OpenAppPopup(AccessDataPopup); }

void GdprOptOutPopup::OnDeleteDataButton(UiButtonBase& /*button*/) { gdpr::OpenAppPopup(DeleteDataPopup); }

void GdprOptOutPopup::OnSaveButton(UiButtonBase& /*button*/) { Save(); }

}  // namespace tessera

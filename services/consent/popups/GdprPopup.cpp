/*
 * Fills the first-run consent popup from the saved decisions, keeps the Start button in step with
 * the age switch, and on Start stores the choice and moves on. Link has to come before StartGame,
 * because it keeps the context that StartGame writes to. Widgets are reached through weak
 * references, so one that is absent is skipped.
 */
#include "services/consent/popups/GdprPopup.h"

#include <initializer_list>
#include <utility>

#include "app/services/localization/Localization.h"
#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Logging.h"
#include "services/consent/popups/GdprChoice.h"
#include "services/consent/popups/GdprInfoPopups.h"
#include "services/consent/popups/GdprOptOutPopup.h"
#include "services/consent/popups/GdprViewSupport.h"

namespace tessera {

void GdprPopup::Link(Contexts& contexts, GameEntity& entity) {
    ModalUiPopup::Link(contexts, entity);
    _contexts = &contexts;
    AppContext& app = contexts.app();
    if (UiLabel* title = Title.get()) {
        if (const auto localization = gdpr::CurrentLocalization(app)) {
            title->SetText(localization->GdprTitle(sceneObject().host().application().productName()));
        }
    }
    // The switches are placed before CheckButtonsEnabled reads the age switch; in the other order
    // Start would show the state from before the saved decision.
    Place(AdvertisingSwitch, SavedAdvertising(app) == GdprStatus::OptIn);
    Place(AnalyticsSwitch, SavedAnalytics(app) == GdprStatus::OptIn);
    Place(AgeSwitch, SavedAge(app) == GdprStatus::OptIn);
    CheckButtonsEnabled();
    logging::GetLogger("tessera.GdprPopup").Info("Waiting for the player's consent");
}

void GdprPopup::Resume(OnComplete onComplete) {
    ModalUiPopup::Resume(std::move(onComplete));
    // Start is worked out again on return, so it matches the age switch without waiting for a
    // toggle.
    CheckButtonsEnabled();
}

void GdprPopup::CheckButtonsEnabled() {
    if (UiButton* start = StartButton.get()) {
        start->IsInteractable = IsOn(AgeSwitch);
    }
}

void GdprPopup::StartGame() {
    // With advertising on and analytics off, for example, both decisions are saved,
    // isContinueWithGdprConsent is not set here and the opt-out popup opens.
    const GdprChoice choice{IsOn(AdvertisingSwitch), IsOn(AnalyticsSwitch)};
    AppContext& app = _contexts->app();
    choice.Save(app);
    app.ReplaceGdprAge(ToGdprStatus(IsOn(AgeSwitch)));
    // The steps after the close use only the locals choice and app, not the popup's own fields.
    gdpr::Close(*this);
    if (choice.ConsentsToAll()) {
        app.isContinueWithGdprConsent(true);
    } else {
        gdpr::OpenAppPopup(GdprOptOutPopup::Resource);
    }
}

void GdprPopup::AddListeners() {
    GdprConsentPopup::AddListeners();
    for (const auto* toggle : {&AdvertisingSwitch, &AnalyticsSwitch, &AgeSwitch}) {
        if (UiSwitch* target = toggle->get()) {
            target->AddToggleListener(UiSwitchClickDelegate::Of<&GdprPopup::OnSwitchToggled>(*this));
        }
    }
    gdpr::Listen<&GdprPopup::OnAgeButton>(AgeButton, *this);
    gdpr::Listen<&GdprPopup::OnAgeDetailsButton>(AgeDetailsButton, *this);
    gdpr::Listen<&GdprPopup::OnStartButton>(StartButton, *this);
    gdpr::Listen<&GdprPopup::OnDetailsButton>(DetailsButton, *this);
}

void GdprPopup::RemoveListeners() {
    GdprConsentPopup::RemoveListeners();
    for (const auto* toggle : {&AdvertisingSwitch, &AnalyticsSwitch, &AgeSwitch}) {
        if (UiSwitch* target = toggle->get()) {
            // Takes off every toggle listener of the switch, not just the one added by
            // AddListeners.
            target->RemoveAllToggleListeners();
        }
    }
    gdpr::Silence(AgeButton);
    gdpr::Silence(AgeDetailsButton);
    gdpr::Silence(StartButton);
    gdpr::Silence(DetailsButton);
}

void GdprPopup::OnSwitchToggled(UiSwitch& /*toggle*/) { CheckButtonsEnabled(); }

void GdprPopup::OnAgeButton(UiButtonBase& /*button*/) { Toggle(AgeSwitch); }

void GdprPopup::OnAgeDetailsButton(UiButtonBase& /*button*/) {
    gdpr::OpenAppPopup(GdprPrivacyPolicyPopup::Resource);
}

void GdprPopup::OnStartButton(UiButtonBase& /*button*/) { StartGame(); }

void GdprPopup::OnDetailsButton(UiButtonBase& /*button*/) { gdpr::OpenAppPopup(GdprDetailsPoppup::Resource); }

}  // namespace tessera

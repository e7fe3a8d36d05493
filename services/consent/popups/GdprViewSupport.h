#pragma once

#include <memory>
#include <string>

#include "ecs/Contexts.h"
#include "platform/engine/WeakRef.h"
#include "ui/buttons/UiButtonBase.h"

namespace tessera {

class EntityView;
class Localization;
class ModalPresenter;

// What the consent views share.
namespace gdpr {

// Opens the named resource as a popup or a screen of the app canvas.
void OpenAppPopup(const std::string& name);
void OpenAppScreen(const std::string& name);
// Closes the view: Destroyed on its linked entity.
void Close(EntityView& view);
// Lets the consent gate go on and, in a later visit, tells the main menu the decisions changed.
void ContinueWithUpdatedConsent(AppContext& app);
// Before the consent gate is passed the presenter shows no back button, so neither its button,
// the back key nor the back swipe can close a view that the player must answer.
void HideBackButtonUntilConsentGiven(AppContext& app, ModalPresenter* presenter);
// Adds the owner's Method as a click listener of the button, when it is there.
template <auto Method, class TButton, class TOwner>
void Listen(const engine::WeakRef<TButton>& button, TOwner& owner) {
    if (TButton* target = button.get()) {
        target->AddClickListener(UiButtonBaseDelegate::Of<Method>(owner));
    }
}
// Takes every click listener off the button.
template <class TButton>
void Silence(const engine::WeakRef<TButton>& button) {
    if (TButton* target = button.get()) {
        target->RemoveAllClickListeners();
    }
}

// The current language's texts; null, with the error logged, before there are any.
std::shared_ptr<Localization> CurrentLocalization(AppContext& app);

}  // namespace gdpr
}  // namespace tessera

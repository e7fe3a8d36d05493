/*
 * Fills and closes the informational popups and opens the one for a failed request. The privacy
 * texts are written by a completion that runs when a popup has been shown, while the title of the
 * details popup is set during linking. Both take their text from the current localization; if
 * there is none, the labels keep what they already show.
 */
#include "services/consent/popups/GdprInfoPopups.h"

#include <string>
#include <utility>

#include "app/services/localization/Localization.h"
#include "app/views/ViewGameContextExtension.h"
#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"
#include "services/consent/popups/GdprViewSupport.h"

namespace tessera {
namespace {

// A text from code, which a change of language no longer replaces.
void ShowText(const engine::WeakRef<UiLabel>& label, std::string text) {
    if (UiLabel* target = label.get()) {
        target->IsLocalizable = false;
        target->SetText(std::move(text));
    }
}

}  // namespace

ModalEntityView::OnComplete ShowingPrivacyPolicy(engine::WeakRef<UiLabel> part1,
                                                 engine::WeakRef<UiLabel> part2,
                                                 ModalEntityView::OnComplete onComplete) {
    // The labels are captured as weak references because the completion runs later; ShowText skips
    // one that is gone by then.
    return [part1, part2, onComplete = std::move(onComplete)](ModalEntityView& view) {
        if (const auto localization = gdpr::CurrentLocalization(Contexts::sharedInstance().app())) {
            ShowText(part1, localization->GdprAppPrivacyPolicyTextPart1());
            ShowText(part2, localization->GdprAppPrivacyPolicyTextPart2());
        }
        // May be empty, since Show defaults to no callback. It runs after the labels are filled,
        // and also when there was no localization to fill them from.
        if (onComplete) {
            onComplete(view);
        }
    };
}

void GdprPrivacyPolicyPopup::Show(OnComplete onComplete) {
    // Wraps the caller's completion instead of replacing it, so the base class still gets a single
    // callback and the caller is told only once the texts are in place.
    ModalUiPopup::Show(
        ShowingPrivacyPolicy(AppPrivacyPolicyPart1, AppPrivacyPolicyPart2, std::move(onComplete)));
}

void GdprDetailsPoppup::Link(Contexts& contexts, GameEntity& entity) {
    ModalUiPopup::Link(contexts, entity);
    UiLabel* title = Title.get();
    // Needs both a localization and a living label; the application's product name is put into the
    // localized title.
    if (const auto localization = gdpr::CurrentLocalization(contexts.app()); localization && title) {
        title->SetText(localization->GdprDetailsTitle(sceneObject().host().application().productName()));
    }
}

void GdprDetailsPoppup::AddListeners() { gdpr::Listen<&GdprDetailsPoppup::OnBackButton>(BackButton, *this); }

void GdprDetailsPoppup::RemoveListeners() { gdpr::Silence(BackButton); }

void GdprDetailsPoppup::OnBackButton(UiButtonBase& /*button*/) { gdpr::Close(*this); }

GameEntity* GdprFailPopup::Open(GameContext& context) {
    return context.isGameCanvas() ? ViewGameContextExtension::CreateGamePopup(context, Resource, false)
                                  : ViewGameContextExtension::CreateAppPopup(context, Resource, false);
}

void GdprFailPopup::AddListeners() { gdpr::Listen<&GdprFailPopup::OnOkButton>(OkButton, *this); }

void GdprFailPopup::RemoveListeners() { gdpr::Silence(OkButton); }

void GdprFailPopup::OnOkButton(UiButtonBase& /*button*/) { gdpr::Close(*this); }

}  // namespace tessera

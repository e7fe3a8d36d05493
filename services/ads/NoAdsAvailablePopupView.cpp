/*
 * Registers a builder that assembles the popup and gives its OK button to the view. AddListeners
 * later ties that button to OnOkButton, which sends the popup back.
 */
#include "services/ads/NoAdsAvailablePopupView.h"

#include <string>

#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "services/ads/AdService.h"
#include "ui/labels/UiLabel.h"
#include "ui/presentation/UiPopup.h"

namespace tessera {

void NoAdsAvailablePopupView::Register(engine::Resources& resources) {
    resources.Register(std::string(AdService::NoAdsPopup), [](engine::SceneObject& root) {
        UiPopup::Build(root, {800.0f, 700.0f}, true);
        auto& view = root.AddComponent<NoAdsAvailablePopupView>();
        UiLabel::Create(root, "Title", UiRect::Centered({0.0f, 220.0f}, {700.0f, 120.0f}),
                        UiLabelStyle::PopupTitle, "NoAdsAvailable.Title");
        UiLabel::Create(root, "Subtitle", UiRect::Centered({0.0f, 40.0f}, {700.0f, 200.0f}),
                        UiLabelStyle::PopupCopy, "NoAdsAvailable.Subtitle");
        // The view has to receive the button here: AddListeners skips an empty reference, and OK
        // would then do nothing.
        view.OkButton = engine::WeakRef(
            UiButton::Create(root, "OkButton", UiRect::Centered({0.0f, -220.0f}, {500.0f, 110.0f}),
                             UiButtonStyle::Accent1, "NoAdsAvailable.ContinueButton"));
    });
}

void NoAdsAvailablePopupView::AddListeners() {
    if (UiButton* button = OkButton.get()) {
        button->AddClickListener(UiButtonBaseDelegate::Of<&NoAdsAvailablePopupView::OnOkButton>(*this));
    }
}

void NoAdsAvailablePopupView::RemoveListeners() {
    if (UiButton* button = OkButton.get()) {
        // Clears every click listener of the button, including any added by other code.
        button->RemoveAllClickListeners();
    }
}

void NoAdsAvailablePopupView::OnOkButton(UiButtonBase& /*button*/) {
    // A click is ignored when the view has no popup to close.
    if (UiPopup* popup = Popup()) {
        popup->GoBack();
    }
}

}  // namespace tessera

/*
 * Builds the rating prompt and turns its three buttons into answers. Build puts a UiPopup
 * presenter and this view on the same root object, where they find each other as components: the
 * view has the presenter play its transitions, and the presenter switches the view's buttons on
 * and off through IModalDelegate. Each answer ends in Close, which marks the linked entity
 * destroyed.
 */
#include "ui/screens/AppRatingPopup.h"

#include <string>

#include "app/services/rating/AppRating.h"
#include "ecs/Contexts.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "ui/buttons/UiButton.h"
#include "ui/elements/UiImage.h"
#include "ui/elements/UiObjects.h"
#include "ui/labels/UiLabel.h"
#include "ui/presentation/UiPopup.h"

namespace tessera {

namespace {

constexpr math::Vector2 kButtonSize{180.0f, 36.0f};

}  // namespace

void AppRatingPopup::Register(engine::Resources& resources) {
    // Hands over the function, not a finished object; Build fills the root it is given.
    resources.Register(std::string(ResourceName), Build);
}

void AppRatingPopup::Build(engine::SceneObject& root) {
    root.AddComponent<ui::RectTransform>().setSizeDelta({300.0f, 260.0f});
    auto& group = root.AddComponent<ui::CanvasGroup>();
    UiObjects::AddElement(root);
    UiImage& panel = UiObjects::AddImage(root);
    UiLabel::Create(root, "Title", UiRect::Centered({0.0f, 100.0f}, {260.0f, 36.0f}),
                    UiLabelStyle::PopupTitle, "AppRating.Title");
    UiLabel::Create(root, "Subtitle", UiRect::Centered({0.0f, 45.0f}, {260.0f, 60.0f}),
                    UiLabelStyle::PopupCopy, "AppRating.Subtitle");
    // The presenter needs the panel to apply the theme and the group to fade; without the group it
    // would only scale. It gets no BackButton here, so its CanGoBack is false and the back key is
    // swallowed until a button is chosen.
    auto& popup = root.AddComponent<UiPopup>();
    popup.Popup = engine::WeakRef(panel);
    popup.CanvasGroup = engine::WeakRef(group);
    auto& view = root.AddComponent<AppRatingPopup>();
    // The button centres lie 45 apart and the buttons are 36 high, which leaves gaps of 9. The
    // lowest reaches -110 - 18 = -128, just inside the panel's edge at -130.
    view.RateButton =
        engine::WeakRef(UiButton::Create(root, "RateButton", UiRect::Centered({0.0f, -20.0f}, kButtonSize),
                                         UiButtonStyle::Accent1, "AppRating.RateButton"));
    view.LaterButton =
        engine::WeakRef(UiButton::Create(root, "LaterButton", UiRect::Centered({0.0f, -65.0f}, kButtonSize),
                                         UiButtonStyle::Button, "AppRating.LaterButton"));
    view.DeclineButton = engine::WeakRef(UiButton::Create(root, "DeclineButton",
                                                          UiRect::Centered({0.0f, -110.0f}, kButtonSize),
                                                          UiButtonStyle::Decline, "AppRating.DeclineButton"));
}

// Runs when a show or resume has completed, so clicks during the fade-in do nothing.
// RemoveListeners precedes each hide and suspend, which keeps a resumed popup from answering one
// click twice.
void AppRatingPopup::AddListeners() {
    if (UiButton* rate = RateButton.get()) {
        rate->AddClickListener(UiButtonBaseDelegate::Of<&AppRatingPopup::OnRate>(*this));
    }
    if (UiButton* later = LaterButton.get()) {
        later->AddClickListener(UiButtonBaseDelegate::Of<&AppRatingPopup::OnLater>(*this));
    }
    if (UiButton* decline = DeclineButton.get()) {
        decline->AddClickListener(UiButtonBaseDelegate::Of<&AppRatingPopup::OnDecline>(*this));
    }
}

void AppRatingPopup::RemoveListeners() {
    for (const engine::WeakRef<UiButton>& button : {RateButton, LaterButton, DeclineButton}) {
        if (UiButton* live = button.get()) {
            live->RemoveAllClickListeners();
        }
    }
}

void AppRatingPopup::OnRate(UiButtonBase& /*button*/) {
    AppRating::Rate();
    Close();
}

// Sets no flag, which is what sets it apart from declining.
void AppRatingPopup::OnLater(UiButtonBase& /*button*/) { Close(); }

void AppRatingPopup::OnDecline(UiButtonBase& /*button*/) {
    // The flag sits on the App context, not on the popup's entity, so it outlasts the closing.
    Contexts::sharedInstance().app().isAppRated(true);
    Close();
}

void AppRatingPopup::Close() {
    if (GameEntity* entity = LinkedEntity()) {
        entity->isDestroyed(true);
    }
}

}  // namespace tessera

/*
 * Builds the two data-request forms and runs them from linking to the answer. Link asks for the
 * advertising identifier and sets the state of the send button, which is worked out again when the
 * e-mail text changes or the identifier arrives. Sending passes both texts to the function that
 * the concrete popup chose in its constructor. Answers can come back late, so they are tied to
 * _lifetime, which expires with the form.
 */
#include "services/consent/popups/GdprDataRequestPopups.h"

#include <utility>

#include "platform/engine/AdvertisingIdentifier.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Logging.h"
#include "services/consent/popups/GdprInfoPopups.h"
#include "services/consent/popups/GdprOptOutHelper.h"
#include "services/consent/popups/GdprViewSupport.h"
#include "services/startup/MainThreadHandOff.h"
#include "ui/inputs/UiInputField.h"
#include "ui/labels/UiLabel.h"
#include "ui/presentation/UiPopup.h"

namespace tessera {
namespace {

const logging::Logger& Logger() { return logging::GetLogger("tessera.GdprDataRequestPopup"); }

// A field that is gone reads as empty text, which fails both checks in UpdateSubmitButton and so
// keeps the button disabled.
std::string TextOf(const engine::WeakRef<ui::InputField>& field) {
    const ui::InputField* target = field.get();
    return target != nullptr ? target->text() : std::string();
}

// Both forms share this layout and differ only in view type and title key. The view component is
// added before the fields because the references to them are stored in it.
template <class TView>
void BuildForm(engine::SceneObject& root, std::string titleKey) {
    UiPopup::Build(root, {800.0f, 900.0f}, true);
    auto& view = root.AddComponent<TView>();
    UiLabel::Create(root, "Title", UiRect::Centered({0.0f, 350.0f}, {700.0f, 120.0f}),
                    UiLabelStyle::GdprTitle, std::move(titleKey));
    view.EmailInputLabel = engine::WeakRef(UiInputField::Create(
        root, "EmailInputLabel", UiRect::Centered({0.0f, 150.0f}, {700.0f, 110.0f}), "E-mail"));
    ui::InputField& advertisingId = UiInputField::Create(
        root, "AdvertisingIdLabel", UiRect::Centered({0.0f, 0.0f}, {700.0f, 110.0f}), "Advertising ID");
    advertisingId.setInteractable(false);  // the device's own identifier, never typed
    view.AdvertisingIdLabel = engine::WeakRef(advertisingId);
    view.SendRequestButton = engine::WeakRef(
        UiButton::Create(root, "SendRequestButton", UiRect::Centered({0.0f, -300.0f}, {700.0f, 110.0f}),
                         UiButtonStyle::Accent1, "Gdpr.DataRequest.SendButton"));
}

}  // namespace

void GdprDataRequestPopup::Link(Contexts& contexts, GameEntity& entity) {
    ModalUiPopup::Link(contexts, entity);
    // Set before RequestAdvertisingIdentifier, which dereferences it. SendRequest does too, so the
    // form has to be linked before it can send.
    _contexts = &contexts;
    UpdateSubmitButton();
    RequestAdvertisingIdentifier();
}

void GdprDataRequestPopup::RequestAdvertisingIdentifier() {
    // The hand-off is copied into the callback together with _lifetime, so that an answer for a
    // destroyed form is dropped before `this` is used.
    const MainThreadHandOff handOff(_contexts->app(), _lifetime, Logger());
    const bool supported = engine::AdvertisingIdentifier::RequestAsync(
        [handOff, this](const std::string& advertisingId, bool trackingEnabled, const std::string& errorMsg) {
            // Copies the strings, because the references given to the callback may end before the
            // handed-over call runs.
            handOff([=, this] { OnAdvertisingIdentifier(advertisingId, trackingEnabled, errorMsg); });
        });
    if (!supported) {
        Logger().Info("The device gives no advertising identifier");
        // Takes the same path as a real answer, with an empty identifier, so the button stays
        // disabled.
        OnAdvertisingIdentifier({}, false, "unsupported");
    }
}

void GdprDataRequestPopup::OnAdvertisingIdentifier(const std::string& advertisingId, bool /*trackingEnabled*/,
                                                   const std::string& /*errorMsg*/) {
    if (ui::InputField* field = AdvertisingIdLabel.get()) {
        field->setText(advertisingId);
    }
    // Runs after the text is set, because the button state is read from the field and not from the
    // argument.
    UpdateSubmitButton();
}

void GdprDataRequestPopup::UpdateSubmitButton() {
    if (UiButton* button = SendRequestButton.get()) {
        button->IsInteractable =
            GdprOptOutHelper::IsValidEmail(TextOf(EmailInputLabel)) && !TextOf(AdvertisingIdLabel).empty();
    }
}

void GdprDataRequestPopup::AddListeners() {
    if (ui::InputField* email = EmailInputLabel.get()) {
        // Only the e-mail field needs a listener; the identifier field is filled by
        // OnAdvertisingIdentifier, which updates the button itself.
        email->AddValueChangedListener([this](const std::string&) { UpdateSubmitButton(); });
    }
    gdpr::Listen<&GdprDataRequestPopup::OnSendRequestButton>(SendRequestButton, *this);
}

void GdprDataRequestPopup::RemoveListeners() {
    if (ui::InputField* email = EmailInputLabel.get()) {
        email->RemoveAllValueChangedListeners();
    }
    gdpr::Silence(SendRequestButton);
}

void GdprDataRequestPopup::SendRequest() {
    AppContext& app = _contexts->app();
    app.isAsyncLoading(true);
    _send(*_contexts, TextOf(EmailInputLabel), TextOf(AdvertisingIdLabel),
          [&app, owner = std::weak_ptr<int>(_lifetime), this](bool success) {
              // Comes before the lifetime check and uses only the captured app context, so the
              // overlay goes even if the form was destroyed meanwhile. `this` may be touched only
              // after the check.
              app.isAsyncLoading(false);
              if (owner.expired()) {
                  return;
              }
              if (success) {
                  gdpr::Close(*this);
              } else {
                  GdprFailPopup::Open(Contexts::sharedInstance().game());
              }
          });
}

void GdprDataRequestPopup::OnSendRequestButton(UiButtonBase& /*button*/) { SendRequest(); }

GdprAccessDataPopup::GdprAccessDataPopup() : GdprDataRequestPopup(&GdprOptOutHelper::SendAccessDataRequest) {}

GdprDeleteDataPopup::GdprDeleteDataPopup() : GdprDataRequestPopup(&GdprOptOutHelper::SendDeleteDataRequest) {}

void BuildGdprAccessDataPopup(engine::SceneObject& root) {
    BuildForm<GdprAccessDataPopup>(root, "Gdpr.OptOut.AccessDataButton");
}

void BuildGdprDeleteDataPopup(engine::SceneObject& root) {
    BuildForm<GdprDeleteDataPopup>(root, "Gdpr.OptOut.DeleteDataButton");
}

}  // namespace tessera

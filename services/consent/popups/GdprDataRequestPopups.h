#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/WeakRef.h"
#include "platform/ui/InputField.h"
#include "ui/buttons/UiButton.h"
#include "ui/presentation/IModalDelegate.h"
#include "ui/presentation/ModalUiViews.h"

namespace engine {
class SceneObject;
}

namespace tessera {

// A form that sends the player's e-mail address and advertising identifier as a data request.
// The identifier is asked for when the form is linked; an unsupported request counts as an empty
// identifier, and an answer that comes after the form is gone is dropped. Send is enabled while
// the e-mail address is valid (GdprOptOutHelper::IsValidEmail) and the identifier is not empty.
// While the request runs the loading overlay is up; it goes in every outcome, then success closes
// the form and failure opens "GdprFailPopup" over it, the texts kept.
class GdprDataRequestPopup : public ModalUiPopup, public IModalDelegate {
  public:
    using Send = std::function<void(Contexts& contexts, const std::string& email,
                                    const std::string& advertisingId, std::function<void(bool)> onComplete)>;

    engine::WeakRef<ui::InputField> EmailInputLabel;
    engine::WeakRef<ui::InputField> AdvertisingIdLabel;
    engine::WeakRef<UiButton> SendRequestButton;

    void Link(Contexts& contexts, GameEntity& entity) override;
    void UpdateSubmitButton();
    void AddListeners() override;
    void RemoveListeners() override;
    void OnAdvertisingIdentifier(const std::string& advertisingId, bool trackingEnabled,
                                 const std::string& errorMsg);
    void SendRequest();

  protected:
    explicit GdprDataRequestPopup(Send send) : _send(std::move(send)) {}

  private:
    void OnSendRequestButton(UiButtonBase& button);
    void RequestAdvertisingIdentifier();

    Send _send;
    Contexts* _contexts = nullptr;
    const std::shared_ptr<int> _lifetime = std::make_shared<int>(0);  // late answers end with it
};

class GdprAccessDataPopup final : public GdprDataRequestPopup {
  public:
    static constexpr const char* Resource = "GdprAccessDataPopup";
    GdprAccessDataPopup();
};

class GdprDeleteDataPopup final : public GdprDataRequestPopup {
  public:
    static constexpr const char* Resource = "GdprDeleteDataPopup";
    GdprDeleteDataPopup();
};

// The resources of the two forms.
void BuildGdprAccessDataPopup(engine::SceneObject& root);
void BuildGdprDeleteDataPopup(engine::SceneObject& root);

}  // namespace tessera

#pragma once

#include "services/consent/popups/GdprConsentPopup.h"
#include "ui/labels/UiLabel.h"

namespace tessera {

// Changes the advertising and analytics consent: Save with both on applies them at once; a
// refusal waits for the confirmation screen.
class GdprOptOutPopup final : public GdprConsentPopup {
  public:
    static constexpr const char* Resource = "GdprOptOutPopup";
    static constexpr const char* AccessDataPopup = "GdprAccessDataPopup";
    static constexpr const char* DeleteDataPopup = "GdprDeleteDataPopup";

    engine::WeakRef<UiButton> AccessDataButton;
    engine::WeakRef<UiButton> DeleteDataButton;
    engine::WeakRef<UiLabel> AppPrivacyPolicyPart1;
    engine::WeakRef<UiLabel> AppPrivacyPolicyPart2;
    engine::WeakRef<UiButton> SaveButton;

    // The switches from the refusal handed back by the confirmation screen, else from the saved
    // decisions: on when OptIn, or for a CCPA player when not OptOut.
    void Link(Contexts& contexts, GameEntity& entity) override;
    // The privacy-policy texts once the popup is in.
    void Show(OnComplete onComplete = {}) override;
    void Save();

    void AddListeners() override;
    void RemoveListeners() override;

  private:
    void OnAccessDataButton(UiButtonBase& button);
    void OnDeleteDataButton(UiButtonBase& button);
    void OnSaveButton(UiButtonBase& button);

    Contexts* _contexts = nullptr;
};

}  // namespace tessera

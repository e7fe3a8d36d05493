#pragma once

#include <optional>

#include "platform/engine/WeakRef.h"
#include "services/consent/popups/GdprChoice.h"
#include "ui/buttons/UiButton.h"
#include "ui/presentation/IModalDelegate.h"
#include "ui/presentation/ModalUiViews.h"

namespace tessera {

// Asks the player to confirm a refusal of the opt-out popup. Confirm applies and saves it, then
// reports the opt-out (so that a refused analytics consent holds back the report itself) and lets
// the game go on; go-back returns to the popup with the refusal still unsaved.
class GdprOptOutConfirmationScreenView final : public ModalUiScreen, public IModalDelegate {
  public:
    static constexpr const char* Resource = "GdprOptOutConfirmationScreen";

    engine::WeakRef<UiButton> GoBackButton;
    engine::WeakRef<UiButton> ConfirmButton;

    // Takes the refusal that waits for confirmation.
    void Link(Contexts& contexts, GameEntity& entity) override;
    void Confirm();
    void GoBack();

    void AddListeners() override;
    void RemoveListeners() override;

  private:
    void OnGoBackButton(UiButtonBase& button);
    void OnConfirmButton(UiButtonBase& button);

    Contexts* _contexts = nullptr;
    std::optional<GdprChoice> _choice;
};

}  // namespace tessera

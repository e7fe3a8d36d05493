#pragma once

#include "platform/engine/WeakRef.h"
#include "ui/buttons/UiButton.h"
#include "ui/presentation/IModalDelegate.h"
#include "ui/presentation/ModalUiViews.h"

namespace engine {
class Resources;
}

namespace tessera {

// Tells the player that no video can be shown now; OK closes it.
class NoAdsAvailablePopupView final : public ModalUiPopup, public IModalDelegate {
  public:
    engine::WeakRef<UiButton> OkButton;

    // Registers the resource "NoAdsPopup".
    static void Register(engine::Resources& resources);

    void AddListeners() override;
    void RemoveListeners() override;

  private:
    void OnOkButton(UiButtonBase& button);
};

}  // namespace tessera

#pragma once

#include "platform/engine/WeakRef.h"
#include "ui/buttons/UiButton.h"
#include "ui/buttons/UiImageButton.h"
#include "ui/buttons/UiSwitch.h"
#include "ui/presentation/IModalDelegate.h"
#include "ui/presentation/ModalUiViews.h"

namespace tessera {

// What the first-run and the opt-out popups share: the advertising and analytics rows, whose row
// button toggles the switch (animated) and whose details button opens the partner list.
class GdprConsentPopup : public ModalUiPopup, public IModalDelegate {
  public:
    engine::WeakRef<UiButton> AdvertisingButton;
    engine::WeakRef<UiSwitch> AdvertisingSwitch;
    engine::WeakRef<UiImageButton> AdvertisingDetailsButton;
    engine::WeakRef<UiButton> AnalyticsButton;
    engine::WeakRef<UiSwitch> AnalyticsSwitch;
    engine::WeakRef<UiImageButton> AnalyticsDetailsButton;

    void AddListeners() override;
    void RemoveListeners() override;

  protected:
    static bool IsOn(const engine::WeakRef<UiSwitch>& toggle);
    // Without animation and before any listener is attached.
    static void Place(const engine::WeakRef<UiSwitch>& toggle, bool on);
    static void Toggle(const engine::WeakRef<UiSwitch>& toggle);

  private:
    void OnAdvertisingButton(UiButtonBase& button);
    void OnAdvertisingDetailsButton(UiButtonBase& button);
    void OnAnalyticsButton(UiButtonBase& button);
    void OnAnalyticsDetailsButton(UiButtonBase& button);
};

}  // namespace tessera

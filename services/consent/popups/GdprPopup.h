#pragma once

#include "services/consent/popups/GdprConsentPopup.h"
#include "ui/labels/UiLabel.h"

namespace tessera {

// The first-run consent popup: advertising, analytics and age. Start is enabled only with the age
// switch on; it saves the three decisions and either lets the game go on (both consents given) or
// opens the opt-out popup.
class GdprPopup final : public GdprConsentPopup {
  public:
    static constexpr const char* Resource = "GdprPopup";

    engine::WeakRef<UiButton> AgeButton;
    engine::WeakRef<UiSwitch> AgeSwitch;
    engine::WeakRef<UiImageButton> AgeDetailsButton;
    engine::WeakRef<UiLabel> Title;
    engine::WeakRef<UiButton> StartButton;
    engine::WeakRef<UiButton> DetailsButton;

    // The title and the three switches from the saved decisions (NotAffected shows as off).
    void Link(Contexts& contexts, GameEntity& entity) override;
    void Resume(OnComplete onComplete = {}) override;

    // StartButton is enabled exactly when the age switch is on.
    void CheckButtonsEnabled();
    void StartGame();

    void AddListeners() override;
    void RemoveListeners() override;

  private:
    void OnSwitchToggled(UiSwitch& toggle);
    void OnAgeButton(UiButtonBase& button);
    void OnAgeDetailsButton(UiButtonBase& button);
    void OnStartButton(UiButtonBase& button);
    void OnDetailsButton(UiButtonBase& button);

    Contexts* _contexts = nullptr;
};

}  // namespace tessera

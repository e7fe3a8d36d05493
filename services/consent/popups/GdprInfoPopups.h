#pragma once

#include "platform/engine/WeakRef.h"
#include "ui/buttons/UiButton.h"
#include "ui/labels/UiLabel.h"
#include "ui/presentation/IModalDelegate.h"
#include "ui/presentation/ModalUiViews.h"

namespace tessera {

// A show completion that first fills the two privacy-policy labels, then calls onComplete.
ModalEntityView::OnComplete ShowingPrivacyPolicy(engine::WeakRef<UiLabel> part1,
                                                 engine::WeakRef<UiLabel> part2,
                                                 ModalEntityView::OnComplete onComplete);

// The partner lists: their content is their resource's.
class GdprAdvertisingPartnersPopup final : public ModalUiPopup {
  public:
    static constexpr const char* Resource = "GdprAdvertisingPartnersPopup";
};
class GdprAnalyticsPartnersPopup final : public ModalUiPopup {
  public:
    static constexpr const char* Resource = "GdprAnalyticsPartnersPopup";
};

class GdprPrivacyPolicyPopup final : public ModalUiPopup {
  public:
    static constexpr const char* Resource = "GdprPrivacyPolicyPopup";

    engine::WeakRef<UiLabel> AppPrivacyPolicyPart1;
    engine::WeakRef<UiLabel> AppPrivacyPolicyPart2;

    void Show(OnComplete onComplete = {}) override;
};

// What the game does with the player's data; its back button closes it.
class GdprDetailsPoppup final : public ModalUiPopup, public IModalDelegate {
  public:
    static constexpr const char* Resource = "GdprDetailsPopup";

    engine::WeakRef<UiLabel> Title;
    engine::WeakRef<UiButton> BackButton;

    void Link(Contexts& contexts, GameEntity& entity) override;
    void AddListeners() override;
    void RemoveListeners() override;

  private:
    void OnBackButton(UiButtonBase& button);
};

// A data request failed; OK closes it.
class GdprFailPopup final : public ModalUiPopup, public IModalDelegate {
  public:
    static constexpr const char* Resource = "GdprFailPopup";

    engine::WeakRef<UiButton> OkButton;

    // As a game popup, or on the app canvas while there is no game canvas yet (the first run).
    static GameEntity* Open(GameContext& context);

    void AddListeners() override;
    void RemoveListeners() override;

  private:
    void OnOkButton(UiButtonBase& button);
};

}  // namespace tessera

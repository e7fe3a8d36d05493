#pragma once

#include "platform/ecs/EntityLink.h"
#include "platform/engine/WeakRef.h"
#include "platform/tween/Tween.h"
#include "ui/presentation/IModalDelegate.h"
#include "ui/presentation/ModalUiViews.h"

namespace tessera {

class UiButton;
class UiButtonBase;

// The no-connection popup. Retry shows the loading overlay for a second of real time; the popup
// itself stays until the device is online again. The overlay is cleared only by the retry that
// set it, never under an overlay that someone else opened.
class ReachabilityPopupView final : public ModalUiPopup, public IModalDelegate {
  public:
    static constexpr float kRetryDuration = 1.0f;

    engine::WeakRef<UiButton> RetryButton;

    void AddListeners() override;
    void RemoveListeners() override;
    void OnRetry(UiButtonBase& button);

  protected:
    void OnDestroy() override;

  private:
    // Clears the overlay when it is still the one this popup's retry set.
    void EndRetry();

    tween::Tween _retryDelay;
    // The App entity that the retry's flag went on; empty when the overlay was someone else's.
    ecs::EntityHandle _loading;
};

}  // namespace tessera

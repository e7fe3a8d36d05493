/*
 * Locks a button while a rewarded video is shown and passes on the result.
 */
#include "game/upgrades/RewardedVideoButton.h"

#include <utility>

#include "platform/engine/WeakRef.h"
#include "services/ads/AdService.h"
#include "ui/buttons/UiButtonBase.h"

namespace tessera {

void ShowRewardedVideoFor(UiButtonBase& button, const std::string& trigger,
                          std::function<void(bool)> onShown) {
    button.IsInteractable = false;
    // Holds the button weakly, because it can be destroyed while the video runs.
    const auto reenable = [button = engine::WeakRef(button)] {
        if (UiButtonBase* target = button.get()) {
            target->IsInteractable = true;
        }
    };
    AdService::Instance->ShowRewardedVideo(
        trigger,
        [reenable, onShown = std::move(onShown)](bool rewarded) {
            // The result is handled before the button is unlocked, so a new press can't come in
            // ahead of it.
            onShown(rewarded);
            reenable();
        },
        reenable);
}

}  // namespace tessera

/*
 * Starts adverts from a button and keeps the button locked until the show has ended. Each call
 * disables the button and passes AdService callbacks that first unlock it and then run the
 * caller's own.
 */
#include "services/ads/AdServiceUiButtonExtension.h"

#include <utility>

#include "platform/engine/WeakRef.h"
#include "ui/buttons/UiButtonBase.h"

namespace tessera {
namespace {

// Makes the button interactable again, if it is still there, then calls `then` when given.
AdService::CompleteCallback Reenabling(UiButtonBase& button, AdService::CompleteCallback then) {
    // A weak reference, because the button may be destroyed while the advert runs; the caller's
    // callback still runs then.
    return [button = engine::WeakRef(button), then = std::move(then)] {
        if (UiButtonBase* target = button.get()) {
            target->IsInteractable = true;
        }
        if (then) {
            then();
        }
    };
}

}  // namespace

void AdServiceUiButtonExtension::ShowInterstitial(UiButtonBase& button, const std::string& trigger,
                                                  AdService::CompleteCallback onComplete) {
    // Disabled before the request, because AdService may complete it at once, and disabling
    // afterwards would leave the button locked.
    button.IsInteractable = false;
    AdService::Instance->ShowInterstitial(trigger, Reenabling(button, std::move(onComplete)));
}

void AdServiceUiButtonExtension::ShowRewardedVideo(UiButtonBase& button, const std::string& trigger,
                                                   AdService::CompleteCallback onReward,
                                                   AdService::CompleteCallback onRewardedVideoFailed) {
    button.IsInteractable = false;
    // AdService calls just one of the two callbacks, so both have to unlock the button.
    AdService::Instance->ShowRewardedVideo(
        trigger,
        [reenable = Reenabling(button, {}), onReward = std::move(onReward)](bool rewarded) {
            reenable();
            if (rewarded && onReward) {
                onReward();
            }
        },
        Reenabling(button, std::move(onRewardedVideoFailed)));
}

}  // namespace tessera

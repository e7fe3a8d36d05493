/*
 * Drives an upgrade button that is paid with coins or with a rewarded video. Two flags set from
 * outside, affordable and rewarded enabled, decide both its look and what a click does. A click
 * ends in a RequestUpgrade flag on the upgrade's entity, directly or once the video has been
 * shown. Setup must run before the first click, since it supplies the contexts and the upgrade.
 */
#include "game/upgrades/UpgradeButton.h"

#include <utility>

#include "ecs/ContextsExtensions.h"
#include "game/upgrades/RewardedVideoButton.h"
#include "game/upgrades/UpgradeNames.h"
#include "platform/engine/SceneObject.h"
#include "ui/animations/UiAnimation.h"
#include "ui/buttons/UiButtonBase.h"
#include "ui/elements/UiImage.h"

namespace tessera {
namespace {

// Sets RequestUpgrade, with Rewarded as given, on the entity of the upgrade.
void RequestUpgrade(Contexts& contexts, Upgrade upgrade, bool rewarded) {
    if (GameEntity* entity = ContextsExtensions::GetEntityWithUpgrade(contexts.game(), upgrade)) {
        entity->isRequestUpgrade(true);
        entity->isRewarded(rewarded);
    }
}

}  // namespace

void UpgradeButton::Setup(Upgrade upgrade) {
    _upgradeType = upgrade;
    _contexts = &Contexts::sharedInstance();
}

void UpgradeButton::AddListeners() {
    _fields.Button->AddClickListener(UiButtonBaseDelegate::Of<&UpgradeButton::OnClick>(*this));
}

// Clears every click listener on the button, not just the one added here.
void UpgradeButton::RemoveListeners() { _fields.Button->RemoveAllClickListeners(); }

void UpgradeButton::OnClick(UiButtonBase& button) {
    // Coins come first: an affordable upgrade never shows a video, even with rewarded enabled.
    if (_isAffordable) {
        RequestUpgrade(*_contexts, _upgradeType, false);
        return;
    }
    // A video closed before its reward is a paid request: it buys only if the coins suffice by then.
    ShowRewardedVideoFor(button, RewardedTrigger(_upgradeType),
                         [contexts = _contexts, upgrade = _upgradeType](bool rewarded) {
                             RequestUpgrade(*contexts, upgrade, rewarded);
                         });
}

void UpgradeButton::IsAffordable(bool value) {
    _isAffordable = value;
    UpdateVisual();
}

void UpgradeButton::IsRewardedEnabled(bool value) {
    _isRewardedEnabled = value;
    UpdateVisual();
}

void UpgradeButton::UpdateVisual() {
    // The video look needs both conditions. When neither payment is possible, the coin look stays,
    // but in the second colour and not interactable.
    const bool rewardedLook = !_isAffordable && _isRewardedEnabled;
    _fields.CoinTransform->SetActive(!rewardedLook);
    _fields.RewardedTransform->SetActive(rewardedLook);
    // ButtonColors needs at least two entries: 0 for affordable, 1 for not affordable, whether or
    // not a video is on offer.
    _fields.Background->SetColor(_fields.ButtonColors[_isAffordable ? 0 : 1]);
    UiAnimationExtensions::Toggle(_fields.Animations, _isAffordable);
    _fields.Button->IsInteractable = _isAffordable || _isRewardedEnabled;
}

}  // namespace tessera

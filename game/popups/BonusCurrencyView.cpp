/*
 * Builds the reward block of a level popup and pays its coins one way or the other. OnEnable opens
 * a reward, PlayBonusAnimation reveals the video offer, and Settle closes the reward. _open and
 * _claimed together guard the payment: a granted bonus makes Settle skip the plain reward, and a
 * settled reward turns a late bonus away.
 */
#include "game/popups/BonusCurrencyView.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>

#include "app/services/localization/CurrentLocalization.h"
#include "app/services/tweens/AppTweens.h"
#include "ecs/Contexts.h"
#include "game/currency/GameContextCurrencyExtensions.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Logging.h"
#include "platform/tween/Shortcuts.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "services/ads/AdService.h"
#include "ui/buttons/UiButton.h"
#include "ui/elements/UiObjects.h"
#include "ui/labels/UiLabel.h"

namespace tessera {

namespace {

constexpr math::Vector3 kPunch{0.1f, 0.1f, 0.0f};

const logging::Logger& Log() { return logging::GetLogger("tessera.LevelReward"); }

void SetLabel(const engine::WeakRef<UiLabel>& label, std::string text) {
    if (UiLabel* live = label.get()) {
        live->SetText(std::move(text));
    }
}

// The half of a failed level's reward, rounded halves to even.
std::int32_t FailedShare(std::int32_t currency) {
    // Under the default rounding mode ties go to the even number: 5 coins give 2.5 and so 2, while
    // 7 give 3.5 and so 4.
    return static_cast<std::int32_t>(
        std::nearbyint(static_cast<float>(currency) * BonusCurrencyView::kFailedShare));
}

std::int32_t Multiplied(std::int32_t currency, std::int32_t multiplier) {
    // The product is formed in 64 bits and then clamped, so 500,000,000 times 5 becomes
    // 2,147,483,647 instead of overflowing.
    const std::int64_t product = static_cast<std::int64_t>(currency) * multiplier;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        product, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// The canvas group gives the block a single alpha, which is what the fades in this class drive.
engine::SceneObject& Block(engine::SceneObject& parent, std::string name, const UiRect& rect) {
    engine::SceneObject& block = UiObjects::Create(parent, std::move(name), rect);
    block.AddComponent<ui::CanvasGroup>();
    return block;
}

}  // namespace

BonusCurrencyView& BonusCurrencyView::Create(engine::SceneObject& parent, math::Vector2 position) {
    engine::SceneObject& root = Block(parent, "CurrencyReward", UiRect::Centered(position, {260.0f, 70.0f}));
    auto& view = root.AddComponent<BonusCurrencyView>();
    Layout layout;
    layout.bonusCurrency = engine::WeakRef(UiLabel::Create(
        root, "BonusCurrency", UiRect::Centered({0.0f, 18.0f}, {200.0f, 28.0f}), UiLabelStyle::PopupTitle));
    // Sits at the same height as the bonus sub-block below: the claimed text appears where the
    // button was once GrantBonus hides it.
    engine::SceneObject& moneyView =
        Block(root, "MoneyView", UiRect::Centered({0.0f, -18.0f}, {240.0f, 30.0f}));
    UiLabel::Create(moneyView, "BonusClaimed", UiRect::Stretch(), UiLabelStyle::PopupCopy,
                    "Currency.LevelComplete.BonusClaimed");
    layout.moneyViewCanvasGroup = engine::WeakRef(*moneyView.GetComponent<ui::CanvasGroup>());
    engine::SceneObject& bonus =
        Block(root, "BonusCurrencyParent", UiRect::Centered({0.0f, -18.0f}, {200.0f, 30.0f}));
    layout.bonusCurrencyParent = engine::WeakRef(*bonus.GetComponent<ui::CanvasGroup>());
    UiButton& button = UiButton::Create(bonus, "BonusButton", UiRect::Stretch(), UiButtonStyle::Reward);
    layout.bonusButton = engine::WeakRef(button);
    layout.multiplierLabel = engine::WeakRef(UiLabel::Create(button.sceneObject(), "Multiplier",
                                                             UiRect::Centered({-60.0f, 0.0f}, {70.0f, 26.0f}),
                                                             UiLabelStyle::AccentButtonText));
    layout.bonusCurrencyWithRewarded = engine::WeakRef(
        UiLabel::Create(button.sceneObject(), "BonusCurrencyWithRewarded",
                        UiRect::Centered({35.0f, 0.0f}, {120.0f, 26.0f}), UiLabelStyle::AccentButtonText));
    view.Use(std::move(layout));
    return view;
}

void BonusCurrencyView::Awake() {
    // The button is found through the layout, so Use has to come before this runs; without a
    // button no listener is added.
    if (UiButton* button = _layout.bonusButton.get()) {
        button->AddClickListener(UiButtonBaseDelegate::Of<&BonusCurrencyView::OnBonus>(*this));
    }
}

void BonusCurrencyView::OnEnable() {
    // Enabling also happens when a covered popup is uncovered. The reward is then still open, and
    // opening it anew would lose a claim already made.
    if (!_open) {
        Open();
    }
}

// Stops the running fade and punch from outliving the objects they animate.
void BonusCurrencyView::OnDestroy() { _bonusAnimation.Kill(); }

void BonusCurrencyView::Open() {
    _open = true;
    _claimed = false;
    if (ui::CanvasGroup* moneyView = _layout.moneyViewCanvasGroup.get()) {
        moneyView->setAlpha(0.0f);
    }
    _showBonusParent = true;
    // GrantBonus switches the button off after a claim, so a new opening has to switch it back on.
    if (UiButton* button = _layout.bonusButton.get()) {
        button->sceneObject().SetActive(true);
    }
    GameContext& game = Contexts::sharedInstance().game();
    _currency = game.hasCurrencyForLevel() ? game.currencyForLevel().Value : 0;
    // The halving comes before any label is filled, so the texts and the later payment all use the
    // reduced amount.
    if (game.isLevelFailed()) {
        _currency = FailedShare(_currency);
        _showBonusParent = false;
    }
    SetLabel(_layout.bonusCurrency, "+" + std::to_string(_currency));
    _multiplier = kMultiplier;
    if (const std::shared_ptr<Localization> localization =
            CurrentLocalization(Contexts::sharedInstance().app())) {
        SetLabel(_layout.multiplierLabel, localization->CurrencyMultiplier(std::to_string(_multiplier)));
    }
    SetLabel(_layout.bonusCurrencyWithRewarded, std::to_string(Multiplied(_currency, _multiplier)));
    // Stays hidden until PlayBonusAnimation, which leaves it hidden after a failed level.
    if (ui::CanvasGroup* bonus = _layout.bonusCurrencyParent.get()) {
        bonus->sceneObject().SetActive(false);
    }
}

void BonusCurrencyView::PlayBonusAnimation() {
    ui::CanvasGroup* bonus = _layout.bonusCurrencyParent.get();
    if (!_showBonusParent || bonus == nullptr) {
        return;
    }
    bonus->sceneObject().SetActive(true);
    bonus->setAlpha(0.0f);
    // An intro still running from an earlier call would compete with the new one for the same
    // alpha and scale.
    _bonusAnimation.Kill();
    tween::Tweens& tweens = AppTweens::Instance();
    // Both tweens start together; the fade ends after 0.2 and the punch after 0.5, which is the
    // length of the whole sequence.
    _bonusAnimation =
        tweens.NewSequence()
            .Join(tween::Fade(tweens, *bonus, 1.0f, kBonusFadeDuration))
            .Join(tween::PunchScale(tweens, bonus->transform(), kPunch, kPunchDuration, kPunchVibrato, 1.0f));
}

void BonusCurrencyView::Settle() {
    if (!_open) {
        return;
    }
    // Cleared before the claim is checked, so a second call pays nothing and the next OnEnable
    // starts a new reward in either case.
    _open = false;
    if (_claimed) {
        return;
    }
    CollectCurrency(Contexts::sharedInstance().game(), _currency);
    Log().Info("Paid the level's reward of {} coins", _currency);
}

void BonusCurrencyView::OnBonus(UiButtonBase& button) {
    // Blocks further clicks while a video is requested; both callbacks below turn the button on
    // again.
    button.IsInteractable = false;
    Log().Info("Asked for the bonus of {} coins", Multiplied(_currency, _multiplier));
    engine::WeakRef<UiButtonBase> pressed(button);
    // The callbacks may run after the popup is gone. The lifetime token is tested before `this` is
    // used, and the button is reached only through a weak reference.
    AdService::Instance->ShowRewardedVideo(
        "bonus_currency_level_complete",
        [this, alive = lifetime(), pressed](bool rewarded) {
            if (rewarded && !alive.expired()) {
                GrantBonus();
            }
            if (UiButtonBase* live = pressed.get()) {
                live->IsInteractable = true;
            }
        },
        [pressed] {
            if (UiButtonBase* live = pressed.get()) {
                live->IsInteractable = true;
            }
        });
}

void BonusCurrencyView::GrantBonus() {
    UiButton* button = _layout.bonusButton.get();
    // The popup may have closed while the video played. Settle has then paid the plain reward, and
    // paying the bonus too would count the level twice.
    if (!_open || _claimed || button == nullptr) {
        return;
    }
    if (ui::CanvasGroup* moneyView = _layout.moneyViewCanvasGroup.get()) {
        tween::Fade(AppTweens::Instance(), *moneyView, 1.0f, kMoneyViewFadeDuration);
    }
    const std::int32_t bonus = Multiplied(_currency, _multiplier);
    // The bonus replaces the plain reward instead of adding to it: for 40 coins it pays 200, and
    // Settle then adds nothing because _claimed is set.
    CollectCurrencyAt(Contexts::sharedInstance().game(),
                      button->sceneObject().GetComponent<ui::RectTransform>()->screenPosition(), bonus);
    button->sceneObject().SetActive(false);
    _claimed = true;
    Log().Info("Bonus claimed: {} coins", bonus);
}

}  // namespace tessera

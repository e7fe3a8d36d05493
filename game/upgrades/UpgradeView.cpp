/*
 * Fills the upgrade panel and keeps it current. Link subscribes to the game events, then passes
 * the present state through the same handlers, so the first display and later updates share one
 * path. After that it starts the animations and decides on the rewarded path and the tutorial.
 * OnDestroyed undoes this in two steps: input and the pulse stop at once, while Cleanup waits for
 * the fade. As the view can be pooled, Link resets whatever an earlier use left behind.
 */
#include "game/upgrades/UpgradeView.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/services/localization/Localization.h"
#include "ecs/ContextsExtensions.h"
#include "game/upgrades/TutorialArrowView.h"
#include "game/upgrades/UpgradeButton.h"
#include "game/upgrades/UpgradeNames.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Shortcuts.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "ui/elements/UiImage.h"
#include "ui/elements/UiTweens.h"
#include "ui/labels/UiLabel.h"

namespace tessera {
namespace {

constexpr std::int32_t kTutorialLevel = 1;
// The comparison is strict, so index 3 is the first with the rewarded path.
constexpr std::int32_t kRewardedAboveLevel = 2;

}  // namespace

// The resting place is stored before Link ever moves the box. Measured in Link, it could be a
// point halfway through an earlier slide.
void UpgradeView::Awake() { _bottomBoxAnchoredPos = _fields.BottomBox->anchoredPosition(); }

void UpgradeView::Link(Contexts& contexts, GameEntity& entity) {
    EntityView::Link(contexts, entity);
    AddListeners();
    // The fade in OnDestroyed leaves a pooled view at alpha 0.
    _fields.CanvasGroup->setAlpha(1.0f);
    transform().SetSiblingIndex(0);

    entity.AddAnyHandDamageLevelListener(this);
    entity.AddAnyHandSpeedLevelListener(this);
    entity.AddAnyAffordableListener(this);
    entity.AddAnyAffordableRemovedListener(this);
    entity.AddAnyUpgradeCostListener(this);
    entity.AddAnyCurrencyListener(this);

    // Left for damage and right for speed is also the pairing in ButtonOf; the two must agree, or
    // prices and titles land on the wrong button.
    _fields.UpgradeButtonLeft->Setup(Upgrade::HandDamage);
    _fields.UpgradeButtonRight->Setup(Upgrade::HandSpeed);

    GameContext& game = contexts.game();
    std::vector<GameEntity*> upgrades;
    for (GameEntity* upgrade : game.GetGroup(GameMatcher::Upgrade()).GetEntities(upgrades)) {
        if (upgrade->isAffordable()) {
            OnAnyAffordable(upgrade);
        } else {
            // The negative case is passed on as well, so that a reused panel drops the affordable
            // look of its last use.
            OnAnyAffordableRemoved(upgrade);
        }
        // An upgrade has no price until its level has been set, so the label may have nothing to
        // show yet.
        if (upgrade->hasUpgradeCost()) {
            OnAnyUpgradeCost(upgrade, upgrade->upgradeCost().Value);
        }
    }
    if (game.hasCurrency()) {
        OnAnyCurrency(game.currencyEntity(), game.currency().Value);
    }
    // This handler also hides the tutorial, which is why ShowTutorial is decided only at the end
    // of Link.
    if (game.hasHandDamageLevel()) {
        OnAnyHandDamageLevel(game.handDamageLevelEntity(), game.handDamageLevel().Value);
    }
    if (game.hasHandSpeedLevel()) {
        OnAnyHandSpeedLevel(game.handSpeedLevelEntity(), game.handSpeedLevel().Value);
    }

    tween::Tweens& tweens = UiTweens::Instance();
    engine::Transform& tapToStart = _fields.TapToStartLabel->transform();
    _fields.TapToStartLabel->sceneObject().SetActive(game.hasStage() && game.stage().Value == 0);
    // The pulse loops without end, so an old one must be killed before another takes over the same
    // transform. The scale is reset first to make it swing between 0.95 and 1.
    _tapToStartSequence.Kill();
    tapToStart.setLocalScale(TapToStartFrom);
    _tapToStartSequence = tween::ScaleLocal(tweens, tapToStart, math::Vector3::one(), TapToStartSeconds)
                              .SetEase(tween::Ease::InOutSine)
                              .SetLoops(-1, tween::LoopType::Yoyo);

    ui::RectTransform& bottomBox = *_fields.BottomBox;
    _bottomBoxSlide.Kill();
    // Starts the box one own height below its resting place: at a height of 260 and a resting y of
    // 40, it begins at -220. After the delay of 0.5 s and a slide of 0.5 s it is in place.
    bottomBox.setAnchoredPosition(_bottomBoxAnchoredPos - math::Vector2{0.0f, bottomBox.rect().height});
    _bottomBoxSlide = tween::MoveAnchored(tweens, bottomBox, _bottomBoxAnchoredPos, BottomBoxSeconds)
                          .SetDelay(BottomBoxDelaySeconds)
                          .SetEase(tween::Ease::OutBack);

    // Without a current level the index is 0, which gives neither the tutorial nor the rewarded
    // path.
    const std::int32_t contentIndex = game.hasCurrentLevel() ? game.currentLevel().Value : 0;
    _fields.UpgradeButtonLeft->IsRewardedEnabled(contentIndex > kRewardedAboveLevel);
    _fields.UpgradeButtonRight->IsRewardedEnabled(contentIndex > kRewardedAboveLevel);
    // Only while the damage upgrade can be bought: the blocking background leaves no other way on.
    ShowTutorial(contentIndex == kTutorialLevel && _fields.UpgradeButtonLeft->IsAffordable());
}

void UpgradeView::OnDestroyed(GameEntity* entity) {
    if (entity != LinkedEntity()) {
        return;
    }
    // Copied now because the callback runs only after the fade, when the entity may no longer
    // carry the flag.
    const bool isPooled = entity->isPooled();
    tween::Fade(UiTweens::Instance(), *_fields.CanvasGroup, 0.0f, FadeOutSeconds)
        .OnComplete([this, isPooled] { Cleanup(isPooled); })
        .SetTarget(this, lifetime());
    RemoveListeners();
    _tapToStartSequence.Kill();
}

void UpgradeView::AddListeners() {
    _fields.UpgradeButtonLeft->AddListeners();
    _fields.UpgradeButtonRight->AddListeners();
}

void UpgradeView::RemoveListeners() {
    _fields.UpgradeButtonLeft->RemoveListeners();
    _fields.UpgradeButtonRight->RemoveListeners();
}

void UpgradeView::ShowTutorial(bool show) {
    _fields.TutorialArrow->SetActive(show);
    _fields.GameBlockingBackground->sceneObject().SetActive(show);
}

void UpgradeView::SetButtons(Upgrade upgrade, bool isAffordable) {
    ButtonOf(upgrade).IsAffordable(isAffordable);
}

void UpgradeView::OnAnyHandDamageLevel(GameEntity* /*entity*/, std::int32_t value) {
    // A change of the damage level means that the upgrade the tutorial asks for has been bought.
    ShowTutorial(false);
    ShowTitle(Upgrade::HandDamage, value);
}

void UpgradeView::OnAnyHandSpeedLevel(GameEntity* /*entity*/, std::int32_t value) {
    ShowTitle(Upgrade::HandSpeed, value);
}

void UpgradeView::OnAnyAffordable(GameEntity* entity) { SetButtons(entity->upgrade().Value, true); }

void UpgradeView::OnAnyAffordableRemoved(GameEntity* entity) {
    const Upgrade upgrade = entity->upgrade().Value;
    SetButtons(upgrade, false);
    // The tutorial depends on the damage button alone, so an unaffordable speed upgrade leaves it
    // as it is.
    if (upgrade == Upgrade::HandDamage) {
        ShowTutorial(false);
    }
}

void UpgradeView::OnAnyUpgradeCost(GameEntity* entity, std::int32_t value) {
    ButtonOf(entity->upgrade().Value).CostLabel().SetText(std::to_string(value));
}

void UpgradeView::OnAnyCurrency(GameEntity* /*entity*/, std::int32_t value) {
    _fields.CurrencyLabel->SetText(std::to_string(value));
}

UpgradeButton& UpgradeView::ButtonOf(Upgrade upgrade) const {
    switch (upgrade) {
        case Upgrade::HandDamage:
            return *_fields.UpgradeButtonLeft;
        case Upgrade::HandSpeed:
            return *_fields.UpgradeButtonRight;
    }
    throw std::out_of_range("UpgradeView: unknown upgrade " + std::to_string(static_cast<int>(upgrade)));
}

void UpgradeView::ShowTitle(Upgrade upgrade, std::int32_t level) {
    AppContext& app = _contexts->app();
    // The lock keeps the localization alive until the title is set. When there is none, the title
    // keeps its old text.
    const std::shared_ptr<Localization> localization =
        app.hasLocalization() ? app.localization().value.lock() : nullptr;
    if (localization == nullptr) {
        return;
    }
    const std::string name =
        upgrade == Upgrade::HandDamage ? localization->UpgradeDamage() : localization->UpgradeSpeed();
    ButtonOf(upgrade).TitleLabel().SetText(localization->UpgradeTile(name, std::to_string(level)));
}

}  // namespace tessera

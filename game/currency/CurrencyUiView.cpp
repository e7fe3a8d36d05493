/*
 * Shows the coin balance and offers its icon as the landing point for flying coins. A listener
 * entity created in Awake carries both roles: it receives balance changes and, while the view is
 * enabled, holds the target that FlyingCurrencyView looks up. A change during a flight goes
 * through CountUp, whose tween feeds CountStep and ends in Show; other changes go straight to
 * Show. The count, punch and fade tweens are kept as members so that a newer one can replace or
 * restart the one running.
 */
#include "game/currency/CurrencyUiView.h"

#include <cmath>
#include <string>

#include "app/config/IViewConfig.h"
#include "app/services/tweens/AppTweens.h"
#include "game/power/StrikeDamage.h"
#include "platform/engine/SceneObject.h"
#include "platform/tween/Shortcuts.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "ui/labels/UiLabel.h"

namespace tessera {
namespace {

constexpr float kPunchScale = 1.1f;
constexpr float kPunchUpSeconds = 0.2f;
constexpr float kPunchDownSeconds = 0.1f;

// Truncated toward zero, saturating at the range of int32 (NaN gives 0).
std::int32_t Truncated(float value) { return RoundHalfEven(std::trunc(value)); }

}  // namespace

// The icon is also held weakly, since it can be destroyed while this view or a flight still asks
// for its position.
CurrencyUiView::CurrencyUiView(Fields fields) : _fields(fields), _icon(fields.Icon) {}

void CurrencyUiView::Awake() {
    _contexts = &Contexts::sharedInstance();
    GameContext& game = _contexts->game();
    _flyingParticles = &game.GetGroup(GameMatcher::StartFlyingParticles());
    GameEntity* listener = game.CreateEntity();
    listener->AddAnyCurrencyListener(this);
    _listener = ecs::EntityHandle(listener);
    // The listener hears of later changes only, so a balance loaded earlier has to be shown here.
    if (game.hasCurrency()) {
        Show(game.currency().Value);
    }
    if (_fields.CanvasGroup != nullptr) {
        // Matches the initial _visible of false; otherwise the first call of Visible(true) would
        // fade in a counter already in view.
        _fields.CanvasGroup->setAlpha(0.0f);
    }
}

void CurrencyUiView::OnEnable() {
    if (auto* listener = static_cast<GameEntity*>(_listener.get())) {
        // Passes a function, not a position, so a flight asks where the icon is when it starts.
        // The function captures this view, which is why OnDisable takes the target away.
        listener->ReplaceTargetFlyingParticles(FlyingParticleType::Currency,
                                               [this] { return IconScreenPosition(); });
    }
}

void CurrencyUiView::OnDisable() {
    auto* listener = static_cast<GameEntity*>(_listener.get());
    if (listener != nullptr && listener->hasTargetFlyingParticles()) {
        listener->RemoveTargetFlyingParticles();
    }
}

void CurrencyUiView::OnDestroy() {
    // The tweens' callbacks use this view, so they are stopped before it goes.
    _countTween.Kill();
    _punchSequence.Kill();
    _fadeTween.Kill();
    if (ecs::Entity* listener = _listener.get()) {
        listener->Destroy();
    }
}

math::Vector2 CurrencyUiView::IconScreenPosition() {
    if (ui::RectTransform* icon = _icon.get()) {
        _iconPosition = icon->screenPosition();
    }
    return _iconPosition;
}

void CurrencyUiView::Visible(bool visible) {
    if (visible == _visible) {
        return;
    }
    // Recorded before the group is checked, so Visible() reports the requested state even for a
    // counter that cannot fade.
    _visible = visible;
    if (_fields.CanvasGroup == nullptr) {
        return;
    }
    // A fade still waiting or running would compete with the new one for the same alpha.
    _fadeTween.Kill();
    const IViewConfig& config = *_contexts->config().view();
    // Fading in is timed to the coins' arrival: with a duration of 1.5 s and a coin delay of 0.2 s
    // it waits 1.5 - 0.4 - 0.3 = 0.8 s and is complete at 1.1 s. Fading out waits a fixed 0.5 s.
    const float delay = visible
                            ? config.FlyingMoneyDuration() - 2.0f * config.FlyingMoneyDelay() - FadeSeconds
                            : HideDelaySeconds;
    _fadeTween = tween::Fade(AppTweens::Instance(), *_fields.CanvasGroup, visible ? 1.0f : 0.0f, FadeSeconds)
                     .SetDelay(delay);
}

void CurrencyUiView::OnAnyCurrency(GameEntity* /*entity*/, std::int32_t value) {
    if (sceneObject().activeInHierarchy() && _displayedValue && _flyingParticles->count() > 0) {
        CountUp(value);
        return;
    }
    // A count-up left running would carry the label back to the balance it was counting to.
    if (_countTween.IsActive()) {
        _countTween.Kill();
        // The completion callback that would have faded the counter out does not run for a killed
        // count.
        Visible(false);
    }
    Show(value);
}

void CurrencyUiView::CountUp(std::int32_t balance) {
    _countTween.Kill();
    const IViewConfig& config = *_contexts->config().view();
    // Starts from the number on the label, not from the former balance: if a count from 100 to 150
    // has reached 120 when 170 arrives, the new one runs from 120 to 170.
    const std::int32_t from = *_displayedValue;
    float duration = config.FlyingMoneyDuration();
    // A rise of 1 appears only at the end of the count, because CountStep truncates, and the first
    // coin of a flight has no start delay. The shorter time brings the change closer to its
    // landing. The difference is taken in 64 bits to avoid overflow.
    if (static_cast<std::int64_t>(balance) - from == 1) {
        duration -= 2.0f * config.FlyingMoneyDelay();
    }
    Visible(true);
    const auto start = static_cast<float>(from);
    _countTween = AppTweens::Instance()
                      .To([start] { return start; }, [this](float value) { CountStep(value); },
                          static_cast<float>(balance), duration)
                      .OnComplete([this, balance] {
                          Show(balance);  // exact, also where a float cannot hold the balance
                          Visible(false);
                      })
                      .SetTarget(this, lifetime());
}

void CurrencyUiView::CountStep(float value) {
    const std::int32_t shown = Truncated(value);
    // Successive values such as 100.4 and 100.9 both show 100, so the text is set and the icon
    // punched only when the whole number changes.
    if (shown == _displayedValue) {
        return;
    }
    if (shown > _displayedValue) {
        Punch();
    }
    Show(shown);
}

void CurrencyUiView::Punch() {
    ui::RectTransform* icon = _icon.get();
    if (icon == nullptr) {
        return;
    }
    tween::Tweens& tweens = AppTweens::Instance();
    // Steps can follow faster than the 0.3 s a punch takes. Restarting the running one keeps two
    // sequences from scaling the same icon.
    if (_punchSequence.IsActive()) {
        tweens.Restart(_punchSequence);
        return;
    }
    engine::Transform& transform = icon->transform();
    _punchSequence = tweens.NewSequence();
    _punchSequence.Append(tween::ScaleLocal(tweens, transform, kPunchScale, kPunchUpSeconds))
        .Append(tween::ScaleLocal(tweens, transform, 1.0f, kPunchDownSeconds))
        .SetTarget(this, lifetime());
}

void CurrencyUiView::Show(std::int32_t value) {
    _displayedValue = value;
    if (_fields.MoneyText != nullptr) {
        _fields.MoneyText->SetText(std::to_string(value));
    }
}

}  // namespace tessera

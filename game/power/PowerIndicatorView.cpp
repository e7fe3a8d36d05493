/*
 * Turns a touch into a delayed strike and moves the indicator between two heights above the stack.
 * A touch locks input, stops the bar and schedules the strike; the next change of Stage refreshes
 * the damage, brings the bar back and unlocks input after a delay. All timing runs on the manager
 * of Tweening, so Tweening::Init has to come before the first touch or Stage event.
 */
#include "game/power/PowerIndicatorView.h"

#include "game/tweening/Tweening.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Shortcuts.h"

namespace tessera {

void PowerIndicatorView::Link(Contexts& contexts, GameEntity& entity) {
    EntityView::Link(contexts, entity);
    entity.AddAnyFingerDownListener(this);
    entity.AddAnyStageListener(this);
    entity.AddAnyDamageListener(this);
    // The first Damage event after linking only clears this flag, whichever entity it comes from,
    // so a starting value does not play as an upgrade.
    _isSkip = true;
    transform().setPosition({0.0f, _restHeight, 0.0f});
    PowerBar.SetHandDmg(HandDamage());
}

void PowerIndicatorView::OnAnyFingerDown(GameEntity* /*entity*/) {
    if (_isInputBlocked) {
        return;
    }
    _isInputBlocked = true;
    // The strength is read now and copied into the callback, so nothing the bar does during the
    // wait can change the strike.
    const float strength = PowerBar.Stop();
    _pendingStrike = Tweening::Tweens()
                         .DelayedCall(
                             StrikeDelaySeconds, [this, strength] { Strike(strength); }, true)
                         .SetTarget(this, lifetime());
    SetPosition(false);
}

void PowerIndicatorView::OnAnyStage(GameEntity* /*entity*/, std::int32_t /*value*/) {
    Tweening::Tweens()
        .DelayedCall(
            UnblockDelaySeconds, [this] { _isInputBlocked = false; }, true)
        .SetTarget(this, lifetime());
    PowerBar.SetHandDmg(HandDamage());
    SetPosition(true);
}

void PowerIndicatorView::OnAnyDamage(GameEntity* entity, std::int32_t value) {
    if (entity->isHand() && !_isSkip) {
        PowerBar.Upgrade(value);
    }
    _isSkip = false;
}

void PowerIndicatorView::OnDestroyed(GameEntity* entity) {
    EntityView::OnDestroyed(entity);
    _moveSequence.Kill();
    _pendingStrike.Kill();
}

void PowerIndicatorView::SetPosition(bool isActive) {
    GameContext& game = _contexts->game();
    const float stackTop = game.hasStackHeight() ? game.stackHeight().Value : 0.0f;
    const float y = stackTop + (isActive ? _activeHeight : _restHeight);
    // Ends the earlier move, so that two sequences don't pull at one transform and a needle start
    // still waiting in the old one is dropped.
    _moveSequence.Kill();
    tween::Tweens& tweens = Tweening::Tweens();
    engine::Transform& bar = transform();
    math::Vector3 destination = bar.position();
    destination.y = y;
    _moveSequence = tweens.NewSequence();
    // Going active: 0.3 s wait, needle starts, 0.5 s move, 0.8 s in all, the same as
    // UnblockDelaySeconds. Going to rest: 0.5 s wait, 0.2 s move, 0.7 s in all, the same as
    // StrikeDelaySeconds. With a stack top of 5, the heights are 5.7 and 15.
    _moveSequence.AppendInterval(isActive ? 0.3f : 0.0f)
        .AppendCallback([this, isActive] {
            if (isActive) {
                PowerBar.StartMove();
            }
        })
        .AppendInterval(isActive ? 0.0f : 0.5f)
        .Append(tween::Move(tweens, bar, destination, isActive ? 0.5f : 0.2f)
                    .SetEase(isActive ? tween::Ease::OutBack : tween::Ease::InBack))
        .SetTarget(this, lifetime());
}

void PowerIndicatorView::Strike(float strength) {
    GameContext& game = _contexts->game();
    // Checked here and not at the touch, because the level can end during the delay.
    if (game.isLevelComplete() || game.isLevelFailed()) {
        return;
    }
    game.CreateEntity()->AddSmash(strength);
}

std::int32_t PowerIndicatorView::HandDamage() const {
    GameEntity* hand = _contexts->game().handEntity();
    return hand != nullptr && hand->hasDamage() ? hand->damage().Value : 0;
}

}  // namespace tessera

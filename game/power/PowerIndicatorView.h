#pragma once

#include <cstdint>

#include "app/views/EntityView.h"
#include "ecs/events/game/GameListeners.h"
#include "game/power/PowerBarView.h"
#include "platform/tween/Tween.h"

namespace tessera {

// The power indicator of one level. Each new touch is one strike: the bar stops, and 0.7 s later
// (unscaled) a Smash entity carries the strength read off it. Touches stay blocked until 0.8 s
// after the next change of Stage. While active the bar hovers just above the stack, at rest
// higher up. A strike still waiting when the indicator is retired (its level restarted or the
// next one began) or when the level is complete or failed is dropped.
class PowerIndicatorView final : public EntityView,
                                 public IAnyFingerDownListener,
                                 public IAnyStageListener,
                                 public IAnyDamageListener {
  public:
    static constexpr float StrikeDelaySeconds = 0.7f;
    static constexpr float UnblockDelaySeconds = 0.8f;

    explicit PowerIndicatorView(PowerBarView& powerBar) : PowerBar(powerBar) {}

    // Listens for FingerDown, Stage and Damage on its entity, skips the next Damage event, rests
    // at its rest height and shows the hand's damage.
    void Link(Contexts& contexts, GameEntity& entity) override;
    void OnAnyFingerDown(GameEntity* entity) override;
    void OnAnyStage(GameEntity* entity, std::int32_t value) override;
    void OnAnyDamage(GameEntity* entity, std::int32_t value) override;
    void OnDestroyed(GameEntity* entity) override;

    bool isInputBlocked() const { return _isInputBlocked; }

    PowerBarView& PowerBar;

  private:
    // Moves to the active or the rest height above the stack's top; once active, starts the needle.
    void SetPosition(bool isActive);
    void Strike(float strength);
    // The hand's full-strength damage, 0 while it has none.
    std::int32_t HandDamage() const;

    float _restHeight = 10.0f;
    float _activeHeight = 0.7f;
    tween::Sequence _moveSequence;
    tween::Tween _pendingStrike;
    bool _isInputBlocked = false;
    bool _isSkip = false;
};

}  // namespace tessera

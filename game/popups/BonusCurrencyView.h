#pragma once

#include <cstdint>

#include "platform/engine/Behaviour.h"
#include "platform/engine/WeakRef.h"
#include "platform/math/Vector.h"
#include "platform/tween/Tween.h"

namespace engine {
class SceneObject;
}

namespace ui {
class CanvasGroup;
}

namespace tessera {

class UiButton;
class UiButtonBase;
class UiLabel;

// The reward block of a level popup: the level's coins (half of them after a failure) and, after a
// win, a bonus of five times as many for watching a rewarded video. The reward is settled once per
// opening of its popup: the bonus, when claimed, pays with a coin flight from its button; otherwise
// the plain reward is paid when the popup closes. Covering and uncovering the popup keep the
// block as it was.
class BonusCurrencyView final : public engine::Behaviour {
  public:
    static constexpr std::int32_t kMultiplier = 5;
    static constexpr float kFailedShare = 0.5f;
    static constexpr float kBonusFadeDuration = 0.2f;
    static constexpr float kMoneyViewFadeDuration = 0.3f;
    static constexpr float kPunchDuration = 0.5f;
    static constexpr int kPunchVibrato = 7;

    // The block and its labels, set in the popup's layout.
    struct Layout {
        engine::WeakRef<UiButton> bonusButton;
        engine::WeakRef<UiLabel> bonusCurrency;
        engine::WeakRef<UiLabel> multiplierLabel;
        engine::WeakRef<UiLabel> bonusCurrencyWithRewarded;
        engine::WeakRef<ui::CanvasGroup> moneyViewCanvasGroup;
        engine::WeakRef<ui::CanvasGroup> bonusCurrencyParent;  // the bonus sub-block
    };

    // The block under `parent`, centred `position` away from its centre, with its canvas group.
    static BonusCurrencyView& Create(engine::SceneObject& parent, math::Vector2 position);

    void Use(Layout layout) { _layout = std::move(layout); }
    const Layout& layout() const { return _layout; }

    // The popup's intro: shows the bonus sub-block, unless the level failed.
    void PlayBonusAnimation();
    // The popup closes: pays the reward unless the bonus has paid it. Once per opening.
    void Settle();

    std::int32_t Currency() const { return _currency; }
    bool Claimed() const { return _claimed; }

  protected:
    void Awake() override;
    // A popup that opens starts a new reward; one uncovered keeps its own.
    void OnEnable() override;
    void OnDestroy() override;

  private:
    void Open();
    void OnBonus(UiButtonBase& button);
    void GrantBonus();

    Layout _layout;
    std::int32_t _multiplier = kMultiplier;
    std::int32_t _currency = 0;
    bool _claimed = false;
    bool _showBonusParent = false;
    bool _open = false;  // from the popup's opening until the reward is settled
    tween::Sequence _bonusAnimation;
};

}  // namespace tessera

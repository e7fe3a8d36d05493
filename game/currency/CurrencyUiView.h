#pragma once

#include <cstdint>
#include <optional>

#include "ecs/Contexts.h"
#include "ecs/events/game/GameListeners.h"
#include "platform/ecs/EntityLink.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/WeakRef.h"
#include "platform/math/Vector.h"
#include "platform/tween/Tween.h"

namespace ui {
class CanvasGroup;
class RectTransform;
}  // namespace ui

namespace tessera {

class UiLabel;

// The coin counter and the target of the flying coins. A balance change while coins fly counts
// the label up to the new balance (punching the icon at every step up) and fades the counter in
// and, once the count ends, out again; any other change shows the new balance at once, stopping a
// running count-up.
class CurrencyUiView final : public engine::Behaviour, public IAnyCurrencyListener {
  public:
    static constexpr float FadeSeconds = 0.3f;
    static constexpr float HideDelaySeconds = 0.5f;

    struct Fields {
        UiLabel* MoneyText = nullptr;
        ui::RectTransform* Icon = nullptr;       // where the coins land
        ui::CanvasGroup* CanvasGroup = nullptr;  // optional: without one the counter never fades
    };

    explicit CurrencyUiView(Fields fields);

    void OnAnyCurrency(GameEntity* entity, std::int32_t value) override;

    bool Visible() const { return _visible; }
    // Fades the counter in (after the coins have nearly arrived) or out (after a short pause).
    void Visible(bool visible);
    // Unset until a balance has been shown.
    std::optional<std::int32_t> DisplayedValue() const { return _displayedValue; }
    // The icon's screen position; once the icon is gone, the last one seen.
    math::Vector2 IconScreenPosition();

  protected:
    // Listens for Currency for as long as it lives and shows the balance there is.
    void Awake() override;
    // Targets the flying coins while enabled.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void CountUp(std::int32_t balance);
    void CountStep(float value);
    void Punch();
    void Show(std::int32_t value);

    Fields _fields;
    engine::WeakRef<ui::RectTransform> _icon;
    Contexts* _contexts = nullptr;
    ecs::EntityHandle _listener;
    const ecs::Group<GameEntity>* _flyingParticles = nullptr;
    math::Vector2 _iconPosition;
    std::optional<std::int32_t> _displayedValue;
    tween::Tween _countTween;
    tween::Sequence _punchSequence;
    tween::Tween _fadeTween;
    bool _visible = false;
};

}  // namespace tessera

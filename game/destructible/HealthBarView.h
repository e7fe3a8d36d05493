#pragma once

#include <cstdint>

#include "platform/engine/Behaviour.h"
#include "platform/math/Vector.h"
#include "platform/tween/Tween.h"

namespace engine {
class Transform;
}
namespace ui {
class WorldText;
}

namespace tessera {

// The stack's health bar: a fill scaled to the share of hit points left and the number left. It
// pops up and away; shown empty, it drops off the stack.
class HealthBarView final : public engine::Behaviour {
  public:
    static constexpr float ShowSeconds = 0.4f;
    static constexpr float FillSeconds = 0.3f;

    struct Fields {
        ui::WorldText* HealthText = nullptr;
        engine::Transform* Fill = nullptr;  // scaled in X
        math::Vector3 Size;                 // of its box collider once it falls
    };

    explicit HealthBarView(Fields fields) : _fields(fields) {}

    // Full, showing `hp`.
    void Setup(std::int32_t hp);
    // What the next show presents; nothing changes yet.
    void SetHp(float percent, std::int32_t absolute);
    // Pops up (OutBack) or away (InBack). Shown, it then fills to the share set and counts from the
    // number shown last to the new one. Empty, it ends by dropping under gravity. Asked for what
    // it already is, nothing happens.
    void Show(bool isActive);
    // At the middle of the top intact layer, on the stack's front face.
    void SetHeight(float stackHeight, float stackDepth);

    bool isActive() const { return _isActive; }

  protected:
    void OnDestroy() override;

  private:
    void ShowNumber(float value);
    // Gives the bar a body of its own that falls; one body, however often it empties.
    void FallAway();

    Fields _fields;
    float _percent = 1.0f;
    std::int32_t _absolute = 0;
    std::int32_t _oldAbsolute = 0;
    tween::Sequence _fillSequence;
    bool _isActive = false;
};

}  // namespace tessera

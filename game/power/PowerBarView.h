#pragma once

#include <cstdint>

#include "platform/engine/Behaviour.h"
#include "platform/tween/Tween.h"

namespace engine {
class Transform;
}
namespace particles {
class ParticleSystem;
}
namespace ui {
class WorldText;
}

namespace tessera {

// The power bar: a needle that sweeps from -MaxAngle to MaxAngle and back while the bar is active,
// and the damage number. Stop freezes the needle and reads the strike's strength from it.
class PowerBarView final : public engine::Behaviour {
  public:
    static constexpr float SweepSeconds = 1.0f;  // one way; a full back-and-forth takes twice that

    struct Fields {
        engine::Transform* Indicator = nullptr;  // the needle, turned about its local Z axis
        float MaxAngle = 0.0f;                   // degrees at full deflection
        ui::WorldText* DamageText = nullptr;
        particles::ParticleSystem* FlyParticles = nullptr;
        particles::ParticleSystem* UpgradeParticles = nullptr;
    };

    explicit PowerBarView(Fields fields) : _fields(fields) {}

    // Starts the endless sweep from -MaxAngle.
    void StartMove();
    // Blinks the number, freezes the needle and returns the strength: (1 - |progress|) x 0.5 +
    // 0.5, so 1 in the middle and 0.5 at either end; the number shows the strike's damage.
    float Stop();
    // Shows the hand's full-strength damage.
    void SetHandDmg(std::int32_t dmg);
    // Plays the upgrade effect, counting the number up to `dmg`.
    void Upgrade(std::int32_t dmg);
    // The needle at `progress` (-1 to 1) of its deflection.
    void SetAngle(float progress);

    float progress() const { return _progress; }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void ShowDamage(float value);
    // Kills and completes the running number animation.
    void FinishDamageIncrease();

    Fields _fields;
    tween::Sequence _moveTween;
    float _progress = 0.0f;
    std::int32_t _dmg = 0;
    tween::Sequence _damageIncreaseSequence;
};

}  // namespace tessera

#pragma once

#include <functional>

#include "app/views/EntityView.h"
#include "ecs/events/game/GameListeners.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace engine {
class Collider;
class TrailRenderer;
}  // namespace engine
namespace particles {
class ParticleSystem;
}
namespace physics {
class Rigidbody;
}

namespace tessera {

// The hand of one level. Each Blow or FatalBlow is one strike: the hand rises, swings down onto
// the stack's new top (Hit, 1.65 s after the start) and returns to rest, after which StageComplete
// tells the stages that the strike has ended (3.15 s in all; 2.94 s for a fatal strike, which
// follows through past the top instead of rising again). A strike that replaces a running one
// ends the replaced strike's stage at once, so that every strike is one stage. A retired hand
// reports nothing more.
class HandView final : public EntityView,
                       public IAnyBlowListener,
                       public IAnyFatalBlowListener,
                       public IAnyBoostListener {
  public:
    struct Fields {
        physics::Rigidbody* Rigidbody = nullptr;                   // every pose is applied to it
        engine::Collider* HandCollider = nullptr;                  // off from the first strike on
        engine::TrailRenderer* Trail = nullptr;                    // emits during the swing
        particles::ParticleSystem* BoostParticleSystem = nullptr;  // its object is active with Boost
    };

    struct Pose {
        math::Quaternion rotation;
        math::Vector3 position;
    };

    static constexpr float StartAngle = -50.0f;

    explicit HandView(Fields fields) : _fields(fields) {}

    // The pose at progress t from startAngle to targetAngle (degrees about X) of a hand swinging
    // on an arm of length 10 around (0, height, -10): at angle 0 it stands at (0, height, 0).
    static Pose GetRotPos(float t, float startAngle, float targetAngle, float height);

    // Listens for Blow, FatalBlow and Boost on its entity and waits at rest above the stack.
    void Link(Contexts& contexts, GameEntity& entity) override;
    void OnAnyBlow(GameEntity* entity) override;
    void OnAnyFatalBlow(GameEntity* entity) override;
    void OnAnyBoost(GameEntity* entity) override;
    // Also ends a running strike, which then reports nothing.
    void OnDestroyed(GameEntity* entity) override;

  private:
    // The pose at the ready angle for a stack of that height.
    Pose ReadyPose(float height) const { return GetRotPos(1.0f, _prepAngle, _prepAngle, height); }
    void Apply(const Pose& pose);
    void SmashAnimation(bool isFatal);
    // Appends the move of the body to the pose, position and rotation together.
    void AppendMove(const Pose& pose, float seconds);
    // Appends a tween of the progress from 0 to 1 (from 1 to 0 `backwards`) that applies its poses.
    void AppendPoses(float seconds, tween::Ease ease, bool backwards, std::function<Pose(float)> poseAt);
    void LogStrike(GameContext& game, bool isFatal);
    void StopTrail();
    void CreateEntityWith(void (GameEntity::*flag)(bool));

    Fields _fields;
    tween::Sequence _smashSequence;
    float _prepAngle = 0.0f;
    float _startAngle = StartAngle;
    float _targetAngle = 0.0f;
    math::Vector3 _restPosition;
};

}  // namespace tessera

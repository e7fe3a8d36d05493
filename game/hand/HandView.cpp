#include "game/hand/HandView.h"

#include "app/services/tweens/AppTweens.h"
#include "game/destructible/StackHeightService.h"
#include "platform/engine/Collider.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TrailRenderer.h"
#include "platform/log/Logging.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tweens.h"

namespace tessera {
namespace {

constexpr float kArm = 10.0f;
constexpr math::Vector3 kRestOffset{0.0f, 1.0f, -5.0f};
constexpr float kFollowThroughAngle = 30.0f;
constexpr float kSettleAngle = 20.0f;

constexpr float kReadySeconds = 0.5f;
constexpr float kWindUpSeconds = 1.0f;
constexpr float kSwingSeconds = 0.15f;
constexpr float kFollowThroughSeconds = 0.09f;
constexpr float kSettleSeconds = 0.2f;
constexpr float kReturnSeconds = 1.0f;
constexpr float kRaiseSeconds = 1.0f;
constexpr float kRestSeconds = 0.5f;

float StackHeight(GameContext& game) { return game.hasStackHeight() ? game.stackHeight().Value : 0.0f; }

}  // namespace

HandView::Pose HandView::GetRotPos(float t, float startAngle, float targetAngle, float height) {
    const float angle = (1.0f - t) * startAngle + t * targetAngle;
    const math::Quaternion rotation = math::Quaternion::Euler({angle, 0.0f, 0.0f});
    const math::Vector3 arm{0.0f, 0.0f, -kArm};
    return {rotation, math::Vector3{0.0f, height, 0.0f} + arm - rotation * arm};
}

void HandView::Link(Contexts& contexts, GameEntity& entity) {
    EntityView::Link(contexts, entity);
    entity.AddAnyBlowListener(this);
    entity.AddAnyFatalBlowListener(this);
    entity.AddAnyBoostListener(this);
    const Pose ready = ReadyPose(StackHeight(contexts.game()));
    _fields.Rigidbody->setRotation(ready.rotation);
    _restPosition = ready.position + kRestOffset;
    _fields.Rigidbody->setPosition(_restPosition);
    _fields.Trail->setEmitting(false);
    _fields.BoostParticleSystem->sceneObject().SetActive(false);
}

void HandView::OnAnyBlow(GameEntity* /*entity*/) { SmashAnimation(false); }

void HandView::OnAnyFatalBlow(GameEntity* /*entity*/) { SmashAnimation(true); }

void HandView::OnAnyBoost(GameEntity* /*entity*/) {
    _fields.BoostParticleSystem->sceneObject().SetActive(true);
}

void HandView::OnDestroyed(GameEntity* entity) {
    EntityView::OnDestroyed(entity);
    _smashSequence.Kill();
}

void HandView::Apply(const Pose& pose) {
    _fields.Rigidbody->setRotation(pose.rotation);
    _fields.Rigidbody->setPosition(pose.position);
}

void HandView::StopTrail() { _fields.Trail->setEmitting(false); }

void HandView::CreateEntityWith(void (GameEntity::*flag)(bool)) {
    (_contexts->game().CreateEntity()->*flag)(true);
}

void HandView::SmashAnimation(bool isFatal) {
    _startAngle = StartAngle;
    _targetAngle = 0.0f;
    _fields.HandCollider->setEnabled(false);
    const float previous = StackHeightService::PreviousHeight();
    GameContext& game = _contexts->game();
    const float current = StackHeight(game);
    const Pose ready = ReadyPose(previous);
    _restPosition = ready.position + kRestOffset;
    if (const GameEntity* stack = game.destructibleEntity();
        stack != nullptr && stack->hasPreviousHitPoints() && stack->hasCurrentHitPoints()) {
        logging::GetLogger("tessera.HandView")
            .Info("{}: {} damage, {} hit points left", isFatal ? "Fatal strike" : "Strike",
                  stack->previousHitPoints().Value - stack->currentHitPoints().Value,
                  stack->currentHitPoints().Value);
    }

    const bool replacing = _smashSequence.IsActive();
    _smashSequence.Kill();
    tween::Tweens& tweens = AppTweens::Instance();
    physics::Rigidbody& body = *_fields.Rigidbody;
    const auto position = [&body] { return body.position(); };
    const auto setPosition = [&body](math::Vector3 value) { body.setPosition(value); };
    const auto rotation = [&body] { return body.rotation(); };
    const auto setRotation = [&body](math::Quaternion value) { body.setRotation(value); };
    const auto from = [](float value) { return [value] { return value; }; };
    const float startAngle = _startAngle;
    const float targetAngle = _targetAngle;
    const float prepAngle = _prepAngle;
    const math::Vector3 rest = _restPosition;

    _smashSequence = tweens.NewSequence();
    if (replacing) {
        // The replaced strike has dealt its damage: its stage ends now.
        _smashSequence.AppendCallback([this] { CreateEntityWith(&GameEntity::isStageComplete); });
    }
    _smashSequence.Append(tweens.To(position, setPosition, ready.position, kReadySeconds))
        .Join(tweens.To(rotation, setRotation, ready.rotation.eulerAngles(), kReadySeconds))
        .Append(tweens.To(
            from(1.0f),
            [this, startAngle, prepAngle, previous](float t) {
                Apply(GetRotPos(t, startAngle, prepAngle, previous));
            },
            0.0f, kWindUpSeconds))
        .AppendCallback([this] { _fields.Trail->setEmitting(true); })
        .Append(tweens
                    .To(
                        from(0.0f),
                        [this, startAngle, targetAngle, previous, current](float t) {
                            const Pose high = GetRotPos(t, startAngle, targetAngle, previous);
                            const Pose low = GetRotPos(t, startAngle, targetAngle, current);
                            Apply({low.rotation, math::Vector3::Lerp(high.position, low.position, t)});
                        },
                        1.0f, kSwingSeconds)
                    .SetEase(tween::Ease::Linear))
        .AppendCallback([this] {
            StopTrail();
            CreateEntityWith(&GameEntity::isHit);
        });
    if (isFatal) {
        _smashSequence
            .Append(tweens
                        .To(
                            from(0.0f),
                            [this, targetAngle, current](float t) {
                                Apply(GetRotPos(t, targetAngle, kFollowThroughAngle, current));
                            },
                            1.0f, kFollowThroughSeconds)
                        .SetEase(tween::Ease::Linear))
            .AppendCallback([this] { StopTrail(); })
            .Append(tweens
                        .To(
                            from(0.0f),
                            [this, current](float t) {
                                Apply(GetRotPos(t, kFollowThroughAngle, kSettleAngle, current));
                            },
                            1.0f, kSettleSeconds)
                        .SetEase(tween::Ease::OutSine))
            .Append(tweens.To(
                from(0.0f),
                [this, targetAngle, current, ready, rest](float t) {
                    const Pose settled = GetRotPos(t, kSettleAngle, targetAngle, current);
                    Apply({math::Quaternion::Lerp(settled.rotation, ready.rotation, t),
                           math::Vector3::Lerp(settled.position, rest, t)});
                },
                1.0f, kReturnSeconds));
    } else {
        _smashSequence.AppendCallback([this] { StopTrail(); })
            .Append(tweens.To(
                from(1.0f),
                [this, startAngle, targetAngle, current](float t) {
                    Apply(GetRotPos(t, startAngle, targetAngle, current));
                },
                0.0f, kRaiseSeconds))
            .Append(tweens.To(position, setPosition, rest, kRestSeconds))
            .Join(tweens.To(rotation, setRotation, ready.rotation.eulerAngles(), kRestSeconds));
    }
    _smashSequence.OnComplete([this] { CreateEntityWith(&GameEntity::isStageComplete); })
        .OnKill([this] { StopTrail(); })
        .SetTarget(this, lifetime());
}

}  // namespace tessera

/*
 * Animates the hand's strikes as tween sequences on a rigid body. Link registers the view for the
 * blow and boost events and puts the body at rest; a blow then leads to SmashAnimation, which lays
 * out the whole strike in advance with AppendMove and AppendPoses. While the sequence plays,
 * GetRotPos computes the poses of the swinging parts and Apply writes them to the body, and
 * callbacks between the parts create the entities that report the hit and the end of the stage.
 * _smashSequence holds the running strike; it is killed before another is built and when the
 * entity is destroyed.
 */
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
// Added to the ready position: the hand rests 1 higher and 5 further back than where the wind-up
// starts.
constexpr math::Vector3 kRestOffset{0.0f, 1.0f, -5.0f};
constexpr float kFollowThroughAngle = 30.0f;
constexpr float kSettleAngle = 20.0f;

// The first three run in both kinds of strike and set the moment of the hit: 0.5 + 1.0 + 0.15 =
// 1.65 s. Follow-through, settle and return belong to the fatal strike, raise and rest to the
// other, so changing one shifts when the stage ends.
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

// Rotates the arm about its pivot and adds the difference to the height, so that position and
// rotation stay consistent. At angle 0 the two arm terms cancel and leave (0, height, 0); at -50
// the hand is about 7.7 above that height and 3.6 behind it.
HandView::Pose HandView::GetRotPos(float t, float startAngle, float targetAngle, float height) {
    const float angle = (1.0f - t) * startAngle + t * targetAngle;
    const math::Quaternion rotation = math::Quaternion::Euler({angle, 0.0f, 0.0f});
    const math::Vector3 arm{0.0f, 0.0f, -kArm};
    return {rotation, math::Vector3{0.0f, height, 0.0f} + arm - rotation * arm};
}

// Without a StackHeight component the height counts as 0, so the hand can be linked before the
// stack's height is known. The trail and the boost particles start switched off.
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

// Takes the flag's setter as a member pointer, so one helper serves both reports. Each report is a
// fresh entity carrying that one flag.
void HandView::CreateEntityWith(void (GameEntity::*flag)(bool)) {
    (_contexts->game().CreateEntity()->*flag)(true);
}

void HandView::SmashAnimation(bool isFatal) {
    _startAngle = StartAngle;
    _targetAngle = 0.0f;
    _fields.HandCollider->setEnabled(false);
    GameContext& game = _contexts->game();
    // The strike spans two heights: the wind-up happens over the stack as it was, the impact on
    // the stack as it is after the damage. The ready and rest poses below use the earlier one.
    const float previous = StackHeightService::PreviousHeight();
    const float current = StackHeight(game);
    const Pose ready = ReadyPose(previous);
    _restPosition = ready.position + kRestOffset;
    LogStrike(game, isFatal);

    // Has to be read before Kill, after which the old sequence no longer counts as active and its
    // stage would not be reported as ended.
    const bool replacing = _smashSequence.IsActive();
    _smashSequence.Kill();
    // Copied to locals so that the pose functions capture values: they then do not depend on
    // members that a later strike sets again.
    const float start = _startAngle;
    const float target = _targetAngle;
    const float prep = _prepAngle;
    const math::Vector3 rest = _restPosition;
    _smashSequence = AppTweens::Instance().NewSequence();
    if (replacing) {
        // The replaced strike has dealt its damage: its stage ends now.
        _smashSequence.AppendCallback([this] { CreateEntityWith(&GameEntity::isStageComplete); });
    }
    AppendMove(ready, kReadySeconds);
    // Runs backwards, so progress goes from 1 to 0: the angle starts at the ready angle 0, where
    // the move before it ended, and finishes at -50, where the swing begins.
    AppendPoses(kWindUpSeconds, tween::kDefaultEase, true,
                [=](float t) { return GetRotPos(t, start, prep, previous); });
    _smashSequence.AppendCallback([this] { _fields.Trail->setEmitting(true); });
    // Both poses have the same angle and differ just in height, so the blend lowers the pivot
    // while the hand swings. With heights 4 and 2, progress 0.5 gives angle -25 around height 3,
    // and progress 1 ends level at height 2.
    AppendPoses(kSwingSeconds, tween::Ease::Linear, false, [=](float t) {
        const Pose high = GetRotPos(t, start, target, previous);
        const Pose low = GetRotPos(t, start, target, current);
        return Pose{low.rotation, math::Vector3::Lerp(high.position, low.position, t)};
    });
    _smashSequence.AppendCallback([this] {
        StopTrail();
        CreateEntityWith(&GameEntity::isHit);
    });
    if (isFatal) {
        // Continues from the swing's end angle 0 down to 30, then eases back to 20. Each part
        // starts at the angle where the previous one stopped, which keeps the motion free of
        // jumps.
        AppendPoses(kFollowThroughSeconds, tween::Ease::Linear, false,
                    [=](float t) { return GetRotPos(t, target, kFollowThroughAngle, current); });
        _smashSequence.AppendCallback([this] { StopTrail(); });
        AppendPoses(kSettleSeconds, tween::Ease::OutSine, false,
                    [=](float t) { return GetRotPos(t, kFollowThroughAngle, kSettleAngle, current); });
        // Two motions blended: the angle goes from 20 back to 0 while the result is drawn towards
        // the resting pose. At progress 0 this is the settled pose, at 1 exactly the ready
        // rotation and the rest position.
        AppendPoses(kReturnSeconds, tween::kDefaultEase, false, [=](float t) {
            const Pose settled = GetRotPos(t, kSettleAngle, target, current);
            return Pose{math::Quaternion::Lerp(settled.rotation, ready.rotation, t),
                        math::Vector3::Lerp(settled.position, rest, t)};
        });
    } else {
        _smashSequence.AppendCallback([this] { StopTrail(); });
        // Backwards again: the hand lifts from angle 0 to -50 at the new height, and the move
        // after it brings it to rest.
        AppendPoses(kRaiseSeconds, tween::kDefaultEase, true,
                    [=](float t) { return GetRotPos(t, start, target, current); });
        AppendMove({ready.rotation, rest}, kRestSeconds);
    }
    // The stage is reported on completion alone, so a killed strike does not report it from here.
    // The kill callback stops the trail because a strike can be cut off in mid-swing, while the
    // trail is still emitting.
    _smashSequence.OnComplete([this] { CreateEntityWith(&GameEntity::isStageComplete); })
        .OnKill([this] { StopTrail(); })
        .SetTarget(this, lifetime());
}

// The start values are read from the body itself, so the move sets out from wherever the hand is,
// even if a replaced strike left it in the air. Join makes the rotation run alongside the
// position; with Append it would follow it and double the time.
void HandView::AppendMove(const Pose& pose, float seconds) {
    tween::Tweens& tweens = AppTweens::Instance();
    physics::Rigidbody& body = *_fields.Rigidbody;
    _smashSequence
        .Append(tweens.To([&body] { return body.position(); },
                          [&body](math::Vector3 position) { body.setPosition(position); }, pose.position,
                          seconds))
        .Join(tweens.To([&body] { return body.rotation(); },
                        [&body](math::Quaternion rotation) { body.setRotation(rotation); },
                        pose.rotation.eulerAngles(), seconds));
}

void HandView::AppendPoses(float seconds, tween::Ease ease, bool backwards,
                           std::function<Pose(float)> poseAt) {
    // The tween animates the progress and not the pose, so the ease shapes how fast poseAt is
    // traversed. Backwards swaps the ends: from 1 to 0.
    const float from = backwards ? 1.0f : 0.0f;
    _smashSequence.Append(AppTweens::Instance()
                              .To([from] { return from; },
                                  [this, poseAt = std::move(poseAt)](float t) { Apply(poseAt(t)); },
                                  1.0f - from, seconds)
                              .SetEase(ease));
}

void HandView::LogStrike(GameContext& game, bool isFatal) {
    const GameEntity* stack = game.destructibleEntity();
    if (stack == nullptr || !stack->hasPreviousHitPoints() || !stack->hasCurrentHitPoints()) {
        return;
    }
    const std::int32_t left = stack->currentHitPoints().Value;
    // The subtraction is done in 64 bits, so the difference of two int32 values cannot overflow.
    logging::GetLogger("tessera.HandView")
        .Info("{}: {} damage, {} hit points left", isFatal ? "Fatal strike" : "Strike",
              static_cast<std::int64_t>(stack->previousHitPoints().Value) - left, left);
}

}  // namespace tessera

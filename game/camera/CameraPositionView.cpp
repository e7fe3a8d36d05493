/*
 * Turns game events into camera motion through two independent tweens. The move belongs to the
 * rig's transform and is found by that target, while the field-of-view tween is kept in _camTween.
 * Either can therefore be replaced without stopping the other: a Hit ends the widening, but the
 * rig goes on sinking.
 */
#include "game/camera/CameraPositionView.h"

#include "app/services/tweens/AppTweens.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Shortcuts.h"
#include "platform/tween/Tweens.h"

namespace tessera {
namespace {

constexpr float kSettleSeconds = 0.5f;
constexpr float kNarrowSeconds = 1.0f;
constexpr float kStrikeSeconds = 2.0f;
constexpr float kShakeSeconds = 0.6f;
constexpr float kShakeStrength = 1.2f;
constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 90.0f;

}  // namespace

void CameraPositionView::Awake() {
    _contexts = &Contexts::sharedInstance();
    GameEntity* listener = _contexts->game().CreateEntity();
    listener->AddAnyStageListener(this);
    listener->AddAnyHitListener(this);
    listener->AddAnyBlowListener(this);
    listener->AddAnyFatalBlowListener(this);
    _listener = ecs::EntityHandle(listener);
}

void CameraPositionView::OnDestroy() {
    _camTween.Kill();
    // The entity may be gone already, so the handle is asked first; destroying it ends all four
    // registrations at once.
    if (ecs::Entity* listener = _listener.get()) {
        listener->Destroy();
    }
}

void CameraPositionView::OnAnyStage(GameEntity* /*entity*/, std::int32_t /*value*/) {
    MoveToStack(kSettleSeconds);
    // A widening still running (a level restarted during a strike) would otherwise outlast this
    // and leave the view wide.
    ChangeFieldOfView(RestFieldOfView, kNarrowSeconds);
}

void CameraPositionView::OnAnyBlow(GameEntity* /*entity*/) { SmashAnimation(); }

void CameraPositionView::OnAnyFatalBlow(GameEntity* /*entity*/) { SmashAnimation(); }

void CameraPositionView::OnAnyHit(GameEntity* /*entity*/) {
    // The view stays as wide as it has become, somewhere between 60 and 75 degrees after a first
    // strike, until the next Stage or strike.
    _camTween.Kill();
    engine::Random& random = sceneObject().host().random();
    // Shakes the camera's local position, not the rig's, so it adds to a move still running. The
    // generator is captured by reference and must outlive the shake.
    tween::ShakeLocalPosition(
        AppTweens::Instance(), Cam.transform(), kShakeSeconds,
        {kShakeStrength, kShakeStrength, kShakeStrength},
        [&random](float min, float max) { return random.Range(min, max); }, kShakeVibrato, kShakeRandomness,
        true);
}

void CameraPositionView::SmashAnimation() {
    ChangeFieldOfView(StrikeFieldOfView, kStrikeSeconds);
    MoveToStack(kStrikeSeconds);
}

void CameraPositionView::MoveToStack(float seconds) {
    GameContext& game = _contexts->game();
    // Without a stack height the rig goes to ground level.
    const float height = game.hasStackHeight() ? game.stackHeight().Value : 0.0f;
    tween::Tweens& tweens = AppTweens::Instance();
    // Must come before the new move, which has the same target and would be killed too.
    tweens.KillTarget(&transform());
    tween::Move(tweens, transform(), {0.0f, height, 0.0f}, seconds);
}

void CameraPositionView::ChangeFieldOfView(float degrees, float seconds) {
    _camTween.Kill();
    _camTween = tween::ChangeFieldOfView(AppTweens::Instance(), Cam, degrees, seconds);
}

}  // namespace tessera

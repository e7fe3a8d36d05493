#pragma once

#include <cstdint>

#include "ecs/Contexts.h"
#include "ecs/events/game/GameListeners.h"
#include "platform/ecs/EntityLink.h"
#include "platform/engine/Behaviour.h"
#include "platform/tween/Tween.h"

namespace engine {
class Camera;
}

namespace tessera {

// The game's camera rig. At every Stage it settles at the stack's height and the view narrows back
// to 60 degrees; a strike (Blow or FatalBlow) sinks it towards the lowered stack while the view
// widens towards 75 degrees, until the impact (Hit) stops the widening and shakes the camera.
class CameraPositionView final : public engine::Behaviour,
                                 public IAnyStageListener,
                                 public IAnyHitListener,
                                 public IAnyBlowListener,
                                 public IAnyFatalBlowListener {
  public:
    static constexpr float RestFieldOfView = 60.0f;
    static constexpr float StrikeFieldOfView = 75.0f;

    // The game camera, a child of the rig.
    explicit CameraPositionView(engine::Camera& cam) : Cam(cam) {}

    void OnAnyStage(GameEntity* entity, std::int32_t value) override;
    void OnAnyHit(GameEntity* entity) override;
    void OnAnyBlow(GameEntity* entity) override;
    void OnAnyFatalBlow(GameEntity* entity) override;

    engine::Camera& Cam;

  protected:
    // Listens through an entity of its own while it lives.
    void Awake() override;
    void OnDestroy() override;

  private:
    void SmashAnimation();
    // Kills every tween of the rig and moves it over the stack's intact part.
    void MoveToStack(float seconds);
    // Replaces the running field-of-view tween.
    void ChangeFieldOfView(float degrees, float seconds);

    Contexts* _contexts = nullptr;
    ecs::EntityHandle _listener;
    tween::Tween _camTween;
};

}  // namespace tessera

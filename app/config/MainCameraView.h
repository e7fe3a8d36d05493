#pragma once

#include "ecs/events/config/ConfigListeners.h"
#include "platform/ecs/EntityLink.h"
#include "platform/engine/Behaviour.h"

namespace engine {
class Camera;
}

namespace tessera {

// The main camera: from its first frame on, its background has the current theme's
// CameraBackgroundColor. It listens to ThemeConfig changes for as long as it lives.
class MainCameraView final : public engine::Behaviour, public IAnyThemeConfigListener {
  public:
    // The camera on this object, once the first frame has found it; null before or without one.
    engine::Camera* Cam() const { return _camera; }

    void OnAnyThemeConfig(ConfigEntity* entity, IThemeConfig* value) override;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void Apply(const IThemeConfig* theme);

    engine::Camera* _camera = nullptr;
    ecs::EntityHandle _listener;
};

}  // namespace tessera

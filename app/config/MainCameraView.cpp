/*
 * Keeps the background color of the camera on this object equal to the current theme's. Start
 * finds the camera and registers a listener entity in the config context; later changes come in
 * through OnAnyThemeConfig, and both paths end in Apply.
 */
#include "app/config/MainCameraView.h"

#include "app/config/IThemeConfig.h"
#include "ecs/Contexts.h"
#include "platform/engine/Camera.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Logging.h"

namespace tessera {

void MainCameraView::Start() {
    _camera = sceneObject().GetComponent<engine::Camera>();
    if (_camera == nullptr) {
        logging::GetLogger("tessera.MainCameraView").Error("\"{}\" has no camera", sceneObject().name());
    }
    ConfigContext& config = Contexts::sharedInstance().config();
    ConfigEntity* listener = config.CreateEntity();
    listener->AddAnyThemeConfigListener(this);
    _listener = ecs::EntityHandle(listener);
    // A theme set before Start is applied here, without waiting for the next change.
    if (config.hasThemeConfig()) {
        Apply(config.theme());
    }
}

void MainCameraView::OnDestroy() {
    if (ecs::Entity* listener = _listener.get()) {
        listener->Destroy();
    }
}

void MainCameraView::OnAnyThemeConfig(ConfigEntity* /*entity*/, IThemeConfig* value) { Apply(value); }

void MainCameraView::Apply(const IThemeConfig* theme) {
    // Without a camera, theme changes are ignored; Start has already logged the reason.
    if (_camera != nullptr && theme != nullptr) {
        _camera->setBackgroundColor(theme->CameraBackgroundColor());
    }
}

}  // namespace tessera

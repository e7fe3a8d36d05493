/*
 * Enlarges the orthographic view and moves the camera's object each time safe-area insets arrive.
 * Start records the scene's size and position, and OnAnySafeArea computes from those recorded
 * values, not from the current ones, so repeated calls don't add up. Without a camera, or with an
 * empty area, the view stays as it is.
 */
#include "app/services/safearea/SafeAreaCamera.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Logging.h"

namespace tessera {

namespace {

const logging::Logger& Log() { return logging::GetLogger("SafeAreaCamera"); }

}  // namespace

void SafeAreaCamera::Start() {
    _camera = sceneObject().GetComponent<engine::Camera>();
    if (_camera == nullptr)
        Log().Error("'{}' has no camera to fit", sceneObject().name());
    else
        _orthoSize = _camera->orthographicSize();
    _position = transform().position();
    AbstractSafeArea::Start();
}

void SafeAreaCamera::OnAnySafeArea(AppEntity* /*entity*/, std::int32_t top, std::int32_t bottom, std::int32_t left,
                                   std::int32_t right) {
    if (_camera == nullptr)
        return;
    const math::Rect rect = CalculateSafeAreaRect(top, bottom, left, right);
    const auto screenHeight = static_cast<float>(sceneObject().host().screen().height());
    // The negated test also rejects NaN, and it keeps zero out of the divisions below.
    if (!(rect.width > 0.0f && rect.height > 0.0f && screenHeight > 0.0f)) {
        Log().Error("The safe area {} x {} leaves nothing to fit the camera to", rect.width, rect.height);
        return;
    }
    // Height limits a wide area, width a narrow one: 900 x 1800 has ratio 0.5, so the scene is 900
    // / 0.5625 = 1600 pixels high, and a 2000-pixel screen needs 2000 / 1600 = 1.25 times the
    // scene size.
    const float fittedHeight =
        rect.width / rect.height > _targetAspectRatio ? rect.height : rect.width / _targetAspectRatio;
    const float size = _orthoSize * (screenHeight / fittedHeight);
    _camera->setOrthographicSize(size);
    const auto shift = static_cast<float>(static_cast<std::int64_t>(top) - bottom);
    // The view spans 2 * size units over screenHeight pixels, and the area's middle is off by half
    // of shift, so the two factors of 2 cancel. A larger top inset raises the camera, which lowers
    // the scene on the screen.
    transform().setPosition(_position + math::Vector3{0.0f, size / screenHeight * shift, 0.0f});
}

}  // namespace tessera

#include "platform/engine/Camera.h"

#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"

namespace engine {

float Camera::aspect() const {
    const Screen& screen = sceneObject().host().screen();
    if (screen.width() == 0 || screen.height() == 0) {
        return 1.0f;
    }
    return static_cast<float>(screen.width()) / static_cast<float>(screen.height());
}

}  // namespace engine

#pragma once

#include "app/services/safearea/AbstractSafeArea.h"
#include "platform/math/Vector.h"

namespace engine {
class Camera;
}

namespace tessera {

// Fits the orthographic camera on its object to the safe area: the view grows so that a 9:16 scene
// fits inside the safe area, and shifts so that the scene sits in its middle.
class SafeAreaCamera final : public AbstractSafeArea {
  public:
    // Sets the camera's size from its scene size and the object's position from its scene position.
    void OnAnySafeArea(AppEntity* entity, std::int32_t top, std::int32_t bottom, std::int32_t left,
                       std::int32_t right) override;

  protected:
    // Keeps the camera with its size and the object's position as the scene set them up.
    void Start() override;

  private:
    const float _targetAspectRatio = 0.5625f;  // width to height
    engine::Camera* _camera = nullptr;
    float _orthoSize = 0.0f;
    math::Vector3 _position;
};

}  // namespace tessera

#pragma once

#include "platform/math/Vector.h"

namespace tessera {

// What MainCameraView needs of the camera on its object: a component that implements this.
class IBackgroundCamera {
  public:
    virtual ~IBackgroundCamera() = default;

    virtual math::Color backgroundColor() const = 0;
    virtual void setBackgroundColor(math::Color color) = 0;
};

}  // namespace tessera

#pragma once

namespace tessera {

// What the safe-area camera fitter needs of the camera on its object: a component that implements
// this interface.
class IOrthographicCamera {
  public:
    virtual ~IOrthographicCamera() = default;

    // Half the height of the view, in world units.
    virtual float orthographicSize() const = 0;
    virtual void setOrthographicSize(float size) = 0;
};

}  // namespace tessera

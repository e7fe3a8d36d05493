#pragma once

#include "platform/engine/Component.h"
#include "platform/math/Vector.h"

namespace engine {

// What the scene is seen through: a perspective view of `fieldOfView` degrees (vertical), or an
// orthographic one `orthographicSize` world units high from its centre to its top edge, over a
// background colour. Its aspect follows the host's screen.
class Camera : public Component {
  public:
    static constexpr float kDefaultFieldOfView = 60.0f;
    static constexpr float kDefaultOrthographicSize = 5.0f;

    float fieldOfView() const { return fieldOfView_; }
    void setFieldOfView(float degrees) { fieldOfView_ = degrees; }
    bool orthographic() const { return orthographic_; }
    void setOrthographic(bool orthographic) { orthographic_ = orthographic; }
    float orthographicSize() const { return orthographicSize_; }
    void setOrthographicSize(float size) { orthographicSize_ = size; }
    math::Color backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(math::Color color) { backgroundColor_ = color; }

    // The screen's width over its height; 1 while the screen has no size.
    float aspect() const;

    // A world point in screen pixels (x right and y up from the bottom-left corner), with z its
    // distance in front of the camera along the camera's forward axis (negative behind it). The
    // camera looks along its object's forward (+z) axis, its up along the object's +y; the
    // object's scale is ignored. A point in the camera's own plane (z = 0) of a perspective view
    // has no finite x and y.
    math::Vector3 WorldToScreenPoint(math::Vector3 world) const;

  private:
    float fieldOfView_ = kDefaultFieldOfView;
    bool orthographic_ = false;
    float orthographicSize_ = kDefaultOrthographicSize;
    math::Color backgroundColor_ = math::Color::black();
};

}  // namespace engine

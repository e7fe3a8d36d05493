#pragma once

#include <deque>

#include "platform/engine/Behaviour.h"
#include "platform/math/Vector.h"

namespace engine {

// Records the path its object takes, for a renderer to draw behind it: while emitting, at step 2
// of every frame, the object's world position becomes a new point once it lies at least
// minVertexDistance from the newest one. Every point is dropped `time` seconds (scaled) after it
// was recorded, whether emitting or not.
class TrailRenderer : public Behaviour {
  public:
    struct Point {
        math::Vector3 position;
        float time = 0.0f;  // when it was recorded (Time::time)
        friend bool operator==(const Point&, const Point&) = default;
    };

    // How long a point lasts, in seconds; a negative value (or not a number) counts as 0.
    float time() const { return time_; }
    void setTime(float seconds);
    // A negative value (or not a number) counts as 0.
    float minVertexDistance() const { return minVertexDistance_; }
    void setMinVertexDistance(float distance);
    bool emitting() const { return emitting_; }
    void setEmitting(bool emitting) { emitting_ = emitting; }
    // Drops every point.
    void Clear() { points_.clear(); }

    // Oldest first.
    const std::deque<Point>& points() const { return points_; }

  protected:
    void Update() override;

  private:
    float time_ = 5.0f;
    float minVertexDistance_ = 0.1f;
    bool emitting_ = true;
    std::deque<Point> points_;
};

}  // namespace engine

#pragma once

#include "platform/engine/Collider.h"
#include "platform/math/Vector.h"

namespace engine {

// A box given in its object's local space by its centre and size.
class BoxCollider : public Collider {
  public:
    math::Vector3 center() const { return center_; }
    void setCenter(math::Vector3 center) {
        center_ = center;
        NoteChange();
    }
    math::Vector3 size() const { return size_; }
    void setSize(math::Vector3 size) {
        size_ = size;
        NoteChange();
    }

    // Encloses the box's eight corners carried to world space.
    math::Bounds bounds() const override;

  private:
    math::Vector3 center_;
    math::Vector3 size_ = math::Vector3::one();
};

}  // namespace engine

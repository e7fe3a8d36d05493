#pragma once

#include <optional>

#include "platform/math/Vector.h"

namespace engine {

// Screen size in pixels, density and the safe area (the part not covered by notches or system
// bars; the whole screen until one is set). Settable for tests.
class Screen {
  public:
    int width() const { return width_; }
    int height() const { return height_; }
    float dpi() const { return dpi_; }
    math::Rect safeArea() const;

    // Sizes and density must not be negative.
    void setSize(int width, int height);
    void setDpi(float dpi);
    void setSafeArea(math::Rect area) { safeArea_ = area; }

  private:
    int width_ = 1080;
    int height_ = 1920;
    float dpi_ = 420.0f;
    std::optional<math::Rect> safeArea_;
};

}  // namespace engine

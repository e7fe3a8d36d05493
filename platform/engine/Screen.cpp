/*
 * Holds the screen's size, density and safe area, checking each size or density before storing it.
 */
#include "platform/engine/Screen.h"

#include <stdexcept>

namespace engine {

math::Rect Screen::safeArea() const {
    return safeArea_.value_or(
        math::Rect{0.0f, 0.0f, static_cast<float>(width_), static_cast<float>(height_)});
}

void Screen::setSize(int width, int height) {
    if (width < 0 || height < 0) {
        throw std::invalid_argument("Screen::setSize: negative size");
    }
    width_ = width;
    height_ = height;
}

void Screen::setDpi(float dpi) {
    // Negated so that NaN, which fails every comparison, is refused too.
    if (!(dpi >= 0.0f)) {
        throw std::invalid_argument("Screen::setDpi: negative or not a number");
    }
    dpi_ = dpi;
}

}  // namespace engine

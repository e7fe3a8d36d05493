/*
 * Holds a width and a height, 0 by default, compared by value.
 */
#pragma once

namespace window {

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

}  // namespace window

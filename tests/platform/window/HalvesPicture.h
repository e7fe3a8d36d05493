#pragma once

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>

#include <array>

namespace window {

// Fills the current context's back buffer of width × height pixels with `bottom`, its upper half
// with `top` (RGB from 0 to 1).
inline void DrawHalves(int width, int height, std::array<float, 3> top, std::array<float, 3> bottom) {
    glViewport(0, 0, width, height);
    glClearColor(bottom[0], bottom[1], bottom[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, height / 2, width, height - height / 2);  // the upper half, in GL's bottom-up rows
    glClearColor(top[0], top[1], top[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace window

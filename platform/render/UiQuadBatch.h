#pragma once

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>

#include <array>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/render/GlProgram.h"

namespace render {

// Draws textured, tinted quads in window pixels (origin bottom-left, y up) with alpha blending,
// gathering consecutive quads of one texture into a single draw call. Needs a current OpenGL 3.3
// core context, the one it was made in; throws std::runtime_error when its shaders do not build.
class UiQuadBatch {
  public:
    // Texture coordinates of a quad's corners, u to the right and v down from the top-left.
    struct UvRect {
        float left = 0.0f;
        float top = 0.0f;
        float right = 1.0f;
        float bottom = 1.0f;
    };
    // Window pixel positions of a quad's corners: bottom-left, bottom-right, top-right, top-left.
    using Corners = std::array<math::Vector2, 4>;

    UiQuadBatch();
    UiQuadBatch(const UiQuadBatch&) = delete;
    UiQuadBatch& operator=(const UiQuadBatch&) = delete;
    ~UiQuadBatch();

    // Starts a frame over the drawable of width × height pixels.
    void Begin(int width, int height);
    void Add(GLuint texture, const Corners& corners, const UvRect& uv, math::Color color);
    // Draws what is gathered; call before anything else draws.
    void Flush();

  private:
    struct Vertex {
        float x, y, u, v, r, g, b, a;
    };

    GlProgram program_;
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    GLint sizeUniform_ = -1;
    GLuint texture_ = 0;
    std::vector<Vertex> vertices_;
};

}  // namespace render

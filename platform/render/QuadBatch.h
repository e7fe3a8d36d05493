#pragma once

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>

#include <array>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/render/GlProgram.h"
#include "platform/render/Matrix4.h"

namespace render {

// Draws textured, tinted quads carried into clip space by one matrix, gathering consecutive quads
// of one texture into a single draw call; blending, depth and culling are the caller's. Needs a
// current OpenGL 3.3 core context, the one it was made in; throws std::runtime_error when its
// shaders do not build.
class QuadBatch {
  public:
    // Texture coordinates of a quad's corners, u to the right and v down from the top-left.
    struct UvRect {
        float left = 0.0f;
        float top = 0.0f;
        float right = 1.0f;
        float bottom = 1.0f;
    };
    // A quad's corners: bottom-left, bottom-right, top-right, top-left.
    using Corners = std::array<math::Vector3, 4>;

    QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;
    ~QuadBatch();

    // Starts gathering quads whose corners `toClip` carries into clip space.
    void Begin(const Matrix4& toClip);
    void Add(GLuint texture, const Corners& corners, const UvRect& uv, math::Color color);
    // Draws what is gathered; call before anything else draws.
    void Flush();

  private:
    struct Vertex {
        math::Vector3 position;
        float u, v;
        math::Color color;
    };

    GlProgram program_;
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    GLint toClipUniform_ = -1;
    GLint pictureUniform_ = -1;
    GLuint texture_ = 0;
    std::vector<Vertex> vertices_;
};

}  // namespace render

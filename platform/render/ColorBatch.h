#pragma once

#include <vector>

#include "platform/math/Vector.h"
#include "platform/render/GlProgram.h"
#include "platform/render/Matrix4.h"

namespace render {

// Unlit triangles in world space, each corner with its colour, gathered and then drawn in one
// call (blended by alpha, tested against depth without writing it).
class ColorBatch {
  public:
    ColorBatch();
    ColorBatch(const ColorBatch&) = delete;
    ColorBatch& operator=(const ColorBatch&) = delete;
    ~ColorBatch();

    // Corners a, b, c, d in order round the quad.
    void AddQuad(math::Vector3 a, math::Vector3 b, math::Vector3 c, math::Vector3 d, math::Color color);
    bool empty() const { return vertices_.empty(); }
    // Draws what was added and empties the batch.
    void Draw(const Matrix4& viewProjection);

  private:
    struct Vertex {
        math::Vector3 position;
        math::Color color;
    };

    GlProgram program_;
    GLint viewProjection_;
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    std::vector<Vertex> vertices_;
};

}  // namespace render

/*
 * Gathers coloured quads as triangles in memory and sends them to OpenGL in a single draw call.
 * The constructor records the vertex layout once in a vertex array; AddQuad() then fills
 * vertices_, and Draw() uploads, draws and clears them, so quads have to be added again for each
 * draw. Blending and the depth test are not set here and stay as the caller left them.
 */
#include "platform/render/ColorBatch.h"

#include <cstddef>

namespace render {
namespace {

constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec4 color;
uniform mat4 viewProjection;
out vec4 vertexColor;
void main() {
    vertexColor = color;
    gl_Position = viewProjection * vec4(position, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(#version 330 core
in vec4 vertexColor;
out vec4 fragmentColor;
void main() { fragmentColor = vertexColor; }
)";

}  // namespace

ColorBatch::ColorBatch()
    : program_(kVertexShader, kFragmentShader), viewProjection_(program_.Uniform("viewProjection")) {
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    constexpr auto kStride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    // The pointer call captures the buffer bound at that moment, which is why vertexBuffer_ is
    // bound first.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
}

ColorBatch::~ColorBatch() {
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &vertexBuffer_);
}

void ColorBatch::AddQuad(math::Vector3 a, math::Vector3 b, math::Vector3 c, math::Vector3 d,
                         math::Color color) {
    // Two triangles, a-b-c and a-c-d, share the diagonal; without an index buffer that makes six
    // vertices a quad.
    for (const math::Vector3 corner : {a, b, c, a, c, d}) {
        vertices_.push_back({corner, color});
    }
}

void ColorBatch::Draw(const Matrix4& viewProjection) {
    if (vertices_.empty()) {
        return;
    }
    program_.Use();
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, viewProjection.data());
    glBindVertexArray(vertexArray_);
    // The vertex array does not restore the GL_ARRAY_BUFFER binding, which the upload below needs.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glDisable(GL_CULL_FACE);  // strips and squares are seen from either side
    glDepthMask(GL_FALSE);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    // Turned back on at once, because with the mask off later draws, and even a depth clear, would
    // leave the depth buffer unchanged.
    glDepthMask(GL_TRUE);
    // Keeps the vector's capacity, so a later batch of similar size needs no new allocation.
    vertices_.clear();
}

}  // namespace render

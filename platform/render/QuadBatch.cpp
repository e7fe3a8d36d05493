/*
 * Turns quads into triangles on the CPU and draws them from one vertex buffer that is refilled for
 * each draw. Begin empties the list and sets program, matrix and texture unit; Add appends a quad,
 * flushing first when the texture changes; Flush uploads and draws the list. The caller makes the
 * last Flush, since quads of the latest texture otherwise stay in the list. Program and active
 * texture unit must remain as Begin set them until then.
 */
#include "platform/render/QuadBatch.h"

#include <cstddef>

namespace render {
namespace {

constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
uniform mat4 toClip;
out vec2 fragmentUv;
out vec4 fragmentColor;
void main() {
    gl_Position = toClip * vec4(position, 1.0);
    fragmentUv = uv;
    fragmentColor = color;
}
)";

constexpr const char* kFragmentShader = R"(#version 330 core
in vec2 fragmentUv;
in vec4 fragmentColor;
uniform sampler2D picture;
out vec4 outColor;
void main() { outColor = texture(picture, fragmentUv) * fragmentColor; }
)";

void* AttributeOffset(std::size_t bytes) { return reinterpret_cast<void*>(bytes); }

}  // namespace

QuadBatch::QuadBatch()
    : program_(kVertexShader, kFragmentShader),
      toClipUniform_(program_.Uniform("toClip")),
      pictureUniform_(program_.Uniform("picture")) {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    constexpr GLsizei stride = sizeof(Vertex);
    // The vertex array records each attribute's layout together with the buffer bound at this
    // moment, so the buffer is bound first and Flush need not describe the attributes again.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, AttributeOffset(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, AttributeOffset(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, AttributeOffset(offsetof(Vertex, color)));
    glBindVertexArray(0);
}

QuadBatch::~QuadBatch() {
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void QuadBatch::Begin(const Matrix4& toClip) {
    vertices_.clear();
    // The first Add of a nonzero texture therefore calls Flush on an empty list, which draws
    // nothing.
    texture_ = 0;
    program_.Use();
    glUniformMatrix4fv(toClipUniform_, 1, GL_FALSE, toClip.data());
    glUniform1i(pictureUniform_, 0);
    glActiveTexture(GL_TEXTURE0);
}

void QuadBatch::Add(GLuint texture, const Corners& corners, const UvRect& uv, math::Color color) {
    // Quads are drawn in the order they were added, so textures A, A, B, A take three draws rather
    // than two.
    if (texture != texture_) {
        Flush();
        texture_ = texture;
    }
    const auto vertex = [&](int corner, float u, float v) {
        return Vertex{corners[static_cast<std::size_t>(corner)], u, v, color};
    };
    // v grows downwards, so the bottom corners take uv.bottom: with the default UvRect,
    // bottom-left gets (0, 1) and top-right (1, 0).
    const Vertex bottomLeft = vertex(0, uv.left, uv.bottom);
    const Vertex bottomRight = vertex(1, uv.right, uv.bottom);
    const Vertex topRight = vertex(2, uv.right, uv.top);
    const Vertex topLeft = vertex(3, uv.left, uv.top);
    // Two triangles sharing the diagonal from bottom-left to top-right, both wound the same way so
    // that culling treats them alike.
    vertices_.insert(vertices_.end(), {bottomLeft, bottomRight, topRight, bottomLeft, topRight, topLeft});
}

void QuadBatch::Flush() {
    if (vertices_.empty()) {
        return;
    }
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    glBindVertexArray(0);
    // Emptied so that a second Flush does not draw the same quads again.
    vertices_.clear();
}

}  // namespace render

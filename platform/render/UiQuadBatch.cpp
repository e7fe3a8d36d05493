/*
 * Gathers quads as triangle vertices in memory and sends them to OpenGL with one draw call for
 * each run of quads sharing a texture. Begin sets the frame's state and shader, Add appends a quad
 * and flushes first when the texture changes, and Flush uploads and draws what has gathered. Quads
 * therefore appear in the order they were added, and the last run is drawn only by a closing
 * Flush.
 */
#include "platform/render/UiQuadBatch.h"

#include <cstddef>

namespace render {
namespace {

// Maps pixels to clip space: in a drawable 800 wide, x = 200 becomes 200 / 800 * 2 - 1 = -0.5.
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
uniform vec2 drawableSize;
out vec2 fragmentUv;
out vec4 fragmentColor;
void main() {
    gl_Position = vec4(position / drawableSize * 2.0 - 1.0, 0.0, 1.0);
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

// With a buffer bound, glVertexAttribPointer reads its pointer argument as a byte offset into that
// buffer.
void* AttributeOffset(std::size_t bytes) { return reinterpret_cast<void*>(bytes); }

}  // namespace

UiQuadBatch::UiQuadBatch() : program_(kVertexShader, kFragmentShader) {
    sizeUniform_ = program_.Uniform("drawableSize");
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindVertexArray(vertexArray_);
    // The buffer must be bound before the attribute calls below, since each of them stores the
    // current buffer in the vertex array.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    constexpr GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, AttributeOffset(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, AttributeOffset(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, AttributeOffset(offsetof(Vertex, r)));
    glBindVertexArray(0);
}

UiQuadBatch::~UiQuadBatch() {
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void UiQuadBatch::Begin(int width, int height) {
    vertices_.clear();
    // Quads left over without a Flush are discarded above, not drawn.
    texture_ = 0;
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    // Colour is weighted by its alpha, while alpha itself adds up as coverage: 0.5 over 0.5 gives
    // 0.5 + 0.5 * 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // The glUniform calls below write to the program in use, so this comes first.
    program_.Use();
    glUniform2f(sizeUniform_, static_cast<float>(width), static_cast<float>(height));
    glUniform1i(program_.Uniform("picture"), 0);
    glActiveTexture(GL_TEXTURE0);
}

void UiQuadBatch::Add(GLuint texture, const Corners& corners, const UvRect& uv, math::Color color) {
    if (texture != texture_) {
        // The gathered quads belong to the old texture, so they are drawn before texture_ changes.
        Flush();
        texture_ = texture;
    }
    const auto vertex = [&](int corner, float u, float v) {
        const math::Vector2 at = corners[static_cast<std::size_t>(corner)];
        return Vertex{at.x, at.y, u, v, color.r, color.g, color.b, color.a};
    };
    const Vertex bottomLeft = vertex(0, uv.left, uv.bottom);
    const Vertex bottomRight = vertex(1, uv.right, uv.bottom);
    const Vertex topRight = vertex(2, uv.right, uv.top);
    const Vertex topLeft = vertex(3, uv.left, uv.top);
    // Two triangles that share the diagonal from bottom-left to top-right.
    vertices_.insert(vertices_.end(), {bottomLeft, bottomRight, topRight, bottomLeft, topRight, topLeft});
}

void UiQuadBatch::Flush() {
    if (vertices_.empty()) {
        return;
    }
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // Replaces the buffer's whole storage, so its size follows each run.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    glBindVertexArray(0);
    vertices_.clear();
}

}  // namespace render

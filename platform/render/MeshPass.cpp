/*
 * Shades indexed triangles with one colour per draw, a directional light and an ambient term.
 * Begin binds the program and sets what a whole pass shares, the camera matrix and the light; Draw
 * then sets the matrices and colour of one sub-mesh and issues its indices. Draw relies on the
 * program Begin bound, so Begin comes first and no other program may be bound in between.
 */
#include "platform/render/MeshPass.h"

namespace render {
namespace {

constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
uniform mat4 viewProjection;
uniform mat4 model;
uniform mat3 normalMatrix;
out vec3 worldNormal;
void main() {
    worldNormal = normalMatrix * normal;
    gl_Position = viewProjection * (model * vec4(position, 1.0));
}
)";

// Interpolation changes a normal's length, so it is normalised per fragment; a zero normal gets
// ambient light only instead of an undefined inverse root. The sum is capped: ambient 0.35 plus
// light 0.7 at full diffuse makes 1.05, used as 1.
constexpr const char* kFragmentShader = R"(#version 330 core
in vec3 worldNormal;
uniform vec4 color;
uniform vec3 towardsLight;
uniform vec3 lightColor;
uniform vec3 ambient;
out vec4 fragmentColor;
void main() {
    float length2 = dot(worldNormal, worldNormal);
    float diffuse = length2 > 0.0 ? max(dot(worldNormal * inversesqrt(length2), towardsLight), 0.0) : 0.0;
    fragmentColor = vec4(color.rgb * min(ambient + lightColor * diffuse, vec3(1.0)), color.a);
}
)";

}  // namespace

MeshPass::MeshPass()
    : program_(kVertexShader, kFragmentShader),
      viewProjection_(program_.Uniform("viewProjection")),
      model_(program_.Uniform("model")),
      normalMatrix_(program_.Uniform("normalMatrix")),
      color_(program_.Uniform("color")),
      towardsLight_(program_.Uniform("towardsLight")),
      lightColor_(program_.Uniform("lightColor")),
      ambient_(program_.Uniform("ambient")) {}

void MeshPass::Begin(const Matrix4& viewProjection, const Lighting& lighting) const {
    program_.Use();
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, viewProjection.data());
    // Turned round to point at the light and made unit length for the shader's dot product, so the
    // direction must not be zero. For (0.3, -1, 0.6), about 1.204 long, this gives about (-0.25,
    // 0.83, -0.50).
    const math::Vector3 towards = -lighting.direction / lighting.direction.magnitude();
    glUniform3f(towardsLight_, towards.x, towards.y, towards.z);
    glUniform3f(lightColor_, lighting.color.r, lighting.color.g, lighting.color.b);
    glUniform3f(ambient_, lighting.ambient.r, lighting.ambient.g, lighting.ambient.b);
}

void MeshPass::Draw(const GpuMesh& mesh, int subMesh, const Matrix4& model, math::Color color) const {
    const GpuMesh::Range& range = mesh.subMeshes[static_cast<std::size_t>(subMesh)];
    if (range.count == 0) {
        return;
    }
    // Front faces run clockwise on screen, and the other way round where the model mirrors.
    glFrontFace(Determinant3(model) < 0.0f ? GL_CCW : GL_CW);
    glUniformMatrix4fv(model_, 1, GL_FALSE, model.data());
    glUniformMatrix3fv(normalMatrix_, 1, GL_FALSE, NormalMatrix(model).data());
    glUniform4f(color_, color.r, color.g, color.b, color.a);
    glBindVertexArray(mesh.vertexArray);
    // The offset is in bytes while range.first counts indices: first = 36 starts at byte 144.
    glDrawElements(
        GL_TRIANGLES, range.count, GL_UNSIGNED_INT,
        reinterpret_cast<const void*>(static_cast<std::size_t>(range.first) * sizeof(std::uint32_t)));
}

}  // namespace render

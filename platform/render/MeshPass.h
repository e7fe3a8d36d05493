#pragma once

#include "platform/math/Vector.h"
#include "platform/render/GlProgram.h"
#include "platform/render/Matrix4.h"
#include "platform/render/MeshCache.h"
#include "platform/render/SceneLooks.h"

namespace render {

// Draws uploaded sub-meshes in one colour each, lit by a directional light and an ambient term,
// their back faces culled.
class MeshPass {
  public:
    MeshPass();

    // Starts drawing through a camera; the program stays bound until another is used.
    void Begin(const Matrix4& viewProjection, const Lighting& lighting) const;
    void Draw(const GpuMesh& mesh, int subMesh, const Matrix4& model, math::Color color) const;

  private:
    GlProgram program_;
    GLint viewProjection_;
    GLint model_;
    GLint normalMatrix_;
    GLint color_;
    GLint towardsLight_;
    GLint lightColor_;
    GLint ambient_;
};

}  // namespace render

#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/mesh/Mesh.h"
#include "platform/render/Matrix4.h"
#include "platform/render/SceneLooks.h"

namespace engine {
class Camera;
class Renderer;
class SceneManager;
class SceneObject;
}  // namespace engine

namespace particles {
class ParticleSystem;
}

namespace ui {
class WorldText;
}

namespace render {

// What one frame draws, gathered from the objects active in the hierarchy of the loaded scenes,
// in scene and hierarchy order: the cameras, one sub-mesh with its world matrix and colour per
// draw, the live particle systems, the trails and the enabled world texts.
class SceneContents {
  public:
    // A renderer's colour comes from its property block under this name, else its material.
    static constexpr std::string_view kColorProperty = "_Color";

    struct MeshDraw {
        std::shared_ptr<const mesh::Mesh> mesh;
        int subMesh = 0;
        Matrix4 model;
        math::Color color;
    };
    struct ParticleDraw {
        const particles::ParticleSystem* system = nullptr;
        const ParticleLook* look = nullptr;
    };
    struct TrailDraw {
        std::vector<math::Vector3> points;  // oldest first, up to the object's position
        const TrailLook* look = nullptr;
    };
    struct TextDraw {
        const ui::WorldText* text = nullptr;
        math::Vector3 position;  // of its object, in the world
        math::Vector2 scale;     // of its object's x and y axes in the world
    };

    explicit SceneContents(const SceneLooks& looks) : looks_(looks) {}

    // Replaces the contents with what the scenes hold now.
    void Collect(const engine::SceneManager& scenes);

    const std::vector<const engine::Camera*>& cameras() const { return cameras_; }
    const std::vector<MeshDraw>& meshes() const { return meshes_; }
    const std::vector<ParticleDraw>& particles() const { return particles_; }
    const std::vector<TrailDraw>& trails() const { return trails_; }
    const std::vector<TextDraw>& texts() const { return texts_; }

  private:
    void Visit(const engine::SceneObject& object, const Matrix4& parentToWorld);
    void AddMeshes(const engine::SceneObject& object, const Matrix4& toWorld);
    void AddSubMeshes(const std::shared_ptr<const mesh::Mesh>& mesh, const Matrix4& toWorld,
                      const std::vector<std::string>& materials, const engine::Renderer* renderer);
    void AddEffects(const engine::SceneObject& object);
    void AddText(const engine::SceneObject& object, const Matrix4& toWorld);

    const SceneLooks& looks_;
    std::vector<const engine::Camera*> cameras_;
    std::vector<MeshDraw> meshes_;
    std::vector<ParticleDraw> particles_;
    std::vector<TrailDraw> trails_;
    std::vector<TextDraw> texts_;
};

}  // namespace render

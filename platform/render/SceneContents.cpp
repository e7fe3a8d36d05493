/*
 * Walks the loaded scenes and flattens them into the draw lists of one frame. Collect empties the
 * lists and visits each root object; Visit carries the world matrix down the hierarchy and lets
 * AddMeshes, AddEffects and AddText append what the object shows. Shapes, material colours and
 * effect looks come from the SceneLooks given at construction. The lists hold plain pointers to
 * components and looks, so these must stay alive while the lists are in use.
 */
#include "platform/render/SceneContents.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Camera.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TrailRenderer.h"
#include "platform/engine/Transform.h"
#include "platform/mesh/MeshFilter.h"
#include "platform/mesh/MeshRenderer.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/ui/Text.h"

namespace render {

void SceneContents::Collect(const engine::SceneManager& scenes) {
    cameras_.clear();
    meshes_.clear();
    particles_.clear();
    trails_.clear();
    texts_.clear();
    for (int i = 0; i < scenes.sceneCount(); ++i) {
        for (const engine::SceneObject* root : scenes.GetSceneAt(i)->GetRootObjects()) {
            Visit(*root, Matrix4::Identity());
        }
    }
}

void SceneContents::Visit(const engine::SceneObject& object, const Matrix4& parentToWorld) {
    // An inactive object hides its whole subtree, since children are reached only through their
    // parent's visit.
    if (!object.activeSelf()) {
        return;
    }
    const engine::Transform& transform = object.transform();
    // The parent's matrix stands on the left, so a point goes through the local transform first: a
    // child at (1, 0, 0) under an unrotated parent at (5, 0, 0) with scale 2 lands at (7, 0, 0).
    const Matrix4 toWorld =
        parentToWorld * Matrix4::TranslationRotationScale(transform.localPosition(),
                                                          transform.localRotation(), transform.localScale());
    if (const auto* camera = object.GetComponent<engine::Camera>()) {
        cameras_.push_back(camera);
    }
    const auto* renderer = object.GetComponent<engine::Renderer>();
    // A disabled renderer hides the object's meshes, particles and trail, while its text and
    // children are still gathered. An object without a renderer passes, as it may have a shape by
    // its name.
    if (renderer == nullptr || renderer->enabled()) {
        AddMeshes(object, toWorld);
        AddEffects(object);
    }
    AddText(object, toWorld);
    for (int i = 0; i < transform.childCount(); ++i) {
        Visit(transform.GetChild(i)->sceneObject(), toWorld);
    }
}

// The object's own mesh, or else the shape its name is given.
void SceneContents::AddMeshes(const engine::SceneObject& object, const Matrix4& toWorld) {
    const auto* renderer = object.GetComponent<mesh::MeshRenderer>();
    const auto* filter = object.GetComponent<mesh::MeshFilter>();
    // Both components and a mesh with content are needed; a missing or empty mesh falls through to
    // the shape lookup.
    if (renderer != nullptr && filter != nullptr && filter->mesh() && !filter->mesh()->empty()) {
        AddSubMeshes(filter->mesh(), toWorld, renderer->materials(), renderer);
    } else if (const ShapeLook* shape = looks_.ShapeOf(object.name())) {
        AddSubMeshes(shape->mesh, toWorld, shape->materials, object.GetComponent<engine::Renderer>());
    }
}

// Sub-mesh i in material i; sub-meshes beyond the materials take the last one.
void SceneContents::AddSubMeshes(const std::shared_ptr<const mesh::Mesh>& mesh, const Matrix4& toWorld,
                                 const std::vector<std::string>& materials,
                                 const engine::Renderer* renderer) {
    const engine::MaterialPropertyBlock* block = renderer != nullptr ? &renderer->propertyBlock() : nullptr;
    // A colour in the property block replaces the material colour of every sub-mesh. The material
    // is then not looked up, so an unknown one is not reported either.
    const bool overridden = block != nullptr && block->HasColor(kColorProperty);
    for (int subMesh = 0; subMesh < mesh->subMeshCount(); ++subMesh) {
        // With two materials, sub-meshes 0, 1, 2 and 3 take materials 0, 1, 1 and 1.
        const auto material = std::min(static_cast<std::size_t>(subMesh), materials.size() - 1);
        const math::Color color =
            overridden ? block->GetColor(kColorProperty) : looks_.MaterialColor(materials[material]);
        meshes_.push_back({mesh, subMesh, toWorld, color});
    }
}

void SceneContents::AddEffects(const engine::SceneObject& object) {
    if (const auto* system = object.GetComponent<particles::ParticleSystem>();
        system != nullptr && system->enabled() && system->particleCount() > 0) {
        particles_.push_back({system, &looks_.ParticlesOf(object.name())});
    }
    if (const auto* trail = object.GetComponent<engine::TrailRenderer>();
        trail != nullptr && trail->enabled()) {
        TrailDraw draw{{}, &looks_.TrailOf(object.name())};
        for (const engine::TrailRenderer::Point& point : trail->points()) {
            draw.points.push_back(point.position);
        }
        // While emitting, the strip runs on from the last recorded point to where the object is
        // now. A trail without recorded points gets no such point.
        if (!draw.points.empty() && trail->emitting()) {
            draw.points.push_back(object.transform().position());
        }
        // A strip needs two points to have any length.
        if (draw.points.size() >= 2) {
            trails_.push_back(std::move(draw));
        }
    }
}

void SceneContents::AddText(const engine::SceneObject& object, const Matrix4& toWorld) {
    const auto* text = object.GetComponent<ui::WorldText>();
    if (text == nullptr || !text->enabled()) {
        return;
    }
    // The length of a matrix column is the world scale along that axis, whatever the rotation: a
    // column (0, 2, 0) gives 2. The result is never negative, so mirroring does not show in it.
    const auto axisLength = [&toWorld](int column) {
        return std::hypot(toWorld.at(0, column), toWorld.at(1, column), toWorld.at(2, column));
    };
    // The zero vector is the object's own origin, so transforming it yields the object's world
    // position.
    texts_.push_back({text, toWorld.TransformPoint({}), {axisLength(0), axisLength(1)}});
}

}  // namespace render

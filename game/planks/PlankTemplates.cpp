/*
 * Builds the scene objects for planks, debris, cubes, stacks and damage models.
 * RegisterPlankTemplates ties names to builder functions, and some builders fetch other templates
 * by name through Load: Plank needs PlankDebris, PlankStackView needs Plank, and CubeBlock needs
 * Cube. Those names must be registered by the time such a builder runs. CreateDamageModel uses no
 * template and assembles its object directly, sharing the particle helper with the stack view.
 */
#include "game/planks/PlankTemplates.h"

#include <stdexcept>
#include <utility>

#include "game/planks/DamageModel.h"
#include "game/planks/LevelContainer.h"
#include "game/planks/PlankView.h"
#include "game/planks/SimpleObjectSlicer.h"
#include "game/planks/StackView.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/Host.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/SceneObject.h"
#include "platform/mesh/MeshFilter.h"
#include "platform/mesh/MeshRenderer.h"
#include "platform/mesh/Primitives.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/StaticBody.h"

namespace tessera {
namespace {

const std::shared_ptr<const mesh::Mesh>& UnitBox() {
    // The static is built once, on the first call, and the boxes share that one mesh.
    static const auto box = std::make_shared<const mesh::Mesh>(mesh::primitives::Box(math::Vector3::one()));
    return box;
}

engine::Prefab Load(engine::Host& host, const char* name) {
    auto prefab = host.resources().Load(name);
    // A missing name throws here, so a builder stops before its view is added with an empty
    // template.
    if (!prefab) {
        throw std::logic_error(std::string("the template '") + name + "' is not registered");
    }
    return *prefab;
}

// A unit box drawn by a mesh renderer.
mesh::MeshRenderer& AddBoxLook(engine::SceneObject& object) {
    object.AddComponent<mesh::MeshFilter>().setMesh(UnitBox());
    return object.AddComponent<mesh::MeshRenderer>();
}

// A unit box that physics moves.
physics::Rigidbody& AddBoxBody(engine::SceneObject& object) {
    object.AddComponent<engine::BoxCollider>();
    return object.AddComponent<physics::Rigidbody>();
}

void BuildPlank(engine::SceneObject& root) {
    engine::Host& host = root.host();
    PlankView::Fields fields;
    engine::SceneObject& whole = host.CreateObject("Plank", &root.transform());
    fields.Plank = &whole.transform();
    // Renderers ends up holding the whole plank, the two pieces and the two separators, in that
    // order; moving a step changes the indices.
    fields.Renderers.push_back(&AddBoxLook(whole));
    whole.AddComponent<engine::BoxCollider>();
    whole.AddComponent<physics::StaticBody>();  // what falls on the stack lands on it
    for (const char* name : {"Piece0", "Piece1"}) {
        engine::SceneObject& piece = host.CreateObject(name, &root.transform());
        fields.Renderers.push_back(&AddBoxLook(piece));
        fields.CrackedPieces.push_back(&AddBoxBody(piece));
    }
    for (const char* name : {"Separator0", "Separator1"}) {
        engine::SceneObject& separator = host.CreateObject(name, &root.transform());
        fields.Renderers.push_back(&AddBoxLook(separator));
        fields.Separators.push_back(&AddBoxBody(separator));
    }
    fields.Debris = Load(host, "PlankDebris");
    // Added last, because the filled fields are moved into the view.
    root.AddComponent<PlankView>(std::move(fields));
}

// PlankDebris and Cube both come from this builder. LevelContainer looks for the rigid body on the
// root, so it has to stay there.
void BuildBox(engine::SceneObject& root) {
    AddBoxLook(root);
    AddBoxBody(root);
}

// Bursts on demand only, drawn by a renderer beside them.
particles::ParticleSystem& AddImpactParticles(engine::SceneObject& parent, particles::Shape::Type shape) {
    engine::SceneObject& impact = parent.host().CreateObject("ImpactParticles", &parent.transform());
    particles::ParticleSystem::Settings settings;
    settings.playOnAwake = false;
    settings.shape.type = shape;
    impact.AddComponent<engine::Renderer>();
    return impact.AddComponent<particles::ParticleSystem>(settings);
}

void BuildStackView(engine::SceneObject& root) {
    root.AddComponent<StackView>(
        StackView::Fields{.ImpactParticles = &AddImpactParticles(root, particles::Shape::Type::Box),
                          .PlankTemplate = Load(root.host(), "Plank")});
}

void BuildCubeBlock(engine::SceneObject& root) {
    root.AddComponent<LevelContainer>(LevelContainer::Fields{.CubeTemplate = Load(root.host(), "Cube")});
}

}  // namespace

void RegisterPlankTemplates(engine::Resources& resources) {
    // Plank comes before the PlankDebris that it loads, which works as long as a builder runs
    // after registration and not during it.
    resources.Register("Plank", BuildPlank);
    resources.Register("PlankDebris", BuildBox);
    resources.Register("Cube", BuildBox);
    resources.Register("PlankStackView", BuildStackView);
    resources.Register("CubeBlock", BuildCubeBlock);
}

DamageModel& CreateDamageModel(engine::Host& host, engine::Transform* parent, mesh::AsyncMeshSlicer& slicer,
                               std::shared_ptr<const mesh::Mesh> shape, const std::string& material) {
    // Checked before anything is created, so a refused call leaves no objects behind.
    if (!shape) {
        throw std::invalid_argument("a damage model needs a mesh to cut");
    }
    engine::SceneObject& model = host.CreateObject("DamageModel", parent);
    // The block sits under the model because cuts replace it, while the model and its particles
    // have to last through the later steps.
    engine::SceneObject& block = host.CreateObject("Block", &model.transform());
    auto& collider = block.AddComponent<engine::BoxCollider>();
    // The collider takes its box from the shape while the pointer is still held; setMesh below
    // moves it away.
    collider.setCenter(shape->bounds().center);
    collider.setSize(shape->bounds().size());
    block.AddComponent<mesh::MeshFilter>().setMesh(std::move(shape));
    block.AddComponent<mesh::MeshRenderer>().setMaterial(material);
    // Kinematic, so the block stays in place until DamageModel lets its pieces go.
    block.AddComponent<physics::Rigidbody>().setKinematic(true);
    auto& sliceable = block.AddComponent<SimpleObjectSlicer>(slicer);
    // The cut faces get the same material as the outside.
    sliceable.setCapMaterial(material);
    return model.AddComponent<DamageModel>(DamageModel::Fields{
        .ImpactParticles = &AddImpactParticles(model, particles::Shape::Type::Sphere), .Slicer = &sliceable});
}

}  // namespace tessera

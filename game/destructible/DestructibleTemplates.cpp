/*
 * Assembles the scene objects of the stack in code and registers a builder for each under its
 * resource name. Small helpers add children, meshes and dust; the build functions wire the
 * resulting components into the views by reference or pointer, so the parts are created before the
 * view that uses them. Layers share one builder class, set up from a table of looks, while debris
 * pieces start without mesh or material and get both from PhysicsParticleView::Setup.
 */
#include "game/destructible/DestructibleTemplates.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/destructible/DestructibleView.h"
#include "game/destructible/HealthBarView.h"
#include "game/destructible/ImpactHandler.h"
#include "game/destructible/ParticleEmitter.h"
#include "game/destructible/PhysicsParticleView.h"
#include "game/destructible/RendererContainer.h"
#include "game/destructible/StackView2.h"
#include "game/destructible/StackableObjectView.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"
#include "platform/mesh/MeshFilter.h"
#include "platform/mesh/MeshRenderer.h"
#include "platform/mesh/Primitives.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/StaticBody.h"
#include "platform/ui/Text.h"

namespace tessera {
namespace {

using math::Vector3;
using SharedMesh = std::shared_ptr<const mesh::Mesh>;

constexpr const char* kDebrisTemplate = "StackDebris";
constexpr Vector3 kHealthBarSize{1.2f, 0.3f, 0.05f};
constexpr float kPieceLateralForce = 2.0f;
constexpr float kPieceVerticalForce = 3.0f;

// What sets one layer template apart. The size is the full extent of the whole layer, from which
// the colliders, both half pieces, the dust volume and the bounds are derived; the debris material
// is kept apart from the two layer materials.
struct LayerLook {
    const char* name;
    Vector3 size;
    std::array<const char*, 2> materials;
    const char* debrisMaterial;
};
constexpr std::array kLayerLooks{
    LayerLook{"StackableWood", {3.0f, 0.4f, 3.0f}, {"WoodLight", "WoodDark"}, "WoodDebris"},
    LayerLook{"StackableStone", {3.0f, 0.5f, 3.0f}, {"StoneLight", "StoneDark"}, "StoneDebris"},
    LayerLook{"StackableGlass", {2.5f, 0.3f, 2.5f}, {"GlassClear", "GlassTinted"}, "GlassShards"},
};

SharedMesh BoxMesh(Vector3 size) { return std::make_shared<const mesh::Mesh>(mesh::primitives::Box(size)); }

// The position is relative to the parent, so a built object can be placed as a whole by moving its
// root.
engine::SceneObject& Child(engine::SceneObject& parent, std::string name, Vector3 localPosition = {}) {
    engine::SceneObject& child = parent.host().CreateObject(std::move(name), &parent.transform());
    child.transform().setLocalPosition(localPosition);
    return child;
}

// Returns the renderer so that a RendererContainer can collect it. Without a material argument it
// starts with an empty name and waits for the container's SetMaterial.
mesh::MeshRenderer& AddMesh(engine::SceneObject& object, SharedMesh shape, std::string material = {}) {
    object.AddComponent<mesh::MeshFilter>().setMesh(std::move(shape));
    auto& renderer = object.AddComponent<mesh::MeshRenderer>();
    renderer.setMaterial(std::move(material));
    return renderer;
}

particles::ParticleSystem& AddDust(engine::SceneObject& object, Vector3 size) {
    particles::ParticleSystem::Settings settings;
    // Dust comes only from explicit bursts, not from the system waking up.
    settings.playOnAwake = false;
    settings.startLifetime = 0.6f;
    settings.startSpeed = 2.0f;
    settings.gravity = {0.0f, -4.0f, 0.0f};
    settings.shape = {.type = particles::Shape::Type::Box, .size = size};
    return object.AddComponent<particles::ParticleSystem>(settings);
}

void BuildDestructibleView(engine::SceneObject& root) {
    engine::SceneObject& stackObject = Child(root, "Stack");
    particles::ParticleSystem& impact = AddDust(Child(stackObject, "ImpactParticles"), Vector3::one());
    auto& stack = stackObject.AddComponent<StackView2>(impact);

    engine::SceneObject& bar = Child(root, "HealthBar");
    bar.transform().setLocalScale(Vector3::zero());  // hidden until the first stage
    AddMesh(Child(bar, "Background"), BoxMesh(kHealthBarSize), "HealthBarBackground");
    // The mesh sits half its width right of the Fill pivot, so its left edge lies on the pivot and
    // stays put while Fill shrinks: scaled to 0.25 in X it spans -0.5 to -0.25. In depth the
    // background's front is at -0.025, the fill's at -0.055 and the text at -0.06, so each shows
    // in front of the one before.
    engine::SceneObject& fill = Child(bar, "Fill", {-0.5f, 0.0f, -0.03f});  // scaled from its left end
    AddMesh(Child(fill, "FillMesh", {0.5f, 0.0f, 0.0f}), BoxMesh({1.0f, 0.2f, 0.05f}), "HealthBarFill");
    auto& text = Child(bar, "HealthText", {0.0f, 0.0f, -0.06f}).AddComponent<ui::WorldText>();
    text.setColor(math::Color::white());
    auto& healthBar = bar.AddComponent<HealthBarView>(
        HealthBarView::Fields{.HealthText = &text, .Fill = &fill.transform(), .Size = kHealthBarSize});

    // Comes last because the view takes references to the health bar and the stack built above.
    root.AddComponent<DestructibleView>(healthBar, stack);
}

void BuildDebris(engine::SceneObject& root) {
    root.AddComponent<engine::BoxCollider>();  // a unit cube, scaled with the piece
    auto& body = root.AddComponent<physics::Rigidbody>();
    auto& filter = root.AddComponent<mesh::MeshFilter>();
    auto& renderer = root.AddComponent<mesh::MeshRenderer>();
    root.AddComponent<PhysicsParticleView>(
        PhysicsParticleView::Fields{.Rigidbody = &body, .MeshRenderer = &renderer, .MeshFilter = &filter});
}

// A layer of `look.size` centred on its origin; its broken look splits it into a left and a right
// half, kicked apart.
class LayerBuilder {
  public:
    // The meshes are made once here and held by shared pointers, so every layer built by this
    // builder, or by a copy of it, uses the same geometry. The debris mesh is a unit cube to match
    // the unit collider in BuildDebris, as both are scaled with the piece.
    explicit LayerBuilder(const LayerLook& look)
        : _look(look),
          _materials(look.materials.begin(), look.materials.end()),
          _whole(BoxMesh(look.size)),
          _half(BoxMesh({look.size.x * 0.5f, look.size.y, look.size.z})),
          _debris(BoxMesh(Vector3::one())) {}

    void operator()(engine::SceneObject& root) const {
        engine::SceneObject& whole = Child(root, "Default");
        // The collider takes the exact layer size, and the static body keeps the whole layer in
        // place under what rests on it.
        whole.AddComponent<engine::BoxCollider>().setSize(_look.size);
        whole.AddComponent<physics::StaticBody>();
        auto& defaultContainer =
            whole.AddComponent<RendererContainer>(std::vector{&AddMesh(whole, _whole)}, _materials);

        engine::SceneObject& broken = Child(root, "Broken");
        // Switched off before the dust is added, because ParticleEmitter bursts whenever it is
        // enabled; the burst then comes when the broken look is switched on.
        broken.SetActive(false);
        std::vector<mesh::MeshRenderer*> pieces;
        for (const float side : {-1.0f, 1.0f}) {
            // Each half is centred a quarter of the width from the middle: for a width of 3 the
            // centres are at -0.75 and 0.75 and the halves 1.5 wide, so together they fill the
            // whole layer's space.
            engine::SceneObject& piece = Child(broken, side < 0.0f ? "PieceLeft" : "PieceRight",
                                               {side * _look.size.x * 0.25f, 0.0f, 0.0f});
            piece.AddComponent<engine::BoxCollider>().setSize(
                {_look.size.x * 0.5f, _look.size.y, _look.size.z});
            auto& body = piece.AddComponent<physics::Rigidbody>();
            pieces.push_back(&AddMesh(piece, _half));
            // The sign of the side sends the left piece to -X and the right one to +X, both with
            // the same upward kick.
            piece.AddComponent<ImpactHandler>(body, side * kPieceLateralForce, kPieceVerticalForce);
        }
        engine::SceneObject& dust = Child(broken, "Dust");
        dust.AddComponent<ParticleEmitter>(AddDust(dust, _look.size));
        // Made after the loop, since it takes over the finished list of pieces. It has the same
        // material list as the whole look, so one index gives both looks the same material.
        auto& brokenContainer = broken.AddComponent<RendererContainer>(std::move(pieces), _materials);

        // The view switches between the two looks through these pointers, which refer to objects
        // under the same root. The bounds are centred on the origin, as the whole mesh is.
        root.AddComponent<StackableObjectView>(StackableObjectView::Fields{
            .Default = &whole.transform(),
            .Broken = &broken.transform(),
            .DefaultContainer = &defaultContainer,
            .BrokenContainer = &brokenContainer,
            .Bounds = math::Bounds::FromCenterSize(Vector3::zero(), _look.size),
            .DebrisTemplate = kDebrisTemplate,
            .ParticleMaterial = _look.debrisMaterial,
            .ParticleMesh = _debris,
        });
    }

  private:
    // Held by value, so the builder doesn't depend on the lifetime of the look passed in.
    LayerLook _look;
    std::vector<std::string> _materials;
    SharedMesh _whole;
    SharedMesh _half;
    SharedMesh _debris;
};

}  // namespace

void RegisterDestructibleTemplates(engine::Resources& resources) {
    resources.Register(DestructibleView::Asset, BuildDestructibleView);
    resources.Register(kDebrisTemplate, BuildDebris);
    for (const LayerLook& look : kLayerLooks) {
        resources.Register(look.name, LayerBuilder(look));
    }
}

}  // namespace tessera

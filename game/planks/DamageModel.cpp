/*
 * Cuts a mesh in steps, each started by the result of the one before. For a positive share Hit
 * leads through Cut to OnSlice and, after a delay, to a second Cut that ends in OnSlice2;
 * otherwise the split comes at once. The planes are placed from the bounds last measured by Awake
 * or Setup, not from the mesh at the time of the hit. A missed cut is logged and ends the chain.
 */
#include "game/planks/DamageModel.h"

#include "app/services/tweens/AppTweens.h"
#include "game/planks/Breakage.h"
#include "game/planks/SimpleObjectSlicer.h"
#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Logging.h"
#include "platform/mesh/MeshFilter.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tweens.h"

namespace tessera {
namespace {

using math::Vector3;

constexpr int kImpactParticles = 20;

const logging::Logger& Log() { return logging::GetLogger("tessera.DamageModel"); }

physics::Rigidbody* BodyOf(const engine::SceneObject& object) {
    return object.GetComponent<physics::Rigidbody>();
}

}  // namespace

DamageModel::DamageModel(Fields fields) : _impactParticles(fields.ImpactParticles), _slicer(fields.Slicer) {}

void DamageModel::Awake() { _bounds = CalculateObjectBounds(); }

void DamageModel::Setup() { _bounds = CalculateObjectBounds(); }

math::Bounds DamageModel::CalculateObjectBounds() const {
    // Starts at the origin with no size, so the result takes in the origin even when the meshes
    // lie away from it.
    math::Bounds bounds;
    if (const auto* own = sceneObject().GetComponent<mesh::MeshFilter>(); own != nullptr && own->mesh()) {
        bounds.Encapsulate(own->mesh()->bounds());
    }
    for (const mesh::MeshFilter* filter : sceneObject().GetComponentsInChildren<mesh::MeshFilter>()) {
        if (filter->mesh()) {
            const math::Bounds shape = filter->mesh()->bounds();
            bounds.Encapsulate(math::Bounds{shape.center + filter->transform().position(), shape.extents});
        }
    }
    return bounds;
}

void DamageModel::Hit(float percent) {
    if (_impactParticles != nullptr) {
        _impactParticles->Emit(kImpactParticles);
    }
    // Held weakly, because a cut replaces the object: a hit after that finds null here and stops
    // with a log entry.
    SimpleObjectSlicer* slicer = _slicer.get();
    if (slicer == nullptr) {
        Log().Error("'{}' has nothing left to cut: its object was cut or destroyed", sceneObject().name());
        return;
    }
    if (percent <= 0.0f) {
        Cut(*slicer, SplitPlane(), &DamageModel::OnSlice2);
    } else {
        // With a bottom at 0.5, a height of 2 and a percent of 0.25, the cut lies at 0.5 + 2 *
        // 0.25 = 1.
        const float height = _bounds.min().y + _bounds.size().y * percent;
        Cut(*slicer, mesh::Plane(Vector3::up(), Vector3{0.0f, height, 0.0f}), &DamageModel::OnSlice);
    }
}

void DamageModel::OnSlice(const mesh::SliceResult& obj) {
    if (!obj.sliced()) {
        Log().Warn("the cut across '{}' missed its mesh", sceneObject().name());
        return;
    }
    // The plane's normal points up, so the positive side is the top. The lower part is left as it
    // is.
    if (physics::Rigidbody* top = BodyOf(*obj.positive)) {
        top->setKinematic(false);
    }
    // The top may be destroyed during the delay, so the delayed call looks it up again before it
    // cuts.
    const engine::WeakRef<mesh::Sliceable> top(obj.positive->GetComponent<mesh::Sliceable>());
    // SetTarget ties the call to this model's lifetime, which is what lets the lambda hold a plain
    // this.
    AppTweens::Instance()
        .DelayedCall(
            SecondCutDelay,
            [this, top] {
                if (mesh::Sliceable* target = top.get()) {
                    Cut(*target, SplitPlane(), &DamageModel::OnSlice2);
                } else {
                    Log().Warn("the top of '{}' is gone; it is not split", sceneObject().name());
                }
            },
            /*ignoreTimeScale=*/true)
        .SetTarget(this, lifetime());
}

void DamageModel::OnSlice2(const mesh::SliceResult& obj) {
    if (!obj.sliced()) {
        Log().Warn("the split of '{}' missed its mesh", sceneObject().name());
        return;
    }
    // The normal of SplitPlane points right, so the negative side is the left piece.
    physics::Rigidbody* left = BodyOf(*obj.negative);
    physics::Rigidbody* right = BodyOf(*obj.positive);
    if (left == nullptr || right == nullptr) {
        Log().Error("the pieces of '{}' have no rigid bodies to throw", sceneObject().name());
        return;
    }
    // A kinematic body does not respond to forces, so this has to come before the kick.
    left->setKinematic(false);
    right->setKinematic(false);
    KickApart(*left, *right, {0.0f, 5.0f, 0.0f}, sceneObject().host().random());
}

mesh::Plane DamageModel::SplitPlane() const {
    return mesh::Plane(Vector3::right(), Vector3{_bounds.center.x, 0.0f, 0.0f});
}

void DamageModel::Cut(mesh::Sliceable& target, const mesh::Plane& plane, Step then) {
    // The result may arrive when the model is gone; the weak reference then drops the step.
    target.SliceAsync(plane,
                      [self = engine::WeakRef<DamageModel>(*this), then](const mesh::SliceResult& result) {
                          if (DamageModel* model = self.get()) {
                              (model->*then)(result);
                          }
                      });
}

}  // namespace tessera

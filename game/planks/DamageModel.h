#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/WeakRef.h"
#include "platform/math/Vector.h"
#include "platform/mesh/Plane.h"

namespace mesh {
class Sliceable;
struct SliceResult;
}  // namespace mesh
namespace particles {
class ParticleSystem;
}

namespace tessera {

class SimpleObjectSlicer;

// Breaks a mesh object by cutting it at run time: a hit of 0 or less splits it down the middle, a
// stronger one cuts off its top at that share of its height and, a moment later, splits the top.
// The pieces fall and are thrown apart. Keep the model on an object that the cuts do not replace (a
// parent of the slicer's object): its later steps end with it.
class DamageModel final : public engine::Behaviour {
  public:
    // Between the horizontal cut and the split of the top, ignoring the time scale.
    static constexpr float SecondCutDelay = 0.05f;

    struct Fields {
        particles::ParticleSystem* ImpactParticles = nullptr;  // optional
        SimpleObjectSlicer* Slicer = nullptr;                  // the object to cut
    };

    explicit DamageModel(Fields fields);

    // Measures the object again.
    void Setup();
    void Hit(float percent);
    // After the horizontal cut: the top falls and is split SecondCutDelay later.
    void OnSlice(const mesh::SliceResult& obj);
    // After a split: both pieces fall, thrown apart.
    void OnSlice2(const mesh::SliceResult& obj);
    // The box from the origin over the object's own mesh and every mesh of it and its children,
    // each moved by its filter's world position.
    math::Bounds CalculateObjectBounds() const;

    const math::Bounds& bounds() const { return _bounds; }

  protected:
    void Awake() override;

  private:
    using Step = void (DamageModel::*)(const mesh::SliceResult&);

    // Upright, through the centre of the bounds.
    mesh::Plane SplitPlane() const;
    void Cut(mesh::Sliceable& target, const mesh::Plane& plane, Step then);

    particles::ParticleSystem* _impactParticles;
    engine::WeakRef<SimpleObjectSlicer> _slicer;
    math::Bounds _bounds;
};

}  // namespace tessera

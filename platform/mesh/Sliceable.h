#pragma once

#include <functional>
#include <string>
#include <utility>

#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"
#include "platform/mesh/AsyncMeshSlicer.h"
#include "platform/mesh/Plane.h"
#include "platform/mesh/StaticComponentManager.h"

namespace mesh {

// The two objects a cut made, on the plane's negative and positive side; both null when the
// plane missed.
struct SliceResult {
    engine::SceneObject* negative = nullptr;
    engine::SceneObject* positive = nullptr;
    bool sliced() const { return negative != nullptr && positive != nullptr; }
};

// What a cut takes from its object when it is asked for: the plane in world space and what the
// halves carry over.
struct SliceData {
    Plane plane;
    StaticComponentManager components;
};

// Makes its object's mesh cuttable off the main thread. A cut replaces the object by two new
// ones, each with its half of the mesh (the cut closed with `capMaterial()`), its renderer, its
// colliders, its rigid body and a sliceable of its own with the same cap material, so that the
// halves fall and can be cut again; the object itself goes through Host::Destroy (with its
// children). Subclasses may change the steps of a cut.
class Sliceable : public engine::Component {
  public:
    using Callback = std::function<void(const SliceResult&)>;

    // `slicer` does the cutting and must outlive the component's cuts.
    explicit Sliceable(AsyncMeshSlicer& slicer) : slicer_(slicer) {}

    const std::string& capMaterial() const { return capMaterial_; }
    void setCapMaterial(std::string material) { capMaterial_ = std::move(material); }

    // Cuts the object along `plane` (world space); called on the main thread. Once the cut is
    // done, back on the main thread, the halves are built and `done` (may be empty) is called with
    // them, or with no objects when the plane missed. Nothing happens when the object is
    // destroyed, or already cut by an earlier request, by then.
    void SliceAsync(const Plane& plane, Callback done = {});

  protected:
    // Runs when the cut is asked for. By default the object's own colliders are carried over.
    virtual SliceData PrepareData(const Plane& plane);
    // Runs once the halves are built (or the plane missed), before the callback.
    virtual void OnSliceFinished(const SliceResult& /*result*/) {}
    // Makes the two empty objects for the halves (both, never null). By default they are siblings of the
    // object with its local position, rotation and scale, named after it with "_neg" and "_pos".
    virtual SliceResult GetNewObjects();
    // Makes a half cuttable; by default with a plain Sliceable on the same slicer.
    virtual Sliceable& AddToHalf(engine::SceneObject& half);

    AsyncMeshSlicer& slicer() const { return slicer_; }

  private:
    void Finish(const SliceData& data, std::optional<MeshSlice> slice, const Callback& done);

    AsyncMeshSlicer& slicer_;
    std::string capMaterial_;
    bool cut_ = false;
};

}  // namespace mesh

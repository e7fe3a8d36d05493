/*
 * Runs a cut from request to finished halves. SliceAsync takes a snapshot through PrepareData and
 * hands its mesh and local plane to the slicer; the completion callback leads to Finish, which
 * creates, fills and equips the halves, or reports an empty result on a miss. The snapshot is
 * shared with the callback, so it lives until the cut is delivered.
 */
#include "platform/mesh/Sliceable.h"

#include <memory>

#include "platform/engine/Host.h"
#include "platform/engine/WeakRef.h"

namespace mesh {

void Sliceable::SliceAsync(const Plane& plane, Callback done) {
    auto data = std::make_shared<const SliceData>(PrepareData(plane));
    slicer_.Slice(data->components.mesh(), data->components.localPlane(),
                  [self = engine::WeakRef<Sliceable>(*this), data,
                   done = std::move(done)](std::optional<MeshSlice> slice) {
                      if (Sliceable* target = self.get()) {
                          target->Finish(*data, std::move(slice), done);
                      }
                  });
}

SliceData Sliceable::PrepareData(const Plane& plane) {
    return {plane,
            StaticComponentManager(sceneObject(), plane, sceneObject().GetComponents<engine::Collider>())};
}

SliceResult Sliceable::GetNewObjects() {
    const auto create = [this](const char* suffix) -> engine::SceneObject& {
        engine::SceneObject& object = sceneObject();
        engine::Transform* parent = object.transform().parent();
        // A root object has no parent to attach to, so its halves are created in its scene
        // instead. Sharing the parent is what makes the copied local values give the same world
        // placement.
        engine::SceneObject& half = parent != nullptr
                                        ? object.host().CreateObject(object.name() + suffix, parent)
                                        : object.host().CreateObject(object.name() + suffix, object.scene());
        half.transform().setLocalPosition(object.transform().localPosition());
        half.transform().setLocalRotation(object.transform().localRotation());
        half.transform().setLocalScale(object.transform().localScale());
        return half;
    };
    engine::SceneObject& negative = create("_neg");
    return {&negative, &create("_pos")};
}

Sliceable& Sliceable::AddToHalf(engine::SceneObject& half) { return half.AddComponent<Sliceable>(slicer_); }

void Sliceable::Finish(const SliceData& data, std::optional<MeshSlice> slice, const Callback& done) {
    // Of several overlapping requests the first successful one wins; later ones end here without
    // calling the hook or `done`. A miss leaves `cut_` false, so a later request can still
    // succeed.
    if (cut_) {
        return;
    }
    SliceResult result;
    if (slice) {
        result = GetNewObjects();
        data.components.Populate(*result.negative, std::move(slice->negative), capMaterial_);
        data.components.Populate(*result.positive, std::move(slice->positive), capMaterial_);
        // Set here rather than in AddToHalf, so overrides of that step keep the cap material too.
        AddToHalf(*result.negative).setCapMaterial(capMaterial_);
        AddToHalf(*result.positive).setCapMaterial(capMaterial_);
        cut_ = true;
        sceneObject().host().Destroy(sceneObject());
    }
    OnSliceFinished(result);
    if (done) {
        done(result);
    }
}

}  // namespace mesh

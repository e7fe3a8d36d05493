#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/mesh/Mesh.h"
#include "platform/mesh/MeshSlicer.h"
#include "platform/mesh/Plane.h"

namespace mesh {

// Cuts meshes on a worker thread of its own, one at a time in the order asked, and hands each
// result to the main thread through a poster: a callable, given by the owner, that queues an
// action to run there. The poster is called from the worker thread, must not throw and must outlive
// the slicer.
class AsyncMeshSlicer {
  public:
    using Action = std::function<void()>;
    using Poster = std::function<void(Action)>;
    // Nothing when the plane does not cut the mesh in two (see SliceMesh).
    using Completion = std::function<void(std::optional<MeshSlice>)>;

    explicit AsyncMeshSlicer(Poster poster);
    // Waits for the cut under way; cuts not yet started are dropped and never complete.
    ~AsyncMeshSlicer();
    AsyncMeshSlicer(const AsyncMeshSlicer&) = delete;
    AsyncMeshSlicer& operator=(const AsyncMeshSlicer&) = delete;

    // Queues a cut of `mesh` (none: nothing to cut) along `plane`, given in the mesh's space.
    // `done` runs through the poster with the result. Should the cut fail (it can only run out of
    // memory), the posted action throws that failure instead of calling `done`.
    void Slice(std::shared_ptr<const Mesh> mesh, Plane plane, Completion done);

  private:
    struct Job {
        std::shared_ptr<const Mesh> mesh;
        Plane plane;
        Completion done;
    };

    void Work();

    const Poster poster_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    std::thread worker_;  // last, so that everything it uses exists before it starts
};

}  // namespace mesh

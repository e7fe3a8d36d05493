/*
 * Runs SliceMesh on one background thread: Slice queues a job, and Work takes it out, cuts it and
 * posts the result or the failure. Both threads touch jobs_ and stopping_, and do so only while
 * holding mutex_.
 */
#include "platform/mesh/AsyncMeshSlicer.h"

#include <exception>
#include <stdexcept>
#include <utility>

namespace mesh {

AsyncMeshSlicer::AsyncMeshSlicer(Poster poster) : poster_(std::move(poster)) {
    // Checked before the thread starts, since destroying a running std::thread during a throw
    // would end the program.
    if (!poster_) {
        throw std::invalid_argument("AsyncMeshSlicer needs a poster");
    }
    worker_ = std::thread([this] { Work(); });
}

AsyncMeshSlicer::~AsyncMeshSlicer() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    worker_.join();
}

void AsyncMeshSlicer::Slice(std::shared_ptr<const Mesh> mesh, Plane plane, Completion done) {
    {
        const std::lock_guard lock(mutex_);
        jobs_.push_back({std::move(mesh), plane, std::move(done)});
    }
    wake_.notify_one();
}

void AsyncMeshSlicer::Work() {
    for (;;) {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) {
            return;
        }
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // Released during the cut, so that Slice can queue more jobs meanwhile.
        lock.unlock();
        std::optional<MeshSlice> slice;
        std::exception_ptr failure;
        try {
            if (job.mesh) {
                slice = SliceMesh(*job.mesh, job.plane);
            }
        } catch (...) {
            // An exception leaving the thread function would end the program, so the posted action
            // carries it instead.
            failure = std::current_exception();
        }
        if (failure) {
            poster_([failure] { std::rethrow_exception(failure); });
        } else {
            poster_([done = std::move(job.done), slice = std::move(slice)]() mutable {
                if (done) {
                    done(std::move(slice));
                }
            });
        }
    }
}

}  // namespace mesh

#pragma once

#include <cstddef>
#include <vector>

namespace ecs {

class Entity;
class Work;

// Told by the lists of work it watches when one gains its first entity or goes away.
class WorkWatcher {
public:
    virtual void Filled(std::size_t step) noexcept = 0;
    virtual void Gone(const Work& work) noexcept = 0;

protected:
    ~WorkWatcher() = default;
};

// The entities a system works through: its pass skips the system while the list is empty. The list
// tells its watchers (the passes holding the system's step) when it gains its first entity, so that a
// pass need not look at the lists of idle systems; on destruction it tells them it is gone.
class Work {
public:
    explicit Work(const std::vector<Entity*>& entities) noexcept : entities_(entities) {}
    ~Work();
    Work(const Work&) = delete;
    Work& operator=(const Work&) = delete;

    bool empty() const noexcept { return entities_.empty(); }

    // Called by the list's owner when the list has just gone from empty to one entity.
    void Filled() const noexcept {
        for (const Watching& watch : watches_) {
            watch.watcher->Filled(watch.step);
        }
    }

    // The watcher learns of the fillings of the list as the step it calls `step`.
    void Watch(WorkWatcher& watcher, std::size_t step);
    // Ends every watch of the watcher.
    void Unwatch(const WorkWatcher& watcher) noexcept;

private:
    struct Watching {
        WorkWatcher* watcher;
        std::size_t step;
    };

    const std::vector<Entity*>& entities_;
    std::vector<Watching> watches_;
};

}  // namespace ecs

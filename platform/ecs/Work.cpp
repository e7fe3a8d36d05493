#include "platform/ecs/Work.h"

namespace ecs {

Work::~Work() {
    // Each watcher once, although it may watch the list as several steps.
    while (!watches_.empty()) {
        WorkWatcher& watcher = *watches_.back().watcher;
        Unwatch(watcher);
        watcher.Gone(*this);
    }
}

void Work::Watch(WorkWatcher& watcher, std::size_t step) { watches_.push_back({&watcher, step}); }

void Work::Unwatch(const WorkWatcher& watcher) noexcept {
    std::erase_if(watches_, [&watcher](const Watching& watch) { return watch.watcher == &watcher; });
}

}  // namespace ecs

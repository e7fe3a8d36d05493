#pragma once

#include <vector>

#include "platform/ecs/Group.h"

namespace ecs {

enum class GroupEvent { Added, Removed, AddedOrRemoved };

// Gathers the entities for which its groups reported its events. Each entity is held once until the
// collector is cleared, and retained meanwhile, so it stays valid even if destroyed. A collector
// collects from construction on and must not outlive the groups it observes.
class CollectorBase {
public:
    struct Source {
        GroupBase* group;
        GroupEvent event;
    };

    explicit CollectorBase(std::vector<Source> sources);
    virtual ~CollectorBase();
    CollectorBase(const CollectorBase&) = delete;
    CollectorBase& operator=(const CollectorBase&) = delete;

    int count() const noexcept { return static_cast<int>(collected_.entities().size()); }
    bool empty() const noexcept { return collected_.entities().empty(); }
    const std::vector<Entity*>& collectedEntities() const noexcept { return collected_.entities(); }
    void ClearCollectedEntities() { collected_.Clear(); }
    // The collected entities as the work of a system.
    Work& work() noexcept { return collected_.work(); }

private:
    std::vector<Source> sources_;
    EntityCollection collected_{this};
};

template <class TEntity>
struct Trigger {
    Group<TEntity>* group;
    GroupEvent event;
};

template <class TEntity>
class Collector : public CollectorBase {
public:
    explicit Collector(std::vector<Trigger<TEntity>> triggers) : CollectorBase(ToSources(triggers)) {}

    TEntity* at(int i) const { return static_cast<TEntity*>(collectedEntities()[static_cast<std::size_t>(i)]); }

private:
    static std::vector<Source> ToSources(const std::vector<Trigger<TEntity>>& triggers) {
        std::vector<Source> sources;
        for (const Trigger<TEntity>& t : triggers) {
            sources.push_back({t.group, t.event});
        }
        return sources;
    }
};

}  // namespace ecs

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/ecs/Component.h"
#include "platform/ecs/Entity.h"
#include "platform/ecs/EntityCollection.h"
#include "platform/ecs/FirstError.h"
#include "platform/ecs/Matcher.h"
#include "platform/ecs/Work.h"

namespace ecs {

class GroupBase;

// Told of the changes of a group's membership it asks for. The framework's indices observe groups;
// collectors gather through entity collections.
class IGroupObserver {
public:
    virtual void OnEntityAdded(GroupBase& group, Entity& entity, int index, IComponent* component) = 0;
    virtual void OnEntityRemoved(GroupBase& group, Entity& entity, int index, IComponent* component) = 0;
    virtual void OnEntityUpdated(GroupBase& group, Entity& entity, int index, IComponent* previous,
                                 IComponent* current) = 0;

protected:
    ~IGroupObserver() = default;
};

// The reports of a group an observer asks for; a set of bits.
enum class GroupReports : std::uint8_t { Added = 1, Removed = 2, Updated = 4, All = 7 };

constexpr GroupReports operator|(GroupReports a, GroupReports b) noexcept {
    return static_cast<GroupReports>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}

// The entities of one context that match one matcher, kept current at every change. The entities are
// a flat array; removal moves the last entity into the gap, so the order is deterministic but not the
// order of arrival. Next to each entity the group packs the addresses of its records of the all-of
// slots, in the same order, so that an iteration over them reads memory in order.
class GroupBase {
public:
    explicit GroupBase(Matcher matcher);
    virtual ~GroupBase() = default;
    GroupBase(const GroupBase&) = delete;
    GroupBase& operator=(const GroupBase&) = delete;

    const Matcher& matcher() const noexcept { return matcher_; }
    int count() const noexcept { return static_cast<int>(entities_.size()); }
    bool ContainsEntity(const Entity* entity) const noexcept {
        return entity->id() < positions_.size() && positions_[entity->id()] >= 0;
    }
    // The one entity, nullptr when empty; an error when it holds several.
    Entity* GetSingleEntityBase() const;
    const std::vector<Entity*>& entities() const noexcept { return entities_; }
    // The entities as the work of a system.
    Work& work() noexcept { return work_; }

    // An observer is told the reports it asks for, in the order of addition; it may be added more than
    // once. Removal takes out its first addition.
    void AddObserver(IGroupObserver& observer, GroupReports reports = GroupReports::All);
    void RemoveObserver(IGroupObserver& observer);
    // A collection gathers the entities of the additions or removals asked for (a replace reports
    // both), before any observer is told of the change.
    void AddCollection(EntityCollection& collection, GroupReports reports);
    void RemoveCollection(EntityCollection& collection);

    // Called by the context.
    void HandleEntitySilently(Entity& entity);
    void HandleEntity(Entity& entity, int index, IComponent* component);
    void UpdateEntity(Entity& entity, int index, IComponent* previous, IComponent* current) {
        if (!ContainsEntity(&entity)) {
            return;
        }
        if (const std::int16_t column = PackedColumnOf(index); column >= 0) {
            const auto position = static_cast<std::size_t>(positions_[entity.id()]);
            records_[position * packedWidth() + static_cast<std::size_t>(column)] = current;
        }
        if (collecting_) {
            CollectInto(collectRemoved_, entity);
            CollectInto(collectAdded_, entity);
        }
        if (observed_) {
            TellUpdated(entity, index, previous, current);
        }
    }

    std::string ToString() const { return "Group(" + matcher_.ToString() + ")"; }

protected:
    // The column of an all-of slot in the packed records; an error for any other slot.
    std::size_t PackedColumn(int index) const;
    std::size_t packedWidth() const noexcept { return width_; }
    const std::vector<IComponent*>& packedRecords() const noexcept { return records_; }

private:
    using Observers = std::vector<IGroupObserver*>;
    using Collections = std::vector<EntityCollection*>;

    std::int16_t PackedColumnOf(int index) const noexcept {
        return static_cast<std::size_t>(index) < columns_.size() ? columns_[static_cast<std::size_t>(index)] : -1;
    }
    bool Insert(Entity& entity);
    bool Erase(Entity& entity);
    void TellUpdated(Entity& entity, int index, IComponent* previous, IComponent* current);
    // Collecting throws only when memory runs out.
    static void CollectInto(const Collections& collections, Entity& entity) {
        for (EntityCollection* collection : collections) {
            collection->Collect(entity);
        }
    }
    void UpdateListening() noexcept;

    // The members a change reads come first, so that they share few cache lines.
    std::vector<std::int32_t> positions_;  // by entity id, -1 when absent
    std::vector<IComponent*> records_;     // packedWidth() per entity, in the order of entities_
    std::size_t width_ = 0;                // the number of all-of slots
    std::vector<std::int16_t> columns_;    // by slot: the column of an all-of slot, else -1
    bool collecting_ = false;              // for a collection
    bool observed_ = false;                // by an observer
    // The collections and observers of each report, in the order of addition.
    Collections collectRemoved_;
    Collections collectAdded_;
    Observers removed_;
    Observers added_;
    Observers updated_;
    std::vector<Entity*> entities_;
    Work work_{entities_};
    Matcher matcher_;
};

template <class TEntity>
class Group : public GroupBase {
public:
    using GroupBase::GroupBase;

    // Empties the buffer, fills it with the group's entities in the group's order and returns it.
    std::vector<TEntity*>& GetEntities(std::vector<TEntity*>& buffer) const {
        buffer.clear();
        for (Entity* e : entities()) {
            buffer.push_back(static_cast<TEntity*>(e));
        }
        return buffer;
    }
    TEntity* GetSingleEntity() const { return static_cast<TEntity*>(GetSingleEntityBase()); }

    // Calls fn(entity, records...) for every entity in the group's order, with its records of the
    // given all-of slots (an error for another slot), read from the group's packed arrays. The call may
    // change records; an entity that joins or leaves the group meanwhile may be missed or visited
    // twice, so such changes belong in a loop over GetEntities.
    template <class... TRecords, class Fn>
    void Each(const std::array<int, sizeof...(TRecords)>& slots, Fn&& fn) const {
        std::array<std::size_t, sizeof...(TRecords)> columns{};
        for (std::size_t i = 0; i < slots.size(); ++i) {
            columns[i] = PackedColumn(slots[i]);
        }
        EachPacked<TRecords...>(columns, fn, std::index_sequence_for<TRecords...>{});
    }
    bool ContainsEntity(const TEntity* entity) const noexcept {
        return GroupBase::ContainsEntity(static_cast<const Entity*>(entity));
    }

private:
    template <class... TRecords, class Fn, std::size_t... I>
    void EachPacked(const std::array<std::size_t, sizeof...(TRecords)>& columns, Fn& fn,
                    std::index_sequence<I...>) const {
        const std::size_t width = packedWidth();
        for (std::size_t i = 0; i < entities().size(); ++i) {
            IComponent* const* row = packedRecords().data() + i * width;
            fn(static_cast<TEntity*>(entities()[i]), *static_cast<TRecords*>(row[columns[I]])...);
        }
    }
};

}  // namespace ecs

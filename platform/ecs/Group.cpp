/*
 * Keeps a group's entity array, its packed component records and its index of positions by entity
 * id in step as entities start or stop matching. A change enters through HandleEntity or
 * HandleEntitySilently, which test the entity's held slots and call Insert or Erase. Only when
 * membership really changed does HandleEntity pass the entity to the collections and then to the
 * observers. Row i of the records belongs to entity i, so both arrays must always be changed
 * together.
 */
#include "platform/ecs/Group.h"

#include <algorithm>

#include "platform/ecs/Error.h"
#include "platform/ecs/FirstError.h"

namespace ecs {
Entity* GroupBase::GetSingleEntityBase() const {
    if (entities_.size() > 1) {
        throw GroupSingleEntityError("Cannot get the single entity from " + ToString() + "!\nGroup contains " +
                                         std::to_string(entities_.size()) + " entities.",
                                     "Make sure that at most one entity matches the group's matcher.");
    }
    return entities_.empty() ? nullptr : entities_.front();
}

GroupBase::GroupBase(Matcher matcher) : matcher_(std::move(matcher)) {
    const std::vector<int>& slots = matcher_.allOfIndices();
    width_ = slots.size();
    if (!slots.empty()) {
        // Maps slots to columns: all-of slots 2 and 5 give a width of 2 and columns -1, -1, 0, -1,
        // -1, 1.
        columns_.assign(static_cast<std::size_t>(slots.back()) + 1, -1);  // all-of slots are sorted
        for (std::size_t column = 0; column < slots.size(); ++column) {
            columns_[static_cast<std::size_t>(slots[column])] = static_cast<std::int16_t>(column);
        }
    }
}

namespace {

bool Asks(GroupReports reports, GroupReports report) {
    return (static_cast<std::uint8_t>(reports) & static_cast<std::uint8_t>(report)) != 0;
}

// Erases in place, so the remaining items are still told in the order of addition; an absent item
// is ignored.
template <class T>
void RemoveFirst(std::vector<T*>& items, T& item) {
    auto it = std::find(items.begin(), items.end(), &item);
    if (it != items.end()) {
        items.erase(it);
    }
}

}  // namespace

void GroupBase::AddObserver(IGroupObserver& observer, GroupReports reports) {
    if (Asks(reports, GroupReports::Added)) {
        added_.push_back(&observer);
    }
    if (Asks(reports, GroupReports::Removed)) {
        removed_.push_back(&observer);
    }
    if (Asks(reports, GroupReports::Updated)) {
        updated_.push_back(&observer);
    }
    UpdateListening();
}

void GroupBase::RemoveObserver(IGroupObserver& observer) {
    RemoveFirst(added_, observer);
    RemoveFirst(removed_, observer);
    RemoveFirst(updated_, observer);
    UpdateListening();
}

// Only the Added and Removed bits count here; Updated alone puts the collection in no list.
void GroupBase::AddCollection(EntityCollection& collection, GroupReports reports) {
    if (Asks(reports, GroupReports::Added)) {
        collectAdded_.push_back(&collection);
    }
    if (Asks(reports, GroupReports::Removed)) {
        collectRemoved_.push_back(&collection);
    }
    UpdateListening();
}

void GroupBase::RemoveCollection(EntityCollection& collection) {
    RemoveFirst(collectAdded_, collection);
    RemoveFirst(collectRemoved_, collection);
    UpdateListening();
}

// Must follow every change to the lists, since UpdateEntity reads these two flags instead of the
// lists to skip work nobody listens for.
void GroupBase::UpdateListening() noexcept {
    collecting_ = !collectAdded_.empty() || !collectRemoved_.empty();
    observed_ = !added_.empty() || !removed_.empty() || !updated_.empty();
}

// A replace is told as a removal with the previous component, then an addition with the current
// one, then an update with both. UpdateEntity has already stored the current record, so even the
// removal observers find the new one in the packed arrays.
void GroupBase::TellUpdated(Entity& entity, int index, IComponent* previous, IComponent* current) {
    FirstError errors;
    errors.ForEach(removed_, [&](IGroupObserver& o) { o.OnEntityRemoved(*this, entity, index, previous); });
    errors.ForEach(added_, [&](IGroupObserver& o) { o.OnEntityAdded(*this, entity, index, current); });
    errors.ForEach(updated_, [&](IGroupObserver& o) { o.OnEntityUpdated(*this, entity, index, previous, current); });
    errors.RethrowIfAny();
}

std::size_t GroupBase::PackedColumn(int index) const {
    const std::int16_t column = PackedColumnOf(index);
    if (column < 0) {
        throw ComponentError("Cannot read component " + std::to_string(index) + " through " + ToString() + "!",
                             "Only the records of a group's all-of components are packed with its entities.");
    }
    return static_cast<std::size_t>(column);
}

// Changes membership without telling collections or observers; the group's work is still notified
// when the first entity arrives.
void GroupBase::HandleEntitySilently(Entity& entity) {
    if (matcher_.Matches(entity.heldSlots())) {
        Insert(entity);
    } else {
        Erase(entity);
    }
}

void GroupBase::HandleEntity(Entity& entity, int index, IComponent* component) {
    FirstError errors;
    if (matcher_.Matches(entity.heldSlots())) {
        // False for an entity already in the group, so a change that leaves it matching reports
        // nothing.
        if (Insert(entity)) {
            CollectInto(collectAdded_, entity);
            errors.ForEach(added_, [&](IGroupObserver& o) { o.OnEntityAdded(*this, entity, index, component); });
        }
    } else if (Erase(entity)) {
        CollectInto(collectRemoved_, entity);
        errors.ForEach(removed_, [&](IGroupObserver& o) { o.OnEntityRemoved(*this, entity, index, component); });
    }
    // Raised last, so a throwing observer neither undoes the membership change nor keeps the
    // others from being told.
    errors.RethrowIfAny();
}

bool GroupBase::Insert(Entity& entity) {
    if (ContainsEntity(&entity)) {
        return false;
    }
    // Ids index this array directly, so it grows to the highest id seen and does not shrink when
    // entities leave.
    if (entity.id() >= positions_.size()) {
        positions_.resize(entity.id() + 1, -1);
    }
    positions_[entity.id()] = static_cast<std::int32_t>(entities_.size());
    entities_.push_back(&entity);
    // Appends the row in all-of order, the same order the constructor used to number the columns.
    for (int slot : matcher_.allOfIndices()) {
        records_.push_back(entity.components_[static_cast<std::size_t>(slot)]);
    }
    // Filled is called only when the group goes from empty to one entity, not for later arrivals.
    if (entities_.size() == 1) {
        work_.Filled();
    }
    return true;
}

bool GroupBase::Erase(Entity& entity) {
    if (!ContainsEntity(&entity)) {
        return false;
    }
    const std::int32_t position = positions_[entity.id()];
    // Fills the gap with the last entity: erasing A from A, B, C leaves C, B. With two columns,
    // C's records at 4 and 5 are copied to 0 and 1, and the array is cut to 4.
    Entity* last = entities_.back();
    entities_[static_cast<std::size_t>(position)] = last;
    positions_[last->id()] = position;
    entities_.pop_back();
    // Must come after the last entity's position is written: when the erased entity is itself the
    // last, that write would otherwise mark it as present again.
    positions_[entity.id()] = -1;
    const std::size_t width = packedWidth();
    const std::size_t lastRow = records_.size() - width;
    for (std::size_t column = 0; column < width; ++column) {
        records_[static_cast<std::size_t>(position) * width + column] = records_[lastRow + column];
    }
    records_.resize(lastRow);
    return true;
}

}  // namespace ecs

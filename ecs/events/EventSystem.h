#pragma once

#include <algorithm>
#include <exception>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/ecs/Context.h"
#include "platform/ecs/ReactiveSystem.h"
#include "platform/log/Logging.h"

namespace tessera::model {

// The listener interface of a listener record (whose field value is a list of listener pointers).
template <class TListenerRecord>
using ListenerOf = std::remove_pointer_t<typename decltype(TListenerRecord::value)::element_type::value_type>;

// Writes a listener's failure to the event system's logger.
void ReportListenerFailure(const logging::Logger& logger, const char* what) noexcept;

// The base of the generated event systems. At its turn it calls every registered listener once per
// changed entity with the values at that moment: an Any event the listeners on every listener entity
// of the context, a self event only those on the changed entity. Lists and the set of listener
// entities are copied before the calls, so listeners may register others or end their listening
// during a call; a listener taken off its list (or destroyed) by an earlier one is not called; a
// listener that throws is logged and the others are still called. Dispatch allocates nothing once
// its buffers have grown.
template <class TEntity, class TListenerRecord>
class EventSystem : public ecs::ReactiveSystem<TEntity> {
  public:
    using Listener = ListenerOf<TListenerRecord>;
    using ecs::ReactiveSystem<TEntity>::Execute;

  protected:
    // An Any event, heard by the holders of the listener component (the group of listenerMatcher).
    EventSystem(std::string_view name, ecs::Context<TEntity>& context, const ecs::Matcher& trigger,
                ecs::GroupEvent event, const ecs::Matcher& listenerMatcher, int listenerIndex)
        : ecs::ReactiveSystem<TEntity>(context.CreateCollector(trigger, event)),
          _listeners(&context.GetGroup(listenerMatcher)),
          logger_(Logger(name)),
          listenerIndex_(listenerIndex) {}

    // A self event, heard by the listeners on the changed entity.
    EventSystem(std::string_view name, ecs::Context<TEntity>& context, const ecs::Matcher& trigger,
                ecs::GroupEvent event, int listenerIndex)
        : ecs::ReactiveSystem<TEntity>(context.CreateCollector(trigger, event)),
          logger_(Logger(name)),
          listenerIndex_(listenerIndex) {}

    // Calls call(listener, entity) for every changed entity.
    template <class TCall>
    void Dispatch(std::vector<TEntity*>& entities, const TCall& call) {
        for (TEntity* entity : entities) {
            DispatchOne(*entity, [&](Listener& listener) { call(listener, entity); });
        }
    }

    // Calls call(listener, entity, record) for every changed entity that still holds the watched
    // component; the record is fetched once per changed entity.
    template <class TRecord, class TCall>
    void Dispatch(std::vector<TEntity*>& entities, int componentIndex, const TCall& call) {
        for (TEntity* entity : entities) {
            if (!entity->HasComponent(componentIndex)) {
                continue;  // removed by a listener of an earlier entity of the batch
            }
            const TRecord& record = entity->template GetComponentAs<TRecord>(componentIndex);
            DispatchOne(*entity, [&](Listener& listener) { call(listener, entity, record); });
        }
    }

  private:
    using ListenerList = decltype(TListenerRecord::value);

    static const logging::Logger& Logger(std::string_view name) {
        return logging::GetLogger(std::string("tessera.") + std::string(name));
    }

    template <class TCall>
    void DispatchOne(TEntity& changed, const TCall& call) {
        if (!_listeners) {
            CallListenersOf(changed, call);
            return;
        }
        // The snapshot's entities are retained so that none is reused for a new entity meanwhile.
        _listeners->GetEntities(_entityBuffer);
        SnapshotGuard guard{_entityBuffer};
        for (TEntity* holder : _entityBuffer) {
            holder->Retain(&_entityBuffer);
        }
        for (TEntity* holder : _entityBuffer) {
            CallListenersOf(*holder, call);
        }
    }

    template <class TCall>
    void CallListenersOf(TEntity& holder, const TCall& call) {
        if (!holder.HasComponent(listenerIndex_)) {
            return;  // destroyed, or stopped listening, during this dispatch
        }
        const ListenerList held = ListOf(holder);  // kept alive for the turn, even if the holder drops it
        _listenerBuffer.clear();
        if (held) {
            _listenerBuffer.insert(_listenerBuffer.end(), held->begin(), held->end());
        }
        for (Listener* listener : _listenerBuffer) {
            if (!StillListening(holder, held, listener)) {
                continue;  // removed, or destroyed, by an earlier listener
            }
            try {
                call(*listener);
            } catch (const std::exception& error) {
                ReportListenerFailure(logger_, error.what());
            } catch (...) {
                ReportListenerFailure(logger_, "an exception of unknown type");
            }
        }
    }

    const ListenerList& ListOf(TEntity& holder) const {
        return holder.template GetComponentAs<TListenerRecord>(listenerIndex_).value;
    }

    // Whether the listener is still on the holder's current list; on the list held at the start of the
    // turn once the holder has lost its listener component (a destroyed holder still calls its list).
    bool StillListening(TEntity& holder, const ListenerList& held, Listener* listener) const {
        const ListenerList& current = holder.HasComponent(listenerIndex_) ? ListOf(holder) : held;
        return current && std::find(current->begin(), current->end(), listener) != current->end();
    }

    struct SnapshotGuard {
        std::vector<TEntity*>& snapshot;
        ~SnapshotGuard() {
            for (TEntity* holder : snapshot) {
                holder->Release(&snapshot);
            }
        }
    };

    ecs::Group<TEntity>* _listeners = nullptr;  // Any events only
    std::vector<TEntity*> _entityBuffer;
    std::vector<Listener*> _listenerBuffer;
    const logging::Logger& logger_;
    int listenerIndex_;
};

}  // namespace tessera::model

/*
 * Decides which behaviours run and makes their callbacks, each through Invoke, so that an
 * exception is reported and the others still get their turn. SyncBehaviour is the centre: it
 * compares what a behaviour should be with its running_ flag and makes up the difference, while
 * SetRunning keeps the ordered lists in step with that flag. Callbacks may add, disable or destroy
 * behaviours and objects, so flags change before the callback they belong to, and walks go on by
 * weak references or order numbers.
 */
#include "platform/engine/Lifecycle.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Console.h"
#include "platform/engine/SceneObject.h"

namespace engine {

template <class F>
void Lifecycle::Invoke(std::string_view callback, F&& action) {
    RunLogged(console_, callback, std::forward<F>(action));
}

// A behaviour enabled again returns to the place its order number gives it, not to the end, which
// keeps the list sorted for the binary search.
void Lifecycle::OrderedBehaviours::Insert(Behaviour& behaviour) {
    behaviours_.insert(behaviours_.begin() + static_cast<std::ptrdiff_t>(PlaceAfter(behaviour.order_)),
                       &behaviour);
    ++changes_;
}

void Lifecycle::OrderedBehaviours::Erase(Behaviour& behaviour) {
    std::erase(behaviours_, &behaviour);
    ++changes_;
}

// Gives the index of the first behaviour ranking after `order`, whether or not `order` itself is
// listed: with 2, 5 and 9 in the list, both 5 and 6 give index 2.
std::size_t Lifecycle::OrderedBehaviours::PlaceAfter(std::uint64_t order) const {
    const auto place = std::ranges::upper_bound(behaviours_, order, {}, &Behaviour::order_);
    return static_cast<std::size_t>(place - behaviours_.begin());
}

// The walk resumes by order number when the list has changed. With 2, 5 and 9 listed, if the
// action on 5 removes 2, PlaceAfter(5) gives 1, which is now 9, so nothing is skipped or repeated.
template <class F>
void Lifecycle::OrderedBehaviours::ForEachAddedBefore(std::uint64_t end, F&& action) {
    std::size_t i = 0;
    while (i < behaviours_.size() && behaviours_[i]->order_ < end) {
        Behaviour& behaviour = *behaviours_[i];
        // Copied beforehand, because the behaviour may no longer exist after the action.
        const std::uint64_t order = behaviour.order_;
        const std::uint64_t changes = changes_;
        action(behaviour);
        // The action may have added or removed behaviours, this one among them.
        i = changes_ == changes ? i + 1 : PlaceAfter(order);
    }
}

void Lifecycle::Register(Behaviour& behaviour) { behaviour.order_ = added_++; }

// Leaves the lists without calling OnDisable, since the behaviour is being destructed.
void Lifecycle::Forget(Behaviour& behaviour) { SetRunning(behaviour, false); }

void Lifecycle::SetRunning(Behaviour& behaviour, bool running) {
    behaviour.running_ = running;
    const auto follow = [&behaviour, running](OrderedBehaviours& list) {
        if (running) {
            list.Insert(behaviour);
        } else {
            list.Erase(behaviour);
        }
    };
    follow(running_);
    if (behaviour.updates_) {
        follow(updating_);
    }
    // Once started_ is set, this list is no longer touched here, so whoever sets the flag must
    // also take the behaviour out of unstarted_.
    if (!behaviour.started_) {
        follow(unstarted_);
    }
}

void Lifecycle::SyncBehaviour(Behaviour& behaviour) {
    if (behaviour.destroyed_) {
        return;
    }
    const WeakRef<Behaviour> alive(behaviour);
    const SceneObject& object = behaviour.sceneObject();
    // Awake needs a live object but not an enabled behaviour, so a disabled one gets Awake here
    // and OnEnable only once it is enabled.
    if (!behaviour.awoken_ && object.isLive()) {
        behaviour.awoken_ = true;
        Invoke("Awake", [&behaviour] { behaviour.Awake(); });
        if (!alive) {
            return;
        }
    }
    // Worked out after Awake, which may have changed enabled_ or the object's state.
    const bool live = behaviour.awoken_ && behaviour.enabled_ && object.isLive();
    if (live && !behaviour.running_) {
        // Changed before the callback, so that setEnabled(false) inside OnEnable finds the
        // behaviour running and sends it OnDisable.
        SetRunning(behaviour, true);
        Invoke("OnEnable", [&behaviour] { behaviour.OnEnable(); });
    } else if (!live && behaviour.running_) {
        SetRunning(behaviour, false);
        Invoke("OnDisable", [&behaviour] { behaviour.OnDisable(); });
    }
}

void Lifecycle::SyncObject(SceneObject& object) {
    const WeakRef<SceneObject> alive(object);
    // Uses an index and reads the size anew each turn, because a callback may add components and
    // so invalidate iterators.
    for (std::size_t i = 0; alive && i < object.components_.size(); ++i) {
        if (auto* behaviour = dynamic_cast<Behaviour*>(object.components_[i].get())) {
            SyncBehaviour(*behaviour);
        }
    }
}

void Lifecycle::SyncTree(SceneObject& root) {
    const WeakRef<SceneObject> alive(root);
    SyncObject(root);
    if (!alive) {
        return;
    }
    for (const WeakRef<SceneObject>& child : ChildrenOf(root)) {
        if (SceneObject* object = child.get()) {
            SyncTree(*object);
        }
    }
}

// A snapshot, so that callbacks can add or remove children during a walk; a child destroyed
// meanwhile reads as null.
std::vector<WeakRef<SceneObject>> Lifecycle::ChildrenOf(SceneObject& object) const {
    std::vector<WeakRef<SceneObject>> children;
    children.reserve(object.transform_.children_.size());
    for (const auto& child : object.transform_.children_) {
        children.emplace_back(*child);
    }
    return children;
}

void Lifecycle::Track(SceneObject& created) {
    if (constructionDepth_ > 0) {
        created.constructing_ = true;
        constructed_.emplace_back(created);
    }
}

void Lifecycle::EndConstruction() {
    // Prefabs may be built inside other prefabs' factories; only the outermost end wakes the
    // objects.
    if (--constructionDepth_ > 0) {
        return;
    }
    // Emptied first, because a callback below may instantiate another prefab, which collects its
    // objects in the same list.
    const std::vector<WeakRef<SceneObject>> built = std::exchange(constructed_, {});
    // The flags of all objects are cleared before the first callback, so that an Awake does not
    // meet parts of its own prefab still under construction.
    for (const WeakRef<SceneObject>& ref : built) {
        if (SceneObject* object = ref.get()) {
            object->constructing_ = false;
        }
    }
    for (const WeakRef<SceneObject>& ref : built) {
        if (SceneObject* object = ref.get()) {
            SyncObject(*object);
        }
    }
}

void Lifecycle::ScheduleDestroy(SceneObject& object) { scheduled_.emplace_back(object); }

void Lifecycle::DestroyNow(SceneObject& object) {
    // An object that is dying, or has a dying ancestor, is left to the call already under way, for
    // example when OnDestroy of a parent destroys its child.
    for (const SceneObject* o = &object; o != nullptr; o = o->parentObject()) {
        if (o->dying_) {
            return;
        }
    }
    const WeakRef<SceneObject> alive(object);
    object.dying_ = true;
    // A walk of its own, so that running states are settled throughout the tree before the first
    // OnDestroy.
    SyncTree(object);
    if (alive) {
        NotifyDestroyed(object);
    }
    if (alive) {  // unless a callback destroyed it already
        // Detach hands over the ownership, and the object is freed at the end of this block.
        const std::unique_ptr<SceneObject> freed = object.transform_.Detach();
    }
}

void Lifecycle::NotifyDestroyed(SceneObject& object) {
    const WeakRef<SceneObject> alive(object);
    for (std::size_t i = 0; alive && i < object.components_.size(); ++i) {
        auto* behaviour = dynamic_cast<Behaviour*>(object.components_[i].get());
        // A behaviour that never had Awake gets no OnDestroy. Setting destroyed_ first also makes
        // SyncBehaviour ignore it from then on.
        if (behaviour != nullptr && behaviour->awoken_ && !behaviour->destroyed_) {
            behaviour->destroyed_ = true;
            Invoke("OnDestroy", [behaviour] { behaviour->OnDestroy(); });
        }
    }
    if (!alive) {
        return;
    }
    for (const WeakRef<SceneObject>& child : ChildrenOf(object)) {
        if (SceneObject* o = child.get()) {
            NotifyDestroyed(*o);
        }
    }
}

void Lifecycle::DestroyScheduled() {
    // Callbacks may schedule further objects; the loop goes round until none are left, so those go
    // in the same frame. An object scheduled twice reads as null the second time.
    while (!scheduled_.empty()) {
        for (const WeakRef<SceneObject>& ref : std::exchange(scheduled_, {})) {
            if (SceneObject* object = ref.get()) {
                DestroyNow(*object);
            }
        }
    }
}

// Behaviours that are not running hear nothing, and neither do those added during the walk, which
// rank from the present added_ on.
template <class F>
void Lifecycle::ForEachRunning(F&& action) {
    running_.ForEachAddedBefore(added_, std::forward<F>(action));
}

void Lifecycle::RunStartAndUpdate() {
    // Behaviours added meanwhile rank from `end` on and wait for the next frame.
    const std::uint64_t end = added_;
    unstarted_.ForEachAddedBefore(end, [this](Behaviour& behaviour) {
        behaviour.started_ = true;
        // Must happen here, because SetRunning leaves unstarted_ alone once started_ is true and
        // the pointer would stay behind.
        unstarted_.Erase(behaviour);
        Invoke("Start", [&behaviour] { behaviour.Start(); });
    });
    // Runs after the whole Start pass, so the first Update comes after every Start of that pass. A
    // behaviour whose Start threw is still updated.
    updating_.ForEachAddedBefore(end, [this](Behaviour& behaviour) {
        if (behaviour.started_) {  // else it became live after its Start pass
            Invoke("Update", [&behaviour] { behaviour.Update(); });
        }
    });
}

void Lifecycle::SendApplicationPause(bool paused) {
    ForEachRunning([this, paused](Behaviour& behaviour) {
        Invoke("OnApplicationPause", [&behaviour, paused] { behaviour.OnApplicationPause(paused); });
    });
}

void Lifecycle::SendApplicationQuit() {
    ForEachRunning([this](Behaviour& behaviour) {
        Invoke("OnApplicationQuit", [&behaviour] { behaviour.OnApplicationQuit(); });
    });
}

}  // namespace engine

#include "platform/engine/Lifecycle.h"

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

void Lifecycle::Register(Behaviour& behaviour) { behaviours_.emplace_back(behaviour); }

void Lifecycle::SyncBehaviour(Behaviour& behaviour) {
    if (behaviour.destroyed_) {
        return;
    }
    const WeakRef<Behaviour> alive(behaviour);
    const SceneObject& object = behaviour.sceneObject();
    if (!behaviour.awoken_ && object.isLive()) {
        behaviour.awoken_ = true;
        Invoke("Awake", [&behaviour] { behaviour.Awake(); });
        if (!alive) {
            return;
        }
    }
    const bool live = behaviour.awoken_ && behaviour.enabled_ && object.isLive();
    if (live && !behaviour.running_) {
        behaviour.running_ = true;
        Invoke("OnEnable", [&behaviour] { behaviour.OnEnable(); });
    } else if (!live && behaviour.running_) {
        behaviour.running_ = false;
        Invoke("OnDisable", [&behaviour] { behaviour.OnDisable(); });
    }
}

void Lifecycle::SyncObject(SceneObject& object) {
    const WeakRef<SceneObject> alive(object);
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
    if (--constructionDepth_ > 0) {
        return;
    }
    const std::vector<WeakRef<SceneObject>> built = std::exchange(constructed_, {});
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
    for (const SceneObject* o = &object; o != nullptr; o = o->parentObject()) {
        if (o->dying_) {
            return;
        }
    }
    const WeakRef<SceneObject> alive(object);
    object.dying_ = true;
    SyncTree(object);
    if (alive) {
        NotifyDestroyed(object);
    }
    if (alive) {  // unless a callback destroyed it already
        const std::unique_ptr<SceneObject> freed = object.transform_.Detach();
    }
}

void Lifecycle::NotifyDestroyed(SceneObject& object) {
    const WeakRef<SceneObject> alive(object);
    for (std::size_t i = 0; alive && i < object.components_.size(); ++i) {
        auto* behaviour = dynamic_cast<Behaviour*>(object.components_[i].get());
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
    while (!scheduled_.empty()) {
        for (const WeakRef<SceneObject>& ref : std::exchange(scheduled_, {})) {
            if (SceneObject* object = ref.get()) {
                DestroyNow(*object);
            }
        }
    }
}

template <class F>
void Lifecycle::ForEachBehaviour(F&& action) {
    // Behaviours added meanwhile wait for the next round; nothing is removed during one.
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Behaviour* behaviour = behaviours_[i].get()) {
            action(*behaviour);
        }
    }
}

void Lifecycle::RunStartAndUpdate() {
    // One walk drops the destroyed behaviours and starts the live new ones. Behaviours added
    // meanwhile lie behind `count` and wait for the next round.
    const std::size_t count = behaviours_.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = behaviours_[i].get();
        if (behaviour == nullptr) {
            continue;
        }
        if (kept != i) {
            behaviours_[kept] = std::move(behaviours_[i]);
        }
        ++kept;
        if (behaviour->running_ && !behaviour->started_) {
            behaviour->started_ = true;
            Invoke("Start", [behaviour] { behaviour->Start(); });
        }
    }
    behaviours_.erase(behaviours_.begin() + static_cast<std::ptrdiff_t>(kept),
                      behaviours_.begin() + static_cast<std::ptrdiff_t>(count));
    ForEachBehaviour([this](Behaviour& behaviour) {
        if (behaviour.running_ && behaviour.started_) {
            Invoke("Update", [&behaviour] { behaviour.Update(); });
        }
    });
}

void Lifecycle::SendApplicationPause(bool paused) {
    ForEachBehaviour([this, paused](Behaviour& behaviour) {
        if (behaviour.running_) {
            Invoke("OnApplicationPause", [&behaviour, paused] { behaviour.OnApplicationPause(paused); });
        }
    });
}

void Lifecycle::SendApplicationQuit() {
    ForEachBehaviour([this](Behaviour& behaviour) {
        if (behaviour.running_) {
            Invoke("OnApplicationQuit", [&behaviour] { behaviour.OnApplicationQuit(); });
        }
    });
}

}  // namespace engine

#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/WeakRef.h"

namespace engine {

class Behaviour;
class Console;
class SceneObject;

// Delivers the behaviour callbacks (the order is set out in Behaviour.h) and destroys objects.
// Used by the host and the scene object classes; game code goes through those.
class Lifecycle {
  public:
    explicit Lifecycle(Console& console) : console_(console) {}

    void Register(Behaviour& behaviour);
    // Takes a running behaviour that is being freed without callbacks out of the walks.
    void Forget(Behaviour& behaviour);

    // Brings the behaviours of an object (or a whole subtree) in line with their live state,
    // calling Awake, OnEnable and OnDisable as needed.
    void SyncBehaviour(Behaviour& behaviour);
    void SyncObject(SceneObject& object);
    void SyncTree(SceneObject& root);

    // Objects made between Begin and End (nested pairs count as one) wake when the outermost
    // End is reached, in creation order.
    void BeginConstruction() { ++constructionDepth_; }
    void Track(SceneObject& created);
    void EndConstruction();

    // Destroys the object and its subtree at the next DestroyScheduled.
    void ScheduleDestroy(SceneObject& object);
    // Destroys the object and its subtree now: OnDisable for every live behaviour of the subtree,
    // then OnDestroy for every awoken one (parents before children, components in order); then
    // the objects are freed and their lifetime tokens expire. Does nothing for an object that is
    // already being destroyed.
    void DestroyNow(SceneObject& object);
    // Frame step 6: destroys every scheduled object, including those scheduled meanwhile.
    void DestroyScheduled();

    // Frame step 2; not reentrant.
    void RunStartAndUpdate();
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();

  private:
    // Behaviours in the order they were added, walked while the callbacks of the walk add and
    // remove behaviours.
    class OrderedBehaviours {
      public:
        void Insert(Behaviour& behaviour);
        void Erase(Behaviour& behaviour);
        // Calls `action` on each behaviour added before `end` that is in the list when the walk
        // reaches its place.
        template <class F>
        void ForEachAddedBefore(std::uint64_t end, F&& action);

      private:
        // The first place after the behaviours of rank up to `order`.
        std::size_t PlaceAfter(std::uint64_t order) const;

        std::vector<Behaviour*> behaviours_;
        std::uint64_t changes_ = 0;
    };

    template <class F>
    void Invoke(std::string_view callback, F&& action);
    void SetRunning(Behaviour& behaviour, bool running);
    void NotifyDestroyed(SceneObject& object);
    std::vector<WeakRef<SceneObject>> ChildrenOf(SceneObject& object) const;
    template <class F>
    void ForEachRunning(F&& action);

    Console& console_;
    std::uint64_t added_ = 0;      // behaviours registered so far
    OrderedBehaviours running_;    // OnEnable called and OnDisable not since
    OrderedBehaviours updating_;   // running, with an Update of its own
    OrderedBehaviours unstarted_;  // running, Start not yet called
    std::vector<WeakRef<SceneObject>> scheduled_;
    int constructionDepth_ = 0;
    std::vector<WeakRef<SceneObject>> constructed_;
};

}  // namespace engine

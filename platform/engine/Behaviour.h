#pragma once

#include <cstdint>
#include <type_traits>

#include "platform/engine/Component.h"
#include "platform/engine/Task.h"

namespace engine {

// A component with the engine's callbacks. "Live" below means: enabled, and its object active in
// the hierarchy, neither being built nor being destroyed.
//
//   Awake      once, the first time its object is active in the hierarchy (and not being built or
//              destroyed): when added to such an object, when the object or an ancestor is
//              activated or moved under an active parent, or, for objects built by a scene builder
//              or a resource factory, once the builder returns (objects in creation order,
//              components in the order they were added).
//   OnEnable   right after Awake when live, and whenever it becomes live again.
//   Start      once, at step 2 of the first frame that finds it live, before its first Update.
//   Update     at step 2 of every frame that finds it live, after that frame's Starts.
//   OnDisable  whenever it stops being live: disabled, object or ancestor deactivated, moved under
//              an inactive parent, or destroyed.
//   OnDestroy  once, when its object is destroyed, if it had awoken.
//   OnApplicationPause(bool), OnApplicationQuit: to each live behaviour (see Host).
//
// Step 2 visits the behaviours that existed when it began, in the order they were added: first
// Start for each live one not yet started, then Update for each live, started one. A behaviour
// added during step 2, or becoming live after its Start pass, starts in the next frame.
// Every other callback happens at once, inside the call that caused it (SetActive, setEnabled,
// SetParent, AddComponent, Instantiate, Destroy at step 6, DestroyImmediate). An exception
// escaping a callback is logged to the console and the frame goes on.
class Behaviour : public Component {
  public:
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const { return running_; }

    // Starts a task owned by this behaviour's object: it stops when the object is destroyed.
    void StartCoroutine(Task task);

    // Whether T has an Update of its own (declared by T or a class between it and Behaviour); the
    // frame calls Update only on behaviours that have. A declaration this class may not name (not
    // public) counts too.
    template <class T>
    static constexpr bool kDefinesUpdate =
        !requires { requires std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>; };

  protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

  private:
    friend class Lifecycle;
    friend class SceneObject;

    std::uint64_t order_ = 0;  // rank in the order behaviours were added
    bool updates_ = true;      // has an Update of its own (kDefinesUpdate), unless its type is not known
    bool enabled_ = true;
    bool awoken_ = false;
    bool running_ = false;  // OnEnable called and OnDisable not since
    bool started_ = false;
    bool destroyed_ = false;  // OnDestroy called
};

}  // namespace engine

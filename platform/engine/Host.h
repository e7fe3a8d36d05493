#pragma once

#include <functional>
#include <string>

#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Console.h"
#include "platform/engine/FixedTimestep.h"
#include "platform/engine/Input.h"
#include "platform/engine/Lifecycle.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Task.h"
#include "platform/engine/Time.h"

namespace engine {

class SceneObject;
class Transform;

// The headless engine: owns the scenes and their objects and runs the frames.
//
// One frame, always in this order:
//   0. the clock gives the frame's start; Time advances (frameCount, time, delta times)
//   1. input events queued since the last frame are delivered (Input)
//   1b. fixed-rate steps: the fixed stepper (physics) runs once for every 0.02 s step that scaled
//       time has completed, at most 16 times a frame (FixedTimestep); none at time scale 0
//   2. behaviour callbacks: Start for behaviours not yet started, then Update (see Behaviour.h)
//   3. resumable tasks advance (TaskScheduler)
//   4. tweens and delayed calls: the tween updater gets (deltaTime, unscaledDeltaTime)
//   5. scene loads progress and, on their last frame, complete (SceneManager)
//   6. deferred destruction: objects passed to Destroy go, with their children
//   then the end-of-frame hook (where saved preferences are written).
//
// Application events, delivered to every live behaviour in the order the behaviours were added:
//   pause()   OnApplicationPause(true); no frames run until resume().
//   resume()  OnApplicationPause(false).
//   quit()    OnApplicationQuit, then every object is destroyed (OnDisable, OnDestroy) and
//             isPlaying turns false; no frames run after it. Called during a frame it takes
//             effect after the end-of-frame hook.
// An exception that escapes a callback, a task, a hook or a factory is reported on the console
// (Console::ReportException, which counts it) and the frame goes on.
// Destroying the host frees everything without callbacks.
//
// At most one host is alive at a time; it is Host::current() while it lives.
class Host {
  public:
    using TweenUpdater = std::function<void(float deltaTime, float unscaledDeltaTime)>;
    using FixedStepper = std::function<void(float fixedDeltaTime)>;

    explicit Host(Clock& clock);
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;
    ~Host();

    // The live host, or null.
    static Host* current() { return current_; }

    Console& console() { return console_; }
    Time& time() { return time_; }
    Random& random() { return random_; }
    Screen& screen() { return screen_; }
    Input& input() { return input_; }
    Application& application() { return application_; }
    Resources& resources() { return resources_; }
    SceneManager& scenes() { return scenes_; }
    TaskScheduler& tasks() { return tasks_; }
    Lifecycle& lifecycle() { return lifecycle_; }

    // A new active object under `parent`, or a root of the active scene when null.
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    SceneObject& CreateObject(std::string name, Scene& scene);
    // Builds the prefab under `parent` (or at the roots of the active scene). Its objects wake
    // once its factory has returned. Null, with the error logged and the partial object
    // discarded, when the factory throws.
    SceneObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
    // Destroys the object with its children at step 6 of the current (or next) frame.
    void Destroy(SceneObject& object) { lifecycle_.ScheduleDestroy(object); }
    void DestroyImmediate(SceneObject& object) { lifecycle_.DestroyNow(object); }

    void setTweenUpdater(TweenUpdater updater) { tweenUpdater_ = std::move(updater); }
    void setFixedStepper(FixedStepper stepper) { fixedStepper_ = std::move(stepper); }
    void setEndOfFrameHook(std::function<void()> hook) { endOfFrameHook_ = std::move(hook); }

    // Run frames while playing and not paused; never from inside a frame.
    void runFrames(int count);
    // Runs frames until `condition` holds (checked before each), at most `maxFrames`; returns
    // whether it holds at the end.
    bool runUntil(const std::function<bool()>& condition, int maxFrames);
    // The game loop: frames until quit or pause.
    void run();

    void pause();
    void resume();
    void quit();
    bool isPaused() const { return paused_; }

  private:
    SceneObject& NewObject(std::string name, Scene& scene, Transform* parent);
    bool CanRunFrame();
    void RunFrame();
    void RunFixedSteps();
    void FinishQuit();

    static inline Host* current_ = nullptr;

    Clock& clock_;
    Console console_;
    Time time_;
    Random random_;
    Screen screen_;
    Input input_;
    Application application_;
    Resources resources_;
    Lifecycle lifecycle_;
    TaskScheduler tasks_;
    SceneManager scenes_;  // after everything its objects may use

    FixedTimestep fixedTimestep_;
    FixedStepper fixedStepper_;
    TweenUpdater tweenUpdater_;
    std::function<void()> endOfFrameHook_;
    bool inFrame_ = false;
    bool paused_ = false;
    bool quitRequested_ = false;
    bool quitting_ = false;
};

}  // namespace engine

/*
 * Creates objects, runs the frames and moves the game between playing, paused and quit. runFrames,
 * runUntil and run ask CanRunFrame before each RunFrame, which calls the subsystems in a fixed
 * order. inFrame_ is set during that sequence: it keeps callbacks from starting a nested frame and
 * makes quit() wait until the sequence is over.
 */
#include "platform/engine/Host.h"

#include <stdexcept>

#include "platform/engine/SceneObject.h"

namespace engine {

Host::Host(Clock& clock)
    : clock_(clock), time_(console_), lifecycle_(console_), tasks_(time_, console_), scenes_(*this) {
    // When this throws, current_ still points to the first host, since no destructor runs for an
    // object whose constructor failed.
    if (current_ != nullptr) {
        throw std::logic_error("engine::Host: another host is alive");
    }
    current_ = this;
}

// The members are destroyed after this body, so current() is already null while the scenes free
// their objects.
Host::~Host() { current_ = nullptr; }

SceneObject& Host::CreateObject(std::string name, Transform* parent) {
    return parent != nullptr ? NewObject(std::move(name), parent->sceneObject().scene(), parent)
                             : NewObject(std::move(name), scenes_.activeScene(), nullptr);
}

SceneObject& Host::CreateObject(std::string name, Scene& scene) {
    return NewObject(std::move(name), scene, nullptr);
}

SceneObject& Host::NewObject(std::string name, Scene& scene, Transform* parent) {
    auto object = std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name)));
    // Taken first, because Attach receives the owning pointer and `object` is empty afterwards.
    SceneObject& created = *object;
    Transform::Attach(std::move(object), parent, scene);
    lifecycle_.Track(created);
    return created;
}

SceneObject* Host::Instantiate(const Prefab& prefab, Transform* parent) {
    lifecycle_.BeginConstruction();
    // Held weakly, because the factory or a callback may destroy the root; the result is then
    // null.
    const WeakRef<SceneObject> root(CreateObject(prefab.name(), parent));
    const bool built = RunLogged(console_, "factory of '" + prefab.name() + "'",
                                 [&root, &prefab] { prefab.Build(*root.get()); });
    // Discarded before EndConstruction, so that the root of a failed build and what hangs under it
    // are gone before objects are woken.
    if (!built && root) {
        lifecycle_.DestroyNow(*root.get());
    }
    lifecycle_.EndConstruction();
    return root.get();
}

void Host::runFrames(int count) {
    for (int i = 0; i < count && CanRunFrame(); ++i) {
        RunFrame();
    }
}

bool Host::runUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames && !condition() && CanRunFrame(); ++i) {
        RunFrame();
    }
    // Asked again after the loop, so a condition that ended the loop is called twice with no frame
    // between and should have no side effects.
    return condition();
}

void Host::run() {
    while (CanRunFrame()) {
        RunFrame();
    }
}

bool Host::CanRunFrame() {
    if (inFrame_) {
        console_.LogError("engine::Host: frames cannot be run from inside a frame");
        return false;
    }
    return application_.isPlaying() && !paused_;
}

void Host::RunFrame() {
    inFrame_ = true;
    time_.BeginFrame(clock_.BeginFrame(time_.targetFrameRate()));
    input_.BeginFrame();
    RunFixedSteps();
    lifecycle_.RunStartAndUpdate();
    tasks_.Step();
    if (tweenUpdater_) {
        RunLogged(console_, "tween updater",
                  [this] { tweenUpdater_(time_.deltaTime(), time_.unscaledDeltaTime()); });
    }
    scenes_.Update();
    lifecycle_.DestroyScheduled();
    if (endOfFrameHook_) {
        RunLogged(console_, "end-of-frame hook", endOfFrameHook_);
    }
    inFrame_ = false;
    if (quitRequested_) {
        FinishQuit();
    }
}

void Host::RunFixedSteps() {
    // Asked even without a stepper, so that time passed before one is set does not come due later
    // as a backlog.
    const int steps = fixedTimestep_.StepsUntil(time_.timeMicros());
    if (!fixedStepper_) {
        return;
    }
    // One guard surrounds the whole loop: an exception skips the rest of this frame's steps, which
    // already count as done and are not repeated.
    RunLogged(console_, "fixed stepper", [this, steps] {
        for (int i = 0; i < steps; ++i) {
            fixedStepper_(FixedTimestep::kStepSeconds);
        }
    });
}

void Host::pause() {
    if (paused_ || !application_.isPlaying()) {
        return;
    }
    // Set before the callbacks, so that pause() called from one of them returns at once.
    paused_ = true;
    lifecycle_.SendApplicationPause(true);
}

void Host::resume() {
    if (!paused_ || !application_.isPlaying()) {
        return;
    }
    paused_ = false;
    lifecycle_.SendApplicationPause(false);
}

void Host::quit() {
    if (inFrame_) {
        quitRequested_ = true;
    } else {
        FinishQuit();
    }
}

void Host::FinishQuit() {
    if (quitting_ || !application_.isPlaying()) {
        return;
    }
    // isPlaying stays true until the objects are gone, so this flag is what stops a quit() made
    // from OnApplicationQuit or OnDestroy from starting over.
    quitting_ = true;
    lifecycle_.SendApplicationQuit();
    scenes_.DestroyAllObjects();
    application_.playing_ = false;
}

}  // namespace engine

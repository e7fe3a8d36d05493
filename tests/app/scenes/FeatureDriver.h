#pragma once

#include "ecs/Contexts.h"
#include "platform/ecs/Systems.h"
#include "platform/engine/Behaviour.h"

namespace tessera::testing {

// Drives a system list from a scene object as the app's start-up behaviour does: the initialize
// phase on its first frame, a pass (execute, then cleanup) every frame, AppPaused set with one extra
// pass at a pause and cleared at a resume, the tear-down phase at quit.
class FeatureDriver final : public engine::Behaviour {
  public:
    FeatureDriver(Contexts& contexts, ecs::Systems& systems) : contexts_(contexts), systems_(systems) {}

  protected:
    void Start() override { systems_.Initialize(); }
    void Update() override { Pass(); }
    void OnApplicationPause(bool paused) override {
        contexts_.app().isAppPaused(paused);
        if (paused) {
            Pass();
        }
    }
    void OnApplicationQuit() override { systems_.TearDown(); }

  private:
    void Pass() {
        systems_.Execute();
        systems_.Cleanup();
    }

    Contexts& contexts_;
    ecs::Systems& systems_;
};

}  // namespace tessera::testing

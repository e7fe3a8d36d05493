/*
 * Shared ground for the engine tests: a host they can step frame by frame and a behaviour that
 * logs its own callbacks. A test builds objects with Create, attaches recorders with Record, runs
 * frames on `host` and compares `log` with the order it expects. Errors picks the error lines out
 * of the captured console output.
 */
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"

namespace engine::testing {

using Log = std::vector<std::string>;

// Records "<tag>.<Callback>" for every callback and runs the action given for that callback.
class Recorder : public Behaviour {
  public:
    using Actions = std::map<std::string, std::function<void(Recorder&)>>;

    Recorder(Log& log, std::string tag, Actions actions = {})
        : log_(log), tag_(std::move(tag)), actions_(std::move(actions)) {}

  protected:
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void Update() override { Record("Update"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }
    void OnApplicationPause(bool paused) override {
        // The argument is part of the key, so an action has to be registered under the full text,
        // such as "OnApplicationPause(true)".
        Record(paused ? "OnApplicationPause(true)" : "OnApplicationPause(false)");
    }
    void OnApplicationQuit() override { Record("OnApplicationQuit"); }

  private:
    void Record(const std::string& callback) {
        // Logged before the action runs, so the entry stands even if the action throws, and
        // callbacks that the action sets off come after it.
        log_.push_back(tag_ + "." + callback);
        if (const auto it = actions_.find(callback); it != actions_.end()) {
            it->second(*this);
        }
    }

    Log& log_;
    std::string tag_;
    Actions actions_;
};

// A fresh host on a manual clock for every test, with the console captured.
class EngineTest : public ::testing::Test {
  public:
    EngineTest() { host.console().setCapturing(true); }

    SceneObject& Create(const std::string& name, SceneObject* parent = nullptr) {
        return host.CreateObject(name, parent ? &parent->transform() : nullptr);
    }
    Recorder& Record(SceneObject& object, const std::string& tag, Recorder::Actions actions = {}) {
        return object.AddComponent<Recorder>(log, tag, std::move(actions));
    }
    std::vector<std::string> Errors() {
        std::vector<std::string> errors;
        for (const ConsoleLine& line : host.console().captured()) {
            if (line.level == LogLevel::Error) {
                errors.push_back(line.text);
            }
        }
        return errors;
    }

    // Members are destroyed in reverse order, so the host goes first, while the clock it was given
    // and the log its recorders refer to still exist.
    Log log;
    ManualClock clock;
    Host host{clock};
};

}  // namespace engine::testing

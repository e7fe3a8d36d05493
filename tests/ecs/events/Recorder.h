/*
 * Turns callbacks from many event interfaces into lines of text in one vector that the caller
 * owns, so that a test can compare the order and arguments of calls. Each override builds the text
 * of its call and hands it to Record, which adds the name and the state of the entity, stores the
 * line and then runs the hook. Recorders given the same vector interleave their lines in the order
 * in which they were called.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ecs/events/app/AppEventSystems.h"
#include "ecs/events/game/GameEventSystems.h"
#include "ecs/events/gamestate/GameStateEventSystems.h"

namespace tessera {

// A listener of several events that writes each call to a shared log as
// "<name> <method>[ <value>][ (destroyed)]" and then runs its hook, if any.
class Recorder : public IAnyScoreListener,
                 public IAnyPauseListener,
                 public IAnyPauseRemovedListener,
                 public IAnyAffordableListener,
                 public IAnyHitListener,
                 public ICurrentHitPointsListener,
                 public ITopModalListener,
                 public ITopModalRemovedListener,
                 public IGameDestroyedListener,
                 public IAnyAppPausedListener,
                 public IAnyVibrationEnabledListener,
                 public IAnyAllScenesPreloadedListener,
                 public IAnyModalStackListener {
  public:
    // The log is held by reference and must outlive the recorder.
    Recorder(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}

    // Runs once the line is in the log, so calls that it sets off are logged after the one that
    // caused them. A hook that triggers this same recorder re-enters Record and has to end the
    // recursion itself.
    std::function<void()> hook;

    void OnAnyScore(GameStateEntity* entity, std::int32_t value) override {
        Record(*entity, "OnAnyScore " + std::to_string(value));
    }
    void OnAnyPause(GameStateEntity* entity) override { Record(*entity, "OnAnyPause"); }
    void OnAnyPauseRemoved(GameStateEntity* entity) override { Record(*entity, "OnAnyPauseRemoved"); }
    // The creation index goes into the line to tell apart entities that raise the same event.
    void OnAnyAffordable(GameEntity* entity) override {
        Record(*entity, "OnAnyAffordable " + std::to_string(entity->creationIndex()));
    }
    void OnAnyHit(GameEntity* entity) override { Record(*entity, "OnAnyHit"); }
    void OnCurrentHitPoints(GameEntity* entity, std::int32_t value) override {
        Record(*entity, "OnCurrentHitPoints " + std::to_string(value));
    }
    void OnTopModal(GameEntity* entity) override { Record(*entity, "OnTopModal"); }
    void OnTopModalRemoved(GameEntity* entity) override { Record(*entity, "OnTopModalRemoved"); }
    void OnDestroyed(GameEntity* entity) override { Record(*entity, "OnDestroyed"); }
    void OnAnyAppPaused(AppEntity* entity) override { Record(*entity, "OnAnyAppPaused"); }
    void OnAnyVibrationEnabled(AppEntity* entity) override { Record(*entity, "OnAnyVibrationEnabled"); }
    void OnAnyAllScenesPreloaded(AppEntity* entity) override { Record(*entity, "OnAnyAllScenesPreloaded"); }
    // Only the size of the stack is logged, and the pointer is dereferenced unchecked, so it must
    // not be null.
    void OnAnyModalStack(AppEntity* entity, ModalCategory,
                         const std::shared_ptr<std::vector<GameEntity*>>& value) override {
        Record(*entity, "OnAnyModalStack " + std::to_string(value->size()));
    }

  private:
    // With the name "a", a score of 5 gives "a OnAnyScore 5", or "a OnAnyScore 5 (destroyed)" if
    // the entity is already disabled. The state is read before the hook runs, so a hook that
    // destroys the entity does not alter this line.
    void Record(const ecs::Entity& entity, const std::string& call) {
        log_.push_back(name_ + " " + call + (entity.isEnabled() ? "" : " (destroyed)"));
        if (hook) {
            hook();
        }
    }

    std::vector<std::string>& log_;
    std::string name_;
};

}  // namespace tessera

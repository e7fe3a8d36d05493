#pragma once

#include <vector>

#include "ecs/Contexts.h"
#include "platform/ecs/ReactiveSystem.h"
#include "platform/tween/Tween.h"

namespace tessera {

class TrackingService;

// The consequences of one level outcome flag: when it is set they are tracked at once and shown
// (haptic, sound, popup) after a delay in scaled time. Clearing the flag before then (a level
// start, the fail popup's extra try) cancels what is still to be shown.
class LevelOutcomeSystem : public ecs::ReactiveSystem<GameEntity> {
  public:
    ~LevelOutcomeSystem() override { _pending.Kill(); }

  protected:
    LevelOutcomeSystem(Contexts& contexts, TrackingService& tracking, const ecs::Matcher& outcome);

    bool Filter(GameEntity* /*entity*/) override { return true; }
    void Execute(std::vector<GameEntity*>& entities) final;

    // Whether the outcome's flag is set.
    virtual bool IsReached() = 0;
    virtual void Track() = 0;
    // Seconds from the outcome to Show.
    virtual float Delay() = 0;
    virtual void Show() = 0;

    Contexts& _contexts;
    TrackingService& _tracking;

  private:
    tween::Tween _pending;
};

// A failed level: tracked, then a medium impact, the fail sound and the pooled "LevelFailPopup"
// after FailAnimationDuration.
class LevelFailedSystem final : public LevelOutcomeSystem {
  public:
    static constexpr const char* Popup = "LevelFailPopup";

    LevelFailedSystem(Contexts& contexts, TrackingService& tracking);

  protected:
    bool IsReached() override { return _contexts.game().isLevelFailed(); }
    void Track() override;
    float Delay() override;
    void Show() override;
};

// A completed level: tracked (with all levels completed at the end of every cycle through them),
// then a success notification, the pooled "LevelCompletePopup" and the win sound after
// WinAnimationDuration.
class LevelCompleteSystem final : public LevelOutcomeSystem {
  public:
    static constexpr const char* Popup = "LevelCompletePopup";

    LevelCompleteSystem(Contexts& contexts, TrackingService& tracking);

  protected:
    bool IsReached() override { return _contexts.game().isLevelComplete(); }
    void Track() override;
    float Delay() override;
    void Show() override;
};

}  // namespace tessera

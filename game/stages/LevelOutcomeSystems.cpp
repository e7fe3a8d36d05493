/*
 * Reacts to the level's outcome flags with tracking at once and feedback later. The base class
 * owns the sequence and the one pending call; the failed and complete systems supply the flag to
 * test, the event to track, the delay and what to show. Every change of the flag runs Execute,
 * which first drops the pending call and then starts over if the flag is set.
 */
#include "game/stages/LevelOutcomeSystems.h"

#include "app/config/IViewConfig.h"
#include "app/services/tweens/AppTweens.h"
#include "app/views/ViewGameContextExtension.h"
#include "game/levels/LevelService.h"
#include "platform/log/Logging.h"
#include "platform/tween/Tweens.h"
#include "services/tracking/TrackingService.h"
#include "ui/buttons/UiSounds.h"

namespace tessera {

// Collecting removals too is what makes cancelling work: clearing the flag runs Execute, which
// kills the pending call and stops there. Filter has to let entities without the flag through for
// the same reason.
LevelOutcomeSystem::LevelOutcomeSystem(Contexts& contexts, TrackingService& tracking,
                                       const ecs::Matcher& outcome)
    : ReactiveSystem(contexts.game().CreateCollector(outcome, ecs::GroupEvent::AddedOrRemoved)),
      _contexts(contexts),
      _tracking(tracking) {}

void LevelOutcomeSystem::Execute(std::vector<GameEntity*>& /*entities*/) {
    _pending.Kill();
    // Reads the flag as it stands now, not the change that was collected, so a flag set and
    // cleared again before this runs counts as cleared.
    if (!IsReached()) {
        return;
    }
    Track();
    _pending = AppTweens::Instance().DelayedCall(Delay(), [this] { Show(); });
}

LevelFailedSystem::LevelFailedSystem(Contexts& contexts, TrackingService& tracking)
    : LevelOutcomeSystem(contexts, tracking, GameMatcher::LevelFailed()) {}

void LevelFailedSystem::Track() {
    // The count covers levels already completed, hence the 1 added: with 4 completed, the log says
    // level 5 failed.
    logging::GetLogger("tessera.LevelFailedSystem")
        .Info("Level {} failed", LevelService::CompletedLevels() + 1);
    _tracking.TrackLevelFail(LevelService::CurrentLevel());
}

float LevelFailedSystem::Delay() { return _contexts.config().view()->FailAnimationDuration(); }

void LevelFailedSystem::Show() {
    _contexts.app().CreateEntity()->AddTapticImpactFeedback(ImpactFeedback::Medium);
    UiSounds::RequestGameSound(_contexts.config().view()->LevelFailedSfx());
    ViewGameContextExtension::CreateGamePopup(_contexts.game(), Popup, true);
}

LevelCompleteSystem::LevelCompleteSystem(Contexts& contexts, TrackingService& tracking)
    : LevelOutcomeSystem(contexts, tracking, GameMatcher::LevelComplete()) {}

void LevelCompleteSystem::Track() {
    const std::int32_t completed = LevelService::CompletedLevels();
    const std::int32_t count = LevelService::LevelCount();
    const bool reused = _contexts.game().isLevelReused();
    logging::GetLogger("tessera.LevelCompleteSystem").Info("Level {} complete", completed + 1);
    _tracking.TrackLevelComplete(LevelService::CurrentLevel(), completed, reused);
    if (!LevelService::IsAtLevelCap()) {
        return;
    }
    // The first completion of the last level, then the end of every cycle through the replays.
    const std::int32_t last = count - 1;
    // With 10 levels of which 4 repeat, last is 9: a level not reused reports at once, a reused
    // one at 9, 13, 17 and so on. The test against last is needed because a negative difference
    // can also divide evenly: at 5 completed, -4 % 4 is 0.
    if (!reused || (completed >= last && (completed - last) % LevelService::RepeatingLevelCount() == 0)) {
        _tracking.TrackAllLevelsCompleted(count, reused);
    }
}

float LevelCompleteSystem::Delay() { return _contexts.config().view()->WinAnimationDuration(); }

void LevelCompleteSystem::Show() {
    _contexts.app().CreateEntity()->AddTapticNotificationFeedback(NotificationFeedback::Success);
    ViewGameContextExtension::CreateGamePopup(_contexts.game(), Popup, true);
    UiSounds::RequestGameSound(_contexts.config().view()->LevelCompleteSfx());
}

}  // namespace tessera

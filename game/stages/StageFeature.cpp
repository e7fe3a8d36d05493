/*
 * Counts the strikes of a level and decides how it ends. A level start resets Stage and MaxStage;
 * each finished strike then either sets an outcome flag or raises Stage by one. Raising Stage also
 * drives PowerIndicatorView, which listens for it to get ready for the next touch.
 */
#include "game/stages/StageFeature.h"

#include <memory>

#include "platform/log/Logging.h"

namespace tessera {
namespace {

const logging::Logger& Log() { return logging::GetLogger("tessera.StageSystem"); }

}  // namespace

ResetStageSystem::ResetStageSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game().CreateCollector(GameMatcher::StartLevel(), ecs::GroupEvent::Added)),
      _context(contexts.game()) {}

void ResetStageSystem::Execute(std::vector<GameEntity*>& /*entities*/) {
    _context.ReplaceStage(0);
    _context.ReplaceMaxStage(LastStage);
    Log().Info("Strike 1 of {}", LastStage + 1);
}

StageSystem::StageSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game().CreateCollector(GameMatcher::StageComplete(), ecs::GroupEvent::Added)),
      _context(contexts.game()) {}

void StageSystem::Execute(std::vector<GameEntity*>& /*entities*/) {
    const GameEntity* stack = _context.destructibleEntity();
    // All three values are needed to judge a strike; without them the strike changes nothing and
    // is only logged.
    if (stack == nullptr || !stack->hasCurrentHitPoints() || !_context.hasStage() ||
        !_context.hasMaxStage()) {
        Log().Error("A strike ended with no stack or no stage to count it; ignored");
        return;
    }
    const std::int32_t stage = _context.stage().Value;
    const std::int32_t maxStage = _context.maxStage().Value;
    const std::int32_t hitPoints = stack->currentHitPoints().Value;
    // Hit points are tested before the strike count, so a last strike that breaks the stack wins
    // the level.
    if (hitPoints <= 0) {
        Log().Info("Strike {} broke the stack", stage + 1);
        _context.isLevelComplete(true);
    } else if (stage + 1 > maxStage) {
        Log().Info("Strike {} left {} hit points and no strike", stage + 1, hitPoints);
        _context.isLevelFailed(true);
    } else {
        // Stage counts from 0 and the log from 1. With MaxStage 2, Stage 0 logs strike 2 of 3 as
        // next, and at Stage 2 the check above sees 3 > 2 and fails the level.
        Log().Info("Strike {} left {} hit points; strike {} of {}", stage + 1, hitPoints, stage + 2,
                   maxStage + 1);
        _context.ReplaceStage(stage + 1);
    }
}

StageFeature::StageFeature(Contexts& contexts) : Feature("StageFeature") {
    Add(std::make_unique<ResetStageSystem>(contexts));
    Add(std::make_unique<StageSystem>(contexts));
}

}  // namespace tessera

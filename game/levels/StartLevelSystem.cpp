/*
 * Turns StartLevel requests into a running level. Initialize files the first request through
 * LevelService; Execute retires the batch, cleans up the old level, looks up the content through
 * LevelOrder and has the provider build it. The batch must not be empty, as its last entry is
 * read.
 */
#include "game/levels/StartLevelSystem.h"

#include "app/config/ILevelConfig.h"
#include "game/levels/ILevelProvider.h"
#include "game/levels/LevelService.h"
#include "platform/log/Logging.h"

namespace tessera {

StartLevelSystem::StartLevelSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game().CreateCollector(GameMatcher::StartLevel(), ecs::GroupEvent::Added)),
      _contexts(contexts) {}

void StartLevelSystem::Initialize() { LevelService::StartCurrentLevel(); }

void StartLevelSystem::Execute(std::vector<GameEntity*>& entities) {
    for (GameEntity* request : entities) {
        // Once marked, these requests no longer count for HasPendingRequest.
        request->isDestroyed(true);
    }
    GameContext& game = _contexts.game();
    // StartCurrentLevel requests the stored counters unclamped, so the range is enforced here.
    const std::int32_t level = LevelService::ClampLevelNumber(entities.back()->startLevel().Value);
    const std::int32_t levelCount = game.levelCount().Value;
    game.isLevelReused(level >= levelCount);

    game.isLevelComplete(false);
    game.isLevelFailed(false);
    ILevelProvider& provider = *game.levelProvider().Value;
    provider.CleanUp();

    const std::int32_t content = _order.ContentIndex(
        level, {levelCount, LevelService::RemovedLowerLevels(), _contexts.config().level()->ShuffleGroups()});
    game.ReplaceCurrentLevel(content);
    provider.CreateLevel(content);
    // The log counts levels from 1, so level 0 appears as 1.
    logging::GetLogger("tessera.Level").Info("Level {} started (content {})", level + 1, content);
}

}  // namespace tessera

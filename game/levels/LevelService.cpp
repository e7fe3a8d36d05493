/*
 * Reads and writes the level counters in the game context and turns a choice of level into a
 * request entity. A start that changes counters does so before it creates the request, and may
 * choose the level from the value just written. Only StartNextLevel checks for a pending request
 * first.
 */
#include "game/levels/LevelService.h"

#include <algorithm>

#include "app/config/ILevelConfig.h"
#include "platform/log/Logging.h"

namespace tessera {

GameContext& LevelService::Game() { return Contexts::sharedInstance().game(); }

std::int32_t LevelService::CurrentLevel() { return Game().currentLevel().Value; }
std::int32_t LevelService::HighestLevel() { return Game().highestLevel().Value; }
std::int32_t LevelService::CompletedLevels() { return Game().completedLevels().Value; }
std::int32_t LevelService::LevelCount() { return Game().levelCount().Value; }

bool LevelService::IsAtLevelCap() { return HighestLevel() >= LevelCount() - 1; }

std::int32_t LevelService::RemovedLowerLevels() {
    const float fraction = Contexts::sharedInstance().config().level()->RemovedLowerLevels();
    return static_cast<std::int32_t>(fraction * static_cast<float>(LevelCount()));
}

std::int32_t LevelService::RepeatingLevelCount() { return LevelCount() - RemovedLowerLevels(); }

std::int32_t LevelService::ClampLevelNumber(std::int32_t level) {
    return std::clamp(level, 0, MaxLevelNumber);
}

void LevelService::StartLevel(std::int32_t level) {
    level = ClampLevelNumber(level);
    Game().ReplaceHighestLevel(std::min(level, LevelCount()));
    Game().ReplaceCompletedLevels(level);
    Request(level);
}

void LevelService::StartNextLevel() {
    if (HasPendingRequest()) {
        logging::GetLogger("tessera.LevelService")
            .Warn("A level start is already requested; the next level waits for it");
        return;
    }
    // Taking the minimum before adding keeps the result within MaxLevelNumber: 1000000 becomes
    // 999999 and then 1000000 again.
    Game().ReplaceCompletedLevels(std::min(CompletedLevels(), MaxLevelNumber - 1) + 1);
    // The highest level is read here, not raised. With 10 levels, a highest level of 3 requests 4,
    // while 9 requests the completed count just written.
    Request(HighestLevel() < LevelCount() - 1 ? HighestLevel() + 1 : CompletedLevels());
}

void LevelService::StartCurrentLevel() { Request(IsAtLevelCap() ? CompletedLevels() : HighestLevel()); }

void LevelService::StartPreviousLevel() {
    Game().ReplaceCompletedLevels(std::max(CompletedLevels() - 1, 0));
    // CompletedLevels() gives the lowered count here. With both counters at 5 it is now 4, so
    // level 4 is requested; with both at 0, level 0.
    Request(CompletedLevels() < HighestLevel() ? HighestLevel() - 1 : CompletedLevels());
}

bool LevelService::HasPendingRequest() {
    const auto& requests = Game().GetGroup(GameMatcher::StartLevel()).entities();
    // StartLevelSystem marks the requests it takes as destroyed, so one that is still in the group
    // but marked does not count.
    return std::any_of(requests.begin(), requests.end(), [](ecs::Entity* request) {
        return !static_cast<GameEntity*>(request)->isDestroyed();
    });
}

void LevelService::Request(std::int32_t level) { Game().CreateEntity()->AddStartLevel(level); }

}  // namespace tessera

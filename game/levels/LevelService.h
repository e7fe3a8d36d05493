#pragma once

#include <cstdint>

#include "ecs/Contexts.h"

namespace tessera {

// Which level the player plays, over the shared contexts. With C = CompletedLevels, H =
// HighestLevel and N = LevelCount, every start writes the counters and then creates a request
// entity with StartLevel, which StartLevelSystem takes in its next pass.
class LevelService {
  public:
    // Level numbers from outside (a link, the debug options, a saved counter) are clamped to
    // [0, MaxLevelNumber], so that C + 1 and the conversions to float stay in range.
    static constexpr std::int32_t MaxLevelNumber = 1'000'000;

    static std::int32_t CurrentLevel();
    static std::int32_t HighestLevel();
    static std::int32_t CompletedLevels();
    static std::int32_t LevelCount();
    // H >= N - 1.
    static bool IsAtLevelCap();
    // The lower content indices never replayed: RemovedLowerLevels of the level configuration x N,
    // truncated.
    static std::int32_t RemovedLowerLevels();
    // N - RemovedLowerLevels.
    static std::int32_t RepeatingLevelCount();

    // The level number clamped to [0, MaxLevelNumber].
    static std::int32_t ClampLevelNumber(std::int32_t level);

    // H = min(level, N), C = level, then requests level (clamped first).
    static void StartLevel(std::int32_t level);
    // C + 1, then requests H + 1 before the cap, else the new C. Ignored while a request of this
    // frame is still pending, so that one frame advances the counters once.
    static void StartNextLevel();
    // Requests C at the cap, else H.
    static void StartCurrentLevel();
    // C = max(C - 1, 0), then requests H - 1 while the new C < H, else the new C.
    static void StartPreviousLevel();

    // A request that StartLevelSystem has not taken yet.
    static bool HasPendingRequest();

  private:
    static GameContext& Game();
    static void Request(std::int32_t level);
};

}  // namespace tessera

/*
 * Moves level counters between the player preferences and the game, for the system template in the
 * header.
 */
#include "game/levels/LevelCounterUserDataSystems.h"

#include "app/services/prefs/PlayerPrefs.h"
#include "game/levels/LevelService.h"
#include "platform/log/Logging.h"

namespace tessera {

std::int32_t LoadLevelNumber(std::string_view key) {
    const std::int32_t saved = PlayerPrefs::GetInt(key, 0);
    const std::int32_t level = LevelService::ClampLevelNumber(saved);
    // Clamping changes only invalid numbers, so a difference marks a bad save.
    if (level != saved) {
        logging::GetLogger("tessera.LevelService")
            .Error("The saved \"{}\" is {}, no level number; {} is used", key, saved, level);
    }
    return level;
}

void SaveLevelNumber(std::string_view key, const std::int32_t* value) {
    // A removed counter also triggers a save; skipping it keeps the last stored number.
    if (value != nullptr) {
        PlayerPrefs::SetInt(key, *value);
    }
}

}  // namespace tessera

/*
 * Gives the upgrades their text for logs and rewarded-video triggers; HandSpeed, for instance,
 * becomes "HandSpeed" and "upgrade_handspeed".
 */
#include "game/upgrades/UpgradeNames.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace tessera {

std::string_view UpgradeName(Upgrade upgrade) {
    switch (upgrade) {
        case Upgrade::HandDamage:
            return "HandDamage";
        case Upgrade::HandSpeed:
            return "HandSpeed";
    }
    throw std::out_of_range("Unknown upgrade " + std::to_string(static_cast<int>(upgrade)));
}

std::string RewardedTrigger(Upgrade upgrade) {
    std::string trigger = "upgrade_" + std::string(UpgradeName(upgrade));
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF.
    std::transform(trigger.begin(), trigger.end(), trigger.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return trigger;
}

}  // namespace tessera

#pragma once

#include <string>
#include <string_view>

#include "ecs/ComponentTypes.h"

namespace tessera {

// "HandDamage" or "HandSpeed"; throws std::out_of_range for an unknown upgrade.
std::string_view UpgradeName(Upgrade upgrade);
// The trigger of the rewarded video that pays for the upgrade: "upgrade_" and its name in lower case.
std::string RewardedTrigger(Upgrade upgrade);

}  // namespace tessera

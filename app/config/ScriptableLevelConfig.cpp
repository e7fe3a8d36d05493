/*
 * Reads the level list and its two numbers from an asset, checking ranges.
 */
#include "app/config/ScriptableLevelConfig.h"

namespace tessera {

ScriptableLevelConfig::ScriptableLevelConfig(const AssetValue& asset) {
    Read(asset["Levels"], _levels);
    Read(asset["RemovedLowerLevels"], _removedLowerLevels);
    // The negated form also catches NaN, for which both comparisons are false.
    if (!(_removedLowerLevels >= 0.0f && _removedLowerLevels < 1.0f)) {
        asset["RemovedLowerLevels"].Fail("must be at least 0 and below 1");
    }
    ReadAtLeast(asset["ShuffleGroups"], _shuffleGroups, 1);
}

}  // namespace tessera

/*
 * Fills the view settings from an asset. The Read overload covers one plank kind, the element type
 * of the PlankVisuals list, and the constructor reads the remaining members directly.
 */
#include "app/config/ScriptableViewConfig.h"

namespace tessera {

// A field added to PlankVisualData has to be read here as well.
static void Read(const AssetValue& value, PlankVisualData& member) {
    Read(value["Material"], member.Material);
    Read(value["WholeMesh"], member.WholeMesh);
    Read(value["BrokenMeshes"], member.BrokenMeshes);
}

ScriptableViewConfig::ScriptableViewConfig(const AssetValue& asset) {
    Read(asset["PlankVisuals"], _plankVisuals);
    Read(asset["StackableObjects"], _stackableObjects);
    // Has to come after the read, since the member starts out empty.
    if (_stackableObjects.empty()) {
        asset["StackableObjects"].Fail("must name at least one template");
    }
    Read(asset["FlyingMoneyCurveDistance"], _flyingMoneyCurveDistance);
    Read(asset["FlyingMoneyDuration"], _flyingMoneyDuration);
    Read(asset["FlyingMoneyDelay"], _flyingMoneyDelay);
    Read(asset["FlyingMoneyParticles"], _flyingMoneyParticles);
    Read(asset["WinAnimationDuration"], _winAnimationDuration);
    Read(asset["FailAnimationDuration"], _failAnimationDuration);
    Read(asset["WinParticlesCount"], _winParticlesCount);
    Read(asset["WinParticlesDelay"], _winParticlesDelay);
    // These three stay asset names; no clip is loaded here.
    Read(asset["LevelCompleteSfx"], _levelCompleteSfx);
    Read(asset["LevelFailedSfx"], _levelFailedSfx);
    Read(asset["LevelCompleteConfettiSfx"], _levelCompleteConfettiSfx);
}

}  // namespace tessera

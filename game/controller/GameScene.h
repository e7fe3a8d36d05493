#pragma once

namespace engine {
class Host;
}

namespace tessera {

struct GameSceneOptions {
    // Starts the round as soon as the game is initialized, as a player pressing play would: for a
    // game that runs without anyone at the screen.
    bool startRound = false;
};

// Registers the game scene at `buildIndex` (the game canvas with the cross-promotion tile, the game
// controller behaviour, the scene root, the ground and the camera rig) and the game's named resources:
// "InputView", "PowerIndicatorView", "UpgradeView", the stack's templates, the HUD "GameUi" with the
// boost button and the coin counter, and the level popups ("MainMenu" is the UI kit's screen).
void RegisterGameScene(engine::Host& host, int buildIndex, GameSceneOptions options = {});

}  // namespace tessera

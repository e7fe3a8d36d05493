#pragma once

namespace engine {
class SceneObject;
}

namespace tessera {

// The layout of the HUD, the game canvas view "GameUi".
class GameUiResources {
  public:
    GameUiResources() = delete;

    // The buttons in the top corners, the level number and the strike strip at the top centre,
    // and below the pause button the empty "CurrencyUi" for the coin counter, which it returns.
    static engine::SceneObject& Build(engine::SceneObject& root);
};

}  // namespace tessera

#pragma once

namespace engine {
class Resources;
class SceneObject;
}  // namespace engine

namespace tessera {

// The HUD, the game canvas view "GameUi".
class GameUiResources {
  public:
    GameUiResources() = delete;

    static void Register(engine::Resources& resources);
    // The buttons in the top corners, the level number and the strike strip at the top centre,
    // and below the pause button the empty "CurrencyUi" for the coin counter.
    static void Build(engine::SceneObject& root);
};

}  // namespace tessera

#pragma once

namespace engine {
class SceneObject;
}

namespace tessera {

class XpromoView;

// The cross-promotion tile of the game scene, in the lower left corner of the game canvas, below
// everything opened later. Taps are reported through the tracking service before the store page
// opens. The tile hides its container when it is made; the game scene shows it again.
class XpromoPlacement {
  public:
    // How long each promotional video plays headless.
    static constexpr int kClipSeconds = 15;

    XpromoPlacement() = delete;

    // Places the tile under `canvas` and shows its container once the tile is awake.
    static XpromoView& Place(engine::SceneObject& canvas);
};

}  // namespace tessera

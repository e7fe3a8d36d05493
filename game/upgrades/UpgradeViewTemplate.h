#pragma once

namespace engine {
class Resources;
class SceneObject;
}  // namespace engine

namespace tessera {

class BoostButtonView;

// Registers "UpgradeView": the coins at the top, the tap-to-start label, and at the bottom a box
// with the damage (left) and the speed (right) buttons; the tutorial arrow points at the damage
// button over a blocking background that swallows every touch around it.
void RegisterUpgradeView(engine::Resources& resources);

// The boost button of the in-game interface, at the right edge of `parent`.
BoostButtonView& CreateBoostButton(engine::SceneObject& parent);

}  // namespace tessera

#pragma once

namespace engine {
class Resources;
}

namespace tessera {

// Registers "PowerIndicatorView": the bar with its needle, its damage number and the two particle
// systems of the upgrade effect.
void RegisterPowerIndicatorView(engine::Resources& resources);

}  // namespace tessera

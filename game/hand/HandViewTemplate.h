#pragma once

namespace engine {
class Resources;
}

namespace tessera {

// Registers "HandView": the hand on a kinematic rigid body with its collider, its trail and the
// particles of the boost.
void RegisterHandView(engine::Resources& resources);

}  // namespace tessera

#pragma once

namespace engine {
class Resources;
}

namespace tessera {

// Registers the stack's resources: "DestructibleView" (the stack with its impact dust and its
// health bar), the layer templates "StackableWood", "StackableStone" and "StackableGlass" (a whole
// look that holds up what lies on it, a broken look of two pieces that the crack kicks loose, and
// their materials, one per layer in turn) and "StackDebris", one piece of their debris.
void RegisterDestructibleTemplates(engine::Resources& resources);

}  // namespace tessera

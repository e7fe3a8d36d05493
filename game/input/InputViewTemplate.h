#pragma once

namespace engine {
class Resources;
}

namespace tessera {

// Registers "InputView": the touch surface, a transparent image over the whole screen on a canvas
// of its own that lies beneath every other canvas.
void RegisterInputView(engine::Resources& resources);

}  // namespace tessera

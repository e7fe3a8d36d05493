#pragma once

#include <filesystem>

#include "app/cli/InputScriptPlayer.h"

namespace audio {
class Mixer;
}
namespace engine {
class Host;
}

namespace tessera {

// The game's window as the executable drives it, frame by frame: the window's events become the host's
// input, what the host holds is drawn and the frame's sounds played, then the picture is shown.
class IGameWindow : public ScriptWindow {
  public:
    // Hands the window's events to the host's input.
    virtual void PollEvents() = 0;
    // The window's close button was pressed.
    virtual bool closeRequested() const = 0;
    // Draws what the host holds into the back buffer.
    virtual void Draw() = 0;
    // Plays the mixer's events of the frame, before they are cleared.
    virtual void Play(const audio::Mixer& mixer) = 0;
    // Shows what was drawn.
    virtual void Present() = 0;
};

// The window module's one entry point, exported as kOpenGameWindowSymbol: opens the game's window on
// the host, with the art and the sounds of the resource directory, and hands it over; throws
// std::runtime_error when no window can be opened.
using OpenGameWindowFunction = IGameWindow*(engine::Host& host,
                                            const std::filesystem::path& resourceDirectory);
inline constexpr char kOpenGameWindowSymbol[] = "TesseraOpenGameWindow";

}  // namespace tessera

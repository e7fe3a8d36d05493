// The window module: the game's window, with everything it draws and plays with, loaded by the
// executable only when it opens a window. What it shares with the game comes from the executable.

#include "app/cli/GameWindow.h"
#include "app/cli/IGameWindow.h"

#include <type_traits>

extern "C" tessera::IGameWindow* TesseraOpenGameWindow(engine::Host& host,
                                                       const std::filesystem::path& resourceDirectory) {
    return new tessera::GameWindow(host, resourceDirectory);
}

// The entry point has the type the executable calls it by.
static_assert(std::is_same_v<decltype(TesseraOpenGameWindow), tessera::OpenGameWindowFunction>);

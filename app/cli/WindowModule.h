#pragma once

#include <filesystem>
#include <memory>

#include "app/cli/IGameWindow.h"

namespace tessera {

// Opens the game's window through the window module, which lies next to the executable and is loaded
// on first use (and stays loaded). Throws std::runtime_error when the module cannot be loaded or the
// window cannot be opened (no display).
std::unique_ptr<IGameWindow> OpenGameWindow(engine::Host& host,
                                            const std::filesystem::path& resourceDirectory);

}  // namespace tessera

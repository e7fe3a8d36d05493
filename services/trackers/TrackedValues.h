#pragma once

#include <string>
#include <string_view>

#include "ecs/Contexts.h"

namespace tessera {

// A boolean as the trackers send it in text: "True" or "False".
inline std::string_view BoolText(bool value) { return value ? "True" : "False"; }

// The id of the current theme; empty before a theme is selected.
std::string CurrentThemeId(Contexts& contexts);

}  // namespace tessera

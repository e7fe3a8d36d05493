#pragma once

#include <string>
#include <string_view>

#include "ecs/Contexts.h"

namespace tessera {

// Parameter names of the level events.
inline constexpr std::string_view ParameterLevel = "level";
inline constexpr std::string_view ParameterShownLevel = "shown_level";
inline constexpr std::string_view ParameterReused = "reused";

// What a displayed or clicked advert is worth, in single precision.
inline constexpr float InterstitialValue = 0.01f;
inline constexpr float RewardedVideoValue = 0.02f;
inline constexpr float ClickValue = 0.1f;

// A boolean as the trackers send it in text: "True" or "False".
inline std::string_view BoolText(bool value) { return value ? "True" : "False"; }

// The id of the current theme; empty before a theme is selected.
std::string CurrentThemeId(Contexts& contexts);

}  // namespace tessera

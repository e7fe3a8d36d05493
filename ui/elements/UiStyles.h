#pragma once

#include <cstdint>

#include "app/config/IThemeConfig.h"
#include "app/config/ThemeStyles.h"

namespace tessera {

enum class UiButtonStyle : std::int32_t {
    Button = 0,
    Accent1 = 1,
    Decline = 2,
    Subtle = 3,
    Light = 4,
    Accent2 = 5,
    Reward = 6,
};

enum class UiBackgroundStyle : std::int32_t {
    Background = 0,
    GdprBackground = 1,
    PopupBackground = 2,
    AsyncLoadingBackground = 3,
};

enum class UiThemeableImageStyle : std::int32_t { Ui = 0 };
enum class UiImageButtonStyle : std::int32_t { Ui = 0 };
enum class WorldLabelStyle : std::int32_t { Text = 0 };

// The theme's record for a style. A value outside its enumeration selects the record of the first
// value; the single-value styles always select their one record.
const UiButtonStyleContent& GetStyleContent(const IThemeConfig& theme, UiButtonStyle style);
const UiLabelStyleContent& GetStyleContent(const IThemeConfig& theme, UiLabelStyle style);
const UiBackgroundStyleContent& GetStyleContent(const IThemeConfig& theme, UiBackgroundStyle style);
const UiThemeableImageStyleContent& GetStyleContent(const IThemeConfig& theme, UiThemeableImageStyle style);
const UiImageButtonStyleContent& GetStyleContent(const IThemeConfig& theme, UiImageButtonStyle style);
const WorldLabelStyleContent& GetStyleContent(const IThemeConfig& theme, WorldLabelStyle style);

}  // namespace tessera

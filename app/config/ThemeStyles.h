/*
 * Defines the plain value types a theme is made of: one enumeration of label styles and several
 * records of names, colours and numbers, without behaviour. ThemeConfigTemplate.cpp fills the
 * records, using the field names as asset keys, so renaming a field there and here must go
 * together with the assets.
 */
#pragma once

#include <cstdint>
#include <string>

#include "platform/math/Vector.h"

// The style records a theme holds. Sprites, fonts, font materials and sounds are asset names.
namespace tessera {

enum class UiLabelStyle : std::int32_t {
    Copy = 0,
    Title = 1,
    PopupCopy = 2,
    PopupTitle = 3,
    GdprCopy = 4,
    GdprTitle = 5,
    ButtonText = 6,
    AccentButtonText = 7,
    DeclineButtonText = 8,
    SubtleButtonText = 9,
    LightButtonText = 10,
    InputFieldPopup = 11,
    InputFieldPlaceholderPopup = 12,
};

struct UiButtonStyleContent {
    std::string Sprite;
    math::Color UpColor;
    math::Color DownColor;
    math::Color DisabledColor;
    // A button does not carry its label's font or colour; it only selects one of the label styles.
    UiLabelStyle LabelStyle = UiLabelStyle::Copy;
    std::string Sound;
    float Pitch = 1.0f;
};

struct UiImageButtonStyleContent {
    math::Color UpColor;
    math::Color DownColor;
    math::Color DisabledColor;
    std::string Sound;
    float Pitch = 1.0f;
};

struct UiLabelStyleContent {
    std::string Font;
    // The math:: qualifier is needed because the member has the same name as its type.
    math::Color Color;
    float MaxSize = 0.0f;
};

struct UiBackgroundStyleContent {
    std::string Sprite;
    math::Color Color;
};

struct UiThemeableImageStyleContent {
    math::Color Color;
};

struct WorldLabelStyleContent {
    std::string Font;
    std::string Material;
    math::Color Color;
    float MaxSize = 0.0f;
};

struct UiLabelFontOverwrite {
    std::string Font;
    std::string Language;
};

struct WorldLabelFontOverwrite {
    std::string Font;
    std::string Material;
    std::string Language;
};

}  // namespace tessera

/*
 * Turns a widget's style value into the matching record of the theme. The enumeration's type picks
 * the overload and, where there are several values, a switch picks the record. The theme's
 * reference is passed on, so no record is copied here.
 */
#include "ui/elements/UiStyles.h"

namespace tessera {

// Button leaves the switch and shares the last return with values outside the enumeration, so a
// cast 7 also gets the Button record. There is no default label, which lets compilers that check
// enum switches report a value without a case.
const UiButtonStyleContent& GetStyleContent(const IThemeConfig& theme, UiButtonStyle style) {
    switch (style) {
        case UiButtonStyle::Accent1:
            return theme.Accent1Button();
        case UiButtonStyle::Decline:
            return theme.DeclineButton();
        case UiButtonStyle::Subtle:
            return theme.SubtleButton();
        case UiButtonStyle::Light:
            return theme.LightButton();
        case UiButtonStyle::Accent2:
            return theme.Accent2Button();
        case UiButtonStyle::Reward:
            return theme.RewardButton();
        case UiButtonStyle::Button:
            break;
    }
    return theme.Button();
}

// Copy is the fallback: a new label style without a case of its own would quietly look like Copy.
const UiLabelStyleContent& GetStyleContent(const IThemeConfig& theme, UiLabelStyle style) {
    switch (style) {
        case UiLabelStyle::Title:
            return theme.Title();
        case UiLabelStyle::PopupCopy:
            return theme.PopupCopy();
        case UiLabelStyle::PopupTitle:
            return theme.PopupTitle();
        case UiLabelStyle::GdprCopy:
            return theme.GdprCopy();
        case UiLabelStyle::GdprTitle:
            return theme.GdprTitle();
        case UiLabelStyle::ButtonText:
            return theme.ButtonText();
        case UiLabelStyle::AccentButtonText:
            return theme.AccentButtonText();
        case UiLabelStyle::DeclineButtonText:
            return theme.DeclineButtonText();
        case UiLabelStyle::SubtleButtonText:
            return theme.SubtleButtonText();
        case UiLabelStyle::LightButtonText:
            return theme.LightButtonText();
        case UiLabelStyle::InputFieldPopup:
            return theme.InputFieldPopup();
        case UiLabelStyle::InputFieldPlaceholderPopup:
            return theme.InputFieldPlaceholderPopup();
        case UiLabelStyle::Copy:
            break;
    }
    return theme.Copy();
}

// UiBackground::UpdateState takes its sprite and colour from this record. PopupBackground, value
// 2, gives theme.PopupBackground(), while Background and unlisted values reach the last return.
const UiBackgroundStyleContent& GetStyleContent(const IThemeConfig& theme, UiBackgroundStyle style) {
    switch (style) {
        case UiBackgroundStyle::GdprBackground:
            return theme.GdprBackground();
        case UiBackgroundStyle::PopupBackground:
            return theme.PopupBackground();
        case UiBackgroundStyle::AsyncLoadingBackground:
            return theme.AsyncLoadingBackground();
        case UiBackgroundStyle::Background:
            break;
    }
    return theme.Background();
}

// The unnamed parameter serves only to choose this overload; its value is not read.
const UiThemeableImageStyleContent& GetStyleContent(const IThemeConfig& theme,
                                                    UiThemeableImageStyle /*style*/) {
    return theme.UiThemeableImage();
}

// As above, the type alone decides, so a second style value would need a switch here.
const UiImageButtonStyleContent& GetStyleContent(const IThemeConfig& theme, UiImageButtonStyle /*style*/) {
    return theme.UiImageButton();
}

// World labels too have a single record, whatever value is passed.
const WorldLabelStyleContent& GetStyleContent(const IThemeConfig& theme, WorldLabelStyle /*style*/) {
    return theme.WorldText();
}

}  // namespace tessera

/*
 * Keeps one table of a theme's members and derives from it an abstract interface with one
 * read-only getter per row. The table is a macro that takes another macro as its argument and
 * applies it to each row, so code that includes this header can expand the same rows into fields,
 * overrides or reads. A row added to the table becomes a getter here, which a concrete theme must
 * then implement. The order of the rows is the order of expansion, so fields generated from them
 * are also initialized in that order.
 */
#pragma once

#include <string>
#include <vector>

#include "app/config/ThemeStyles.h"
#include "platform/math/Vector.h"
#include "platform/tween/Ease.h"

namespace tessera {

// The theme's members in declaration order: type, getter, field. Sprites, clips and fonts are
// asset names.
#define TESSERA_THEME_MEMBERS(X)                                                     \
    X(math::Color, AsyncLoadingInnerColor, _asyncLoadingInnerColor)                  \
    X(math::Color, AsyncLoadingOuterColor, _asyncLoadingOuterColor)                  \
    X(float, AsyncLoadingFadeInDuration, _asyncLoadingFadeInDuration)                \
    X(std::string, Music, _music)                                                    \
    X(math::Color, SplashScreenLogoColor, _splashScreenLogoColor)                    \
    X(UiBackgroundStyleContent, Background, _background)                             \
    X(UiBackgroundStyleContent, GdprBackground, _gdprBackground)                     \
    X(UiBackgroundStyleContent, PopupBackground, _popupBackground)                   \
    X(UiBackgroundStyleContent, AsyncLoadingBackground, _asyncLoadingBackground)     \
    X(UiButtonStyleContent, Button, _button)                                         \
    X(UiButtonStyleContent, Accent1Button, _accent1Button)                           \
    X(UiButtonStyleContent, DeclineButton, _declineButton)                           \
    X(UiButtonStyleContent, SubtleButton, _subtleButton)                             \
    X(UiButtonStyleContent, LightButton, _lightButton)                               \
    X(UiButtonStyleContent, Accent2Button, _accent2Button)                           \
    X(UiButtonStyleContent, RewardButton, _rewardButton)                             \
    X(UiThemeableImageStyleContent, UiThemeableImage, _uiThemeableImage)             \
    X(UiImageButtonStyleContent, UiImageButton, _uiImageButton)                      \
    X(UiImageButtonStyleContent, PlayButton, _playButton)                            \
    X(UiLabelStyleContent, Copy, _copy)                                              \
    X(UiLabelStyleContent, Title, _title)                                            \
    X(UiLabelStyleContent, PopupCopy, _popupCopy)                                    \
    X(UiLabelStyleContent, PopupTitle, _popupTitle)                                  \
    X(UiLabelStyleContent, GdprCopy, _gdprCopy)                                      \
    X(UiLabelStyleContent, GdprTitle, _gdprTitle)                                    \
    X(UiLabelStyleContent, ButtonText, _buttonText)                                  \
    X(UiLabelStyleContent, AccentButtonText, _accentButtonText)                      \
    X(UiLabelStyleContent, DeclineButtonText, _declineButtonText)                    \
    X(UiLabelStyleContent, SubtleButtonText, _subtleButtonText)                      \
    X(UiLabelStyleContent, LightButtonText, _lightButtonText)                        \
    X(UiLabelStyleContent, InputFieldPopup, _inputFieldPopup)                        \
    X(UiLabelStyleContent, InputFieldPlaceholderPopup, _inputFieldPlaceholderPopup)  \
    X(std::vector<UiLabelFontOverwrite>, FontOverwrite, _fontOverwrite)              \
    X(std::string, PopupSprite, _popupSprite)                                        \
    X(math::Color, PopupColor, _popupColor)                                          \
    X(float, PopupAnimationBlur, _popupAnimationBlur)                                \
    X(float, PopupAnimationDuration, _popupAnimationDuration)                        \
    X(tween::Ease, PopupAnimationEase, _popupAnimationEase)                          \
    X(float, ScreenAnimationDuration, _screenAnimationDuration)                      \
    X(tween::Ease, ScreenAnimationEase, _screenAnimationEase)                        \
    X(std::string, ScrollbarSprite, _scrollbarSprite)                                \
    X(math::Color, ScrollbarColor, _scrollbarColor)                                  \
    X(std::string, SwitchOuterSprite, _switchOuterSprite)                            \
    X(std::string, SwitchInnerSprite, _switchInnerSprite)                            \
    X(std::string, SwitchKnobSprite, _switchKnobSprite)                              \
    X(math::Color, SwitchOuterColor, _switchOuterColor)                              \
    X(math::Color, SwitchInnerOnColor, _switchInnerOnColor)                          \
    X(math::Color, SwitchInnerOffColor, _switchInnerOffColor)                        \
    X(math::Color, SwitchKnobColor, _switchKnobColor)                                \
    X(math::Color, SwitchOuterDisabledColor, _switchOuterDisabledColor)              \
    X(math::Color, SwitchInnerDisabledOnColor, _switchInnerDisabledOnColor)          \
    X(math::Color, SwitchInnerDisabledOffColor, _switchInnerDisabledOffColor)        \
    X(math::Color, SwitchKnobDisabledColor, _switchKnobDisabledColor)                \
    X(WorldLabelStyleContent, WorldText, _worldText)                                 \
    X(std::vector<WorldLabelFontOverwrite>, WorldFontOverwrite, _worldFontOverwrite) \
    X(math::Color, CameraBackgroundColor, _cameraBackgroundColor)                    \
    X(math::Color, BannerBackgroundColor, _bannerBackgroundColor)                    \
    X(std::string, Id, _id)

// Every visual constant of the UI kit, the music and the camera background of one theme.
class IThemeConfig {
  public:
    // Lets a theme be destroyed through a pointer to this interface.
    virtual ~IThemeConfig() = default;

// Turns one row into a pure virtual getter: X(float, PopupAnimationBlur, _popupAnimationBlur)
// becomes virtual const float& PopupAnimationBlur() const = 0. The field goes unused, as the
// interface holds no data, but the parameter must stay because each row passes three arguments.
// Getters return references even for a float, so an implementation must return something that
// outlives the call, such as a field, and not a temporary. A type with a comma between template
// arguments would be split into two macro arguments; such a row needs an alias for its type.
#define TESSERA_THEME_GETTER(type, name, field) virtual const type& name() const = 0;
    // No semicolon follows because the getter macro ends each declaration with its own. The row
    // types are looked up here and not where the table is defined, so they must be declared by
    // this point. A class that leaves out even one of these overrides stays abstract and cannot be
    // created. The helper macro is undefined straight afterwards, which keeps its name out of the
    // files that include this header, while the table itself stays defined for them.
    TESSERA_THEME_MEMBERS(TESSERA_THEME_GETTER)
#undef TESSERA_THEME_GETTER
};

}  // namespace tessera

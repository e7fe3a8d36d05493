/*
 * Turns a theme asset into typed members through a family of Read overloads, picked by the C++
 * type of the target. The constructor expands the theme's member list into one Read call for each
 * entry. The overloads for style records look up each field under a key of the same name and call
 * Read again, until a name, number, colour or enumerator is reached. An overload must be declared
 * above the code here that calls it directly, so the enumerations come before the records.
 */
#include "app/config/ThemeConfigTemplate.h"

namespace tessera {

// The asset stores the style as a name, not as its number. The table is kept by hand, so a new
// UiLabelStyle enumerator also needs an entry here before an asset can use it.
static void Read(const AssetValue& value, UiLabelStyle& member) {
    ReadName(value, member,
             {{"Copy", UiLabelStyle::Copy},
              {"Title", UiLabelStyle::Title},
              {"PopupCopy", UiLabelStyle::PopupCopy},
              {"PopupTitle", UiLabelStyle::PopupTitle},
              {"GdprCopy", UiLabelStyle::GdprCopy},
              {"GdprTitle", UiLabelStyle::GdprTitle},
              {"ButtonText", UiLabelStyle::ButtonText},
              {"AccentButtonText", UiLabelStyle::AccentButtonText},
              {"DeclineButtonText", UiLabelStyle::DeclineButtonText},
              {"SubtleButtonText", UiLabelStyle::SubtleButtonText},
              {"LightButtonText", UiLabelStyle::LightButtonText},
              {"InputFieldPopup", UiLabelStyle::InputFieldPopup},
              {"InputFieldPlaceholderPopup", UiLabelStyle::InputFieldPlaceholderPopup}});
}

// An ease by its name in the tweening library ("OutBack").
static void Read(const AssetValue& value, tween::Ease& member) {
    using tween::Ease;
    // Each key is spelled exactly like its enumerator, and only the eases listed here can be named
    // by a theme.
    ReadName(value, member, {{"Linear", Ease::Linear},          {"InSine", Ease::InSine},
                             {"OutSine", Ease::OutSine},        {"InOutSine", Ease::InOutSine},
                             {"InQuad", Ease::InQuad},          {"OutQuad", Ease::OutQuad},
                             {"InOutQuad", Ease::InOutQuad},    {"InCubic", Ease::InCubic},
                             {"OutCubic", Ease::OutCubic},      {"InOutCubic", Ease::InOutCubic},
                             {"InQuart", Ease::InQuart},        {"OutQuart", Ease::OutQuart},
                             {"InOutQuart", Ease::InOutQuart},  {"InQuint", Ease::InQuint},
                             {"OutQuint", Ease::OutQuint},      {"InOutQuint", Ease::InOutQuint},
                             {"InExpo", Ease::InExpo},          {"OutExpo", Ease::OutExpo},
                             {"InOutExpo", Ease::InOutExpo},    {"InCirc", Ease::InCirc},
                             {"OutCirc", Ease::OutCirc},        {"InOutCirc", Ease::InOutCirc},
                             {"InBack", Ease::InBack},          {"OutBack", Ease::OutBack},
                             {"InOutBack", Ease::InOutBack},    {"InElastic", Ease::InElastic},
                             {"OutElastic", Ease::OutElastic},  {"InOutElastic", Ease::InOutElastic},
                             {"InBounce", Ease::InBounce},      {"OutBounce", Ease::OutBounce},
                             {"InOutBounce", Ease::InOutBounce}});
}

// Works key by key straight into the member. LabelStyle is the one enumeration among the fields
// and resolves to the UiLabelStyle overload above. A field added to the struct needs a line here
// too, or it keeps its default whatever the asset says.
static void Read(const AssetValue& value, UiButtonStyleContent& member) {
    Read(value["Sprite"], member.Sprite);
    Read(value["UpColor"], member.UpColor);
    Read(value["DownColor"], member.DownColor);
    Read(value["DisabledColor"], member.DisabledColor);
    Read(value["LabelStyle"], member.LabelStyle);
    Read(value["Sound"], member.Sound);
    Read(value["Pitch"], member.Pitch);
}

// An image button has no sprite or label style of its own, so those two keys are not looked up.
static void Read(const AssetValue& value, UiImageButtonStyleContent& member) {
    Read(value["UpColor"], member.UpColor);
    Read(value["DownColor"], member.DownColor);
    Read(value["DisabledColor"], member.DisabledColor);
    Read(value["Sound"], member.Sound);
    Read(value["Pitch"], member.Pitch);
}

static void Read(const AssetValue& value, UiLabelStyleContent& member) {
    Read(value["Font"], member.Font);
    Read(value["Color"], member.Color);
    Read(value["MaxSize"], member.MaxSize);
}

static void Read(const AssetValue& value, UiBackgroundStyleContent& member) {
    Read(value["Sprite"], member.Sprite);
    Read(value["Color"], member.Color);
}

// Although there is one field, the colour is still expected one level down, under "Color", and not
// as the value of the record itself.
static void Read(const AssetValue& value, UiThemeableImageStyleContent& member) {
    Read(value["Color"], member.Color);
}

// Differs from the UI label style by the font material, which is read as a separate asset name.
static void Read(const AssetValue& value, WorldLabelStyleContent& member) {
    Read(value["Font"], member.Font);
    Read(value["Material"], member.Material);
    Read(value["Color"], member.Color);
    Read(value["MaxSize"], member.MaxSize);
}

// The language is read as plain text and is not checked against any list at this point.
static void Read(const AssetValue& value, UiLabelFontOverwrite& member) {
    Read(value["Font"], member.Font);
    Read(value["Language"], member.Language);
}

static void Read(const AssetValue& value, WorldLabelFontOverwrite& member) {
    Read(value["Font"], member.Font);
    Read(value["Material"], member.Material);
    Read(value["Language"], member.Language);
}

ThemeConfigTemplate::ThemeConfigTemplate(const AssetValue& asset) {
// The member name becomes the asset key through #name, and field is the target. An entry with the
// name Foo and the field _foo would expand to Read(asset["Foo"], _foo). The type argument goes
// unused because the declared type of the field already selects the overload.
#define TESSERA_THEME_READ(type, name, field) Read(asset[#name], field);
    // The same list generates the fields and getters in the header, so a new entry is declared,
    // read and exposed at once, provided a Read overload fits its type. Renaming an entry also
    // changes the key that assets must use.
    TESSERA_THEME_MEMBERS(TESSERA_THEME_READ)
#undef TESSERA_THEME_READ
}

}  // namespace tessera

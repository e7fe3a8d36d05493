#pragma once

#include <array>
#include <string>
#include <string_view>

namespace android {

// The device's locale settings, read from the environment whenever they are asked for. The system
// locale is the first non-empty of LC_ALL, LC_MESSAGES and LANG, a POSIX locale name such as
// "de_CH.UTF-8" (language[_territory][.codeset][@modifier]). Main thread only.
class SystemLocale {
  public:
    // The engine's language names, in the order of their numeric values.
    // clang-format off
    static constexpr std::array<std::string_view, 43> kLanguageNames = {
        "Afrikaans", "Arabic", "Basque", "Belarusian", "Bulgarian", "Catalan", "Chinese", "Czech",
        "Danish", "Dutch", "English", "Estonian", "Faroese", "Finnish", "French", "German", "Greek",
        "Hebrew", "Hungarian", "Icelandic", "Indonesian", "Italian", "Japanese", "Korean", "Latvian",
        "Lithuanian", "Norwegian", "Polish", "Portuguese", "Romanian", "Russian", "SerboCroatian",
        "Slovak", "Slovenian", "Spanish", "Swedish", "Thai", "Turkish", "Ukrainian", "Vietnamese",
        "ChineseSimplified", "ChineseTraditional", "Unknown"};
    // clang-format on

    // The device's country: TESSERA_COUNTRY as it stands when set, else the region of the system
    // locale ("CH"), else empty.
    static std::string Country();
    // The device's language, one of kLanguageNames: TESSERA_LANGUAGE when it is one of them (any
    // other value is logged and ignored), else the name of the system locale's language.
    static std::string_view Language();

    // The region of a locale name as two upper-case letters; empty when it names none.
    static std::string RegionOf(std::string_view locale);
    // The language name of a locale name; "Unknown" for a language without a name and for "C",
    // "POSIX" or a malformed name. Chinese is "ChineseSimplified" for the regions CN and SG,
    // "ChineseTraditional" for TW, HK and MO, else "Chinese".
    static std::string_view LanguageNameOf(std::string_view locale);
};

}  // namespace android

/*
 * Works out country and language from environment variables. An override variable is tried first;
 * otherwise the system locale name is picked, parsed into language and region, and the language is
 * mapped to an engine name. Nothing is cached, so a changed variable takes effect at the next
 * query. A malformed system locale is logged and treated as one with neither part, while names
 * passed in by a caller fail silently.
 */
#include "platform/android/SystemLocale.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "platform/log/Logging.h"
#include "platform/log/Printable.h"

namespace android {

namespace {

const logging::Logger& Log() { return logging::GetLogger("android.SystemLocale"); }

// The variable's value; empty when it is unset or empty.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

// The order is the precedence: LC_ALL overrides LC_MESSAGES, which overrides LANG. A variable set
// to an empty string counts as unset and the next one is tried.
std::string SystemLocaleName() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        std::string value = Environment(variable);
        if (!value.empty())
            return value;
    }
    return {};
}

// ASCII letters only, so that Lower and Upper may flip the case bit.
bool IsLetters(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

// Setting bit 0x20 turns 'A' (0x41) into 'a' (0x61) and leaves lower case alone. Other characters
// could be altered, so callers check IsLetters first.
std::string Lower(std::string_view letters) {
    std::string result(letters);
    for (char& c : result) c = static_cast<char>(c | 0x20);
    return result;
}

std::string Upper(std::string_view letters) {
    std::string result(letters);
    // Clearing the same bit turns 'h' (0x68) into 'H' (0x48).
    for (char& c : result) c = static_cast<char>(c & ~0x20);
    return result;
}

struct LocaleParts {
    std::string language;  // lower case; empty for "C" and "POSIX"
    std::string region;    // upper case; may be empty
};

// The parts of language[_territory][.codeset][@modifier]; nullopt when malformed.
std::optional<LocaleParts> Parse(std::string_view locale) {
    // Codeset and modifier go first, so "de_CH.UTF-8" becomes "de_CH" and "C.UTF-8" is recognised
    // as "C" below. Without either mark find_first_of gives npos, which keeps the whole name.
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale == "C" || locale == "POSIX")
        return LocaleParts{};
    const std::size_t underscore = locale.find('_');
    // With no underscore the count is npos and the whole text is the language.
    const std::string_view language = locale.substr(0, underscore);
    const std::string_view region =
        underscore == std::string_view::npos ? std::string_view() : locale.substr(underscore + 1);
    const bool languageOk = (language.size() == 2 || language.size() == 3) && IsLetters(language);
    // A missing region is accepted, but an underscore must be followed by exactly two letters:
    // "de" passes, "de_" and "de_CHE" do not.
    const bool regionOk = underscore == std::string_view::npos || (region.size() == 2 && IsLetters(region));
    if (!languageOk || !regionOk)
        return std::nullopt;
    return LocaleParts{Lower(language), Upper(region)};
}

// Parses the system locale, logging a malformed one.
LocaleParts ParseSystemLocale() {
    const std::string locale = SystemLocaleName();
    // No locale set at all is normal and gives empty parts without a warning.
    if (locale.empty())
        return {};
    std::optional<LocaleParts> parts = Parse(locale);
    if (!parts) {
        Log().Warn("unrecognised system locale \"{}\"", logging::Printable(locale));
        return {};
    }
    return *parts;
}

struct LanguageCode {
    std::string_view code;
    std::string_view name;
};

// Several codes may share a name, such as "he" and "iw" for Hebrew. Each name must also appear in
// SystemLocale::kLanguageNames, since Language promises one of those.
constexpr LanguageCode kLanguageCodes[] = {
    {"af", "Afrikaans"},     {"ar", "Arabic"},        {"eu", "Basque"},        {"be", "Belarusian"},
    {"bg", "Bulgarian"},     {"ca", "Catalan"},       {"zh", "Chinese"},       {"cs", "Czech"},
    {"da", "Danish"},        {"nl", "Dutch"},         {"en", "English"},       {"et", "Estonian"},
    {"fo", "Faroese"},       {"fi", "Finnish"},       {"fr", "French"},        {"de", "German"},
    {"el", "Greek"},         {"he", "Hebrew"},        {"iw", "Hebrew"},        {"hu", "Hungarian"},
    {"is", "Icelandic"},     {"id", "Indonesian"},    {"in", "Indonesian"},    {"it", "Italian"},
    {"ja", "Japanese"},      {"ko", "Korean"},        {"lv", "Latvian"},       {"lt", "Lithuanian"},
    {"nb", "Norwegian"},     {"nn", "Norwegian"},     {"no", "Norwegian"},     {"pl", "Polish"},
    {"pt", "Portuguese"},    {"ro", "Romanian"},      {"ru", "Russian"},       {"sh", "SerboCroatian"},
    {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"}, {"bs", "SerboCroatian"}, {"sk", "Slovak"},
    {"sl", "Slovenian"},     {"es", "Spanish"},       {"sv", "Swedish"},       {"th", "Thai"},
    {"tr", "Turkish"},       {"uk", "Ukrainian"},     {"vi", "Vietnamese"},
};

std::string_view LanguageName(const LocaleParts& parts) {
    // Only Chinese depends on the region. With any other region, or none, it falls through to the
    // table and gives "Chinese".
    if (parts.language == "zh") {
        if (parts.region == "CN" || parts.region == "SG")
            return "ChineseSimplified";
        if (parts.region == "TW" || parts.region == "HK" || parts.region == "MO")
            return "ChineseTraditional";
    }
    for (const LanguageCode& entry : kLanguageCodes) {
        if (entry.code == parts.language)
            return entry.name;
    }
    // Reached for the empty language of "C" and for well-formed codes the table lacks, such as
    // "deu". Every result is a view of a literal, so it outlives the parts passed in.
    return "Unknown";
}

}  // namespace

// The override is returned unchanged, with no check of length or case; only the locale's region is
// normalised.
std::string SystemLocale::Country() {
    std::string country = Environment("TESSERA_COUNTRY");
    return country.empty() ? ParseSystemLocale().region : country;
}

std::string_view SystemLocale::Language() {
    const std::string language = Environment("TESSERA_LANGUAGE");
    if (!language.empty()) {
        const auto known = std::find(kLanguageNames.begin(), kLanguageNames.end(), language);
        if (known != kLanguageNames.end())
            return *known;
        Log().Warn("TESSERA_LANGUAGE \"{}\" is no language name; the system locale decides",
                   logging::Printable(language));
    }
    return LanguageName(ParseSystemLocale());
}

// An unparsable name and one without a region both give an empty string.
std::string SystemLocale::RegionOf(std::string_view locale) {
    const std::optional<LocaleParts> parts = Parse(locale);
    return parts ? parts->region : std::string();
}

std::string_view SystemLocale::LanguageNameOf(std::string_view locale) {
    const std::optional<LocaleParts> parts = Parse(locale);
    return parts ? LanguageName(*parts) : "Unknown";
}

}  // namespace android

/*
 * Names the languages the game could have and picks out those it has texts for. The fixed list
 * serves as both the set of language names and the set of resource names to look for, so one
 * spelling must hold for both. GetImplementedLanguages walks that list and asks TextResources
 * about each name; LocalizationDebugger uses the result as its cycle.
 */
#include "app/services/localization/LanguageUtil.h"

#include "app/config/TextResources.h"

namespace tessera {

// Returns a reference to a static constant array of views on string literals, so the result and
// its names stay valid for the whole run and no caller needs a copy.
const std::array<std::string_view, 43>& LanguageUtil::GetAvailableLanguages() {
    // The position carries meaning: "Afrikaans" is at 0, "English" at 10 and "Unknown" at 42. A
    // name inserted in the middle shifts all that follow. The size is fixed as well: too many
    // names do not compile, while too few leave empty names at the end.
    static constexpr std::array<std::string_view, 43> kLanguages = {"Afrikaans",
                                                                    "Arabic",
                                                                    "Basque",
                                                                    "Belarusian",
                                                                    "Bulgarian",
                                                                    "Catalan",
                                                                    "Chinese",
                                                                    "Czech",
                                                                    "Danish",
                                                                    "Dutch",
                                                                    "English",
                                                                    "Estonian",
                                                                    "Faroese",
                                                                    "Finnish",
                                                                    "French",
                                                                    "German",
                                                                    "Greek",
                                                                    "Hebrew",
                                                                    "Hungarian",
                                                                    "Icelandic",
                                                                    "Indonesian",
                                                                    "Italian",
                                                                    "Japanese",
                                                                    "Korean",
                                                                    "Latvian",
                                                                    "Lithuanian",
                                                                    "Norwegian",
                                                                    "Polish",
                                                                    "Portuguese",
                                                                    "Romanian",
                                                                    "Russian",
                                                                    "SerboCroatian",
                                                                    "Slovak",
                                                                    "Slovenian",
                                                                    "Spanish",
                                                                    "Swedish",
                                                                    "Thai",
                                                                    "Turkish",
                                                                    "Ukrainian",
                                                                    "Vietnamese",
                                                                    "ChineseSimplified",
                                                                    "ChineseTraditional",
                                                                    "Unknown"};
    return kLanguages;
}

std::vector<std::string> LanguageUtil::GetImplementedLanguages(const TextResources& resources) {
    std::vector<std::string> implemented;
    for (const auto language : GetAvailableLanguages()) {
        // "Chinese", "ChineseSimplified" and "ChineseTraditional" are separate names here, so each
        // counts only if it has a resource of its own.
        if (resources.Exists(language)) {
            implemented.emplace_back(language);
        }
    }
    // Added without asking the resources, so the result is never empty. When English has a
    // resource too, it appears twice: with resources for English and French the list is English,
    // French, English.
    implemented.emplace_back("English");
    return implemented;
}

}  // namespace tessera

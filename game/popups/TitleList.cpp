/*
 * Turns a comma-separated text into titles and draws one at random. Pick relies on Split for the
 * entries and handles the case of none itself, so the random service is never given an empty list.
 */
#include "game/popups/TitleList.h"

#include "app/services/random/RandomService.h"
#include "platform/log/Logging.h"

namespace tessera {

namespace {

constexpr std::string_view kWhiteSpace = " \t\r\n";

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(kWhiteSpace);
    // A text of only white space has no first character to cut from, and substr would throw for
    // npos.
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

}  // namespace

std::vector<std::string> TitleList::Split(std::string_view list) {
    std::vector<std::string> entries;
    while (true) {
        const auto comma = list.find(',');
        const std::string_view entry = list.substr(0, comma);
        // Tested before trimming: "A,,B" gives two entries, while "A, ,B" gives three, the middle
        // one empty.
        if (!entry.empty()) {
            entries.emplace_back(Trimmed(entry));
        }
        if (comma == std::string_view::npos) {
            return entries;
        }
        list.remove_prefix(comma + 1);
    }
}

std::string TitleList::Pick(std::string_view list) {
    const std::vector<std::string> entries = Split(list);
    if (entries.empty()) {
        logging::GetLogger("tessera.TitleList").Error("a title list holds no title; the title stays empty");
        return {};
    }
    return RandomService::View->Element(entries);
}

}  // namespace tessera

/*
 * Accepts a text as a link by its scheme alone and cuts the query out of the stored text on
 * demand.
 */
#include "platform/sdk/Uri.h"

#include <algorithm>

namespace sdk {
namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool IsSchemeCharacter(char c) {
    return IsLetter(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

}  // namespace

std::optional<Uri> Uri::Parse(std::string_view text) {
    const auto colon = text.find(':');
    // An empty text has no colon, so text[0] is read only when it exists.
    if (colon == std::string_view::npos || colon == 0 || !IsLetter(text[0]) ||
        !std::all_of(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(colon), IsSchemeCharacter)) {
        return std::nullopt;
    }
    return Uri(std::string(text));
}

std::string_view Uri::Query() const {
    // Cutting the fragment first keeps a "?" behind "#" out: "a:b#c?d" has no query.
    const std::string_view beforeFragment = std::string_view(text_).substr(0, text_.find('#'));
    const auto start = beforeFragment.find('?');
    return start == std::string_view::npos ? std::string_view() : beforeFragment.substr(start);
}

}  // namespace sdk

/*
 * Parses "key=value" text into a table and expands "${key}" placeholders on lookup. The
 * constructor makes line ends uniform, picks the entry lines, joins continued ones and hands each
 * key and value to Store, which fills the map and the ordered key list together. Values are stored
 * unexpanded, so a placeholder may name an entry that comes later in the text.
 */
#include "app/services/localization/PropertyTable.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

#include "platform/log/Logging.h"
#include "platform/log/Printable.h"

namespace tessera {
namespace {

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    std::string result;
    result.reserve(text.size());
    std::size_t start = 0;
    for (auto found = text.find(from); found != std::string::npos; found = text.find(from, start)) {
        result.append(text, start, found - start).append(to);
        start = found + from.size();
    }
    return result.append(text, start);
}

bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

// The code point of one UTF-8 sequence of one to three bytes in its shortest form (white space
// needs no more); nothing for any other bytes.
std::optional<char32_t> Decode(std::string_view bytes) {
    const auto byte = [&](std::size_t i) {
        return static_cast<char32_t>(static_cast<std::uint8_t>(bytes[i]));
    };
    const auto continuation = [&](std::size_t i) { return (byte(i) & 0xC0) == 0x80; };
    char32_t c = 0;
    if (bytes.size() == 1 && byte(0) < 0x80) {
        c = byte(0);
    } else if (bytes.size() == 2 && (byte(0) & 0xE0) == 0xC0 && continuation(1)) {
        c = ((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
    } else if (bytes.size() == 3 && (byte(0) & 0xF0) == 0xE0 && continuation(1) && continuation(2)) {
        c = ((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
    } else {
        return std::nullopt;
    }
    const std::size_t shortest = c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
    // Rejects overlong forms: C0 A0 decodes to 0x20, which needs one byte and not two.
    return shortest == bytes.size() ? std::optional(c) : std::nullopt;
}

// The length of the white-space character at the front (or the back) of the text, or 0.
std::size_t WhiteSpaceAt(std::string_view text, bool back) {
    for (std::size_t length = 1; length <= 3 && length <= text.size(); ++length) {
        // At the back, a lone continuation byte decodes to nothing, so the search widens: for a
        // no-break space, C2 A0, length 1 fails and length 2 matches.
        const auto c = Decode(back ? text.substr(text.size() - length) : text.substr(0, length));
        if (c && IsWhiteSpace(*c)) {
            return length;
        }
    }
    return 0;
}

// Removes white space (ASCII and Unicode) from both ends.
std::string_view Trim(std::string_view text) {
    while (const auto length = WhiteSpaceAt(text, false)) {
        text.remove_prefix(length);
    }
    while (const auto length = WhiteSpaceAt(text, true)) {
        text.remove_suffix(length);
    }
    return text;
}

// The lines of the text that hold entries: line ends made LF, empty lines and comments dropped,
// leading spaces removed. A line of only spaces stays, as an empty line.
std::vector<std::string_view> EntryLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        auto line = text.substr(start, end - start);
        start = end + 1;
        if (line.empty()) {
            continue;
        }
        line.remove_prefix(std::min(line.find_first_not_of(' '), line.size()));
        // Comments go before lines are joined, so one may stand between the parts of a continued
        // entry.
        if (!line.starts_with('#')) {
            lines.push_back(line);
        }
    }
    return lines;
}

// Joins lines ending in a backslash with the next one; an entry still open at the end is lost.
std::vector<std::string> JoinEntries(const std::vector<std::string_view>& lines) {
    std::vector<std::string> entries;
    std::string running;
    for (const auto line : lines) {
        running.append(line);
        if (running.ends_with('\\')) {
            // "A=one \" followed by "  two" becomes "A=one two", as the second line has already
            // lost its leading spaces.
            running.pop_back();
        } else {
            entries.push_back(std::exchange(running, {}));
        }
    }
    return entries;
}

}  // namespace

PropertyTable::PropertyTable(std::string_view text) {
    const auto normalized = ReplaceAll(ReplaceAll(std::string(text), "\r\n", "\n"), "\r", "\n");
    for (const auto& entry : JoinEntries(EntryLines(normalized))) {
        // Only the first "=" separates, so a value may contain more of them.
        const auto equals = entry.find('=');
        if (equals == std::string::npos) {
            throw InvalidTextError("Invalid key: " + entry);
        }
        const std::string_view whole(entry);
        auto value = std::string(Trim(whole.substr(equals + 1)));
        // Done after trimming, so a line end written as \n at the edge of a value is kept.
        value = ReplaceAll(ReplaceAll(std::move(value), "\\n", "\n"), "\\t", "\t");
        Store(std::string(Trim(whole.substr(0, equals))), std::move(value));
    }
}

void PropertyTable::Store(std::string key, std::string value) {
    const auto [position, added] = values_.try_emplace(key, std::move(value));
    if (added) {
        keys_.push_back(std::move(key));
    } else {
        // For a repeated key the last value wins, while the key keeps its first place in keys_.
        // The value is still intact here because try_emplace does not move from it when the key
        // exists.
        position->second = std::move(value);
    }
}

const std::string* PropertyTable::Find(std::string_view key) const {
    const auto found = values_.find(key);
    return found == values_.end() ? nullptr : &found->second;
}

bool PropertyTable::HasKey(std::string_view key) const { return Find(key) != nullptr; }

std::string PropertyTable::Item(std::string_view key) const {
    const auto* stored = Find(key);
    if (stored == nullptr) {
        // Looks the same as an empty value; Localization asks HasKey first to tell them apart.
        return {};
    }
    const std::string_view raw(*stored);
    std::string expanded;
    std::size_t copied = 0;
    for (auto open = raw.find("${"); open != std::string_view::npos; open = raw.find("${", open + 1)) {
        const auto close = raw.find_first_of("}\n", open + 2);
        if (close == std::string_view::npos || raw[close] != '}' || close == open + 2) {
            // An unclosed or empty placeholder, or one broken by a line end, stays as written.
            continue;
        }
        if (const auto* replacement = Find(raw.substr(open + 2, close - open - 2))) {
            // Checked before appending, so after the break the rest can be copied unexpanded from
            // where the output stands.
            if (expanded.size() + (open - copied) + replacement->size() > kMaxExpandedSize) {
                logging::GetLogger("tessera.PropertyTable")
                    .Error(
                        "The text of \"{}\" would grow beyond {} bytes; its later placeholders stay as "
                        "written",
                        logging::Printable(key), kMaxExpandedSize);
                break;
            }
            // The replacement is not expanded itself, so entries that name each other cannot loop:
            // with A as "x ${B}" and B as "${A}", Item("A") gives "x ${A}".
            expanded.append(raw.substr(copied, open - copied)).append(*replacement);
            copied = close + 1;
        }
        open = close;
    }
    return expanded.append(raw.substr(copied));
}

}  // namespace tessera

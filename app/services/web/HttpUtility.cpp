/*
 * Splits a query into key-value pairs, decodes them and collects them in a dictionary that keeps
 * their order. Decoding gathers neighbouring escapes into one run, since a UTF-8 character can
 * span several of them, and then checks the run character by character. The dictionary pairs a
 * vector, which holds the order, with a hash map from key to vector index. A repeated key abandons
 * the whole parse.
 */
#include "app/services/web/HttpUtility.h"

#include <algorithm>

#include "platform/log/Logging.h"
#include "platform/log/Printable.h"
#include "platform/sdk/Uri.h"

namespace tessera {
namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Appends the bytes decoded from the run of escapes `escapes` ("%XX" each): every well-formed
// character decoded, every other byte as its escape.
void appendDecodedRun(std::string& out, std::string_view escapes, std::string_view bytes) {
    // Byte i comes from the three characters at 3 * i, which lets a malformed byte be restored as
    // written. "%C3%A9" becomes one character, while "%C3%28" becomes "%C3(".
    for (std::size_t i = 0; i < bytes.size();) {
        if (const std::size_t length = logging::Utf8CharacterLength(bytes.substr(i)); length > 0) {
            out.append(bytes.substr(i, length));
            i += length;
        } else {
            out.append(escapes.substr(3 * i, 3));
            ++i;
        }
    }
}

bool isEscape(std::string_view text, std::size_t at) {
    // The length is tested first, so a cut-off escape such as "%4" at the end is never read past
    // and stays literal.
    return at + 2 < text.size() && text[at] == '%' && hexValue(text[at + 1]) >= 0 &&
           hexValue(text[at + 2]) >= 0;
}

std::string percentDecoded(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::string bytes;
    for (std::size_t i = 0; i < text.size();) {
        if (!isEscape(text, i)) {
            out += text[i++];
            continue;
        }
        const std::size_t runStart = i;
        bytes.clear();
        for (; isEscape(text, i); i += 3) {
            bytes += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
        }
        appendDecodedRun(out, text.substr(runStart, i - runStart), bytes);
    }
    return out;
}

}  // namespace

bool QueryDictionary::TryAdd(std::string key, std::string value) {
    if (positions_.contains(key)) {
        return false;
    }
    // The size before the append is the new entry's index. The key is copied here because the next
    // line moves it away.
    positions_.emplace(key, entries_.size());
    entries_.emplace_back(std::move(key), std::move(value));
    return true;
}

// The pointer leads into the entry vector, so a later TryAdd can invalidate it.
const std::string* QueryDictionary::Find(std::string_view key) const {
    const auto found = positions_.find(key);
    return found == positions_.end() ? nullptr : &entries_[found->second].second;
}

std::optional<QueryDictionary> HttpUtility::ParseQueryString(std::string_view query) {
    QueryDictionary result;
    // With "<=", text after a final "&" is still visited as an empty piece, which is then skipped.
    // The loop ends once start is size + 1.
    for (std::size_t start = 0; start <= query.size();) {
        const std::size_t end = std::min(query.find('&', start), query.size());
        const std::string_view piece = query.substr(start, end - start);
        start = end + 1;
        const std::size_t equals = piece.find('=');
        if (equals == std::string_view::npos || piece.find('=', equals + 1) != std::string_view::npos) {
            continue;
        }
        // Decoding follows splitting, so an escaped separator stays data: "a=1%262" gives the
        // value "1&2".
        std::string key = percentDecoded(piece.substr(0, equals));
        // Keys are compared decoded, so "a=1&%61=2" counts as a repeat. The key is passed as a
        // copy because the message still needs it.
        if (!result.TryAdd(key, percentDecoded(piece.substr(equals + 1)))) {
            logging::GetLogger("tessera.HttpUtility")
                .Error("The query repeats the key \"{}\"; it gives no dictionary", logging::Printable(key));
            return std::nullopt;
        }
    }
    return result;
}

std::optional<QueryDictionary> HttpUtility::ParseQueryString(const sdk::Uri& uri) {
    const std::string_view query = uri.Query();
    // Calling substr(1) on an empty view would throw, so an empty query is passed on as it is.
    return ParseQueryString(query.empty() ? query : query.substr(1));
}

std::string HttpUtility::ToString(const QueryDictionary& query) {
    std::string text;
    for (const auto& [key, value] : query.Entries()) {
        // Each entry adds at least "=", so the text is empty only before the first one.
        if (!text.empty()) {
            text += '&';
        }
        text.append(key).append("=").append(value);
    }
    return text;
}

}  // namespace tessera

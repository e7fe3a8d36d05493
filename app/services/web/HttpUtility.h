#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace sdk {
class Uri;
}

namespace tessera {

// The keys and values of a query in the order the query gives them; each key once, compared
// exactly, letter case included.
class QueryDictionary {
  public:
    using Entry = std::pair<std::string, std::string>;

    // Adds the entry at the end; false, changing nothing, when the key is present already.
    bool TryAdd(std::string key, std::string value);
    // The value of a key; nullptr when the key is absent.
    const std::string* Find(std::string_view key) const;
    bool ContainsKey(std::string_view key) const { return Find(key) != nullptr; }

    const std::vector<Entry>& Entries() const { return entries_; }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

  private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> positions_;
};

// Parsing of the query part of incoming links. A query that cannot be parsed gives no dictionary;
// callers treat it as a query without keys.
class HttpUtility {
  public:
    HttpUtility() = delete;

    // Parses `query` (the text after a link's "?", without the "?"):
    // - Pieces are split at every "&"; a piece counts only when it holds exactly one "=": pieces
    //   without "=", with more than one, or empty are skipped.
    // - Key and value are percent-decoded: an escape "%XX", or a run of them, that forms a well-formed
    //   UTF-8 character becomes that character; any other "%" stays as written. "+" stays a plus sign.
    // - A key that occurs more than once (after decoding) makes the query unparsable: it is logged
    //   and there is no dictionary.
    static std::optional<QueryDictionary> ParseQueryString(std::string_view query);
    // Parses the link's query component without its "?"; a link without one gives an empty dictionary.
    static std::optional<QueryDictionary> ParseQueryString(const sdk::Uri& uri);
    // "key=value" for every entry in order, joined by "&", nothing escaped.
    static std::string ToString(const QueryDictionary& query);
};

}  // namespace tessera

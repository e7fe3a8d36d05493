#pragma once

#include <map>
#include <string>
#include <string_view>

namespace tessera {

// Parsing of the query part of incoming links.
class HttpUtility {
  public:
    HttpUtility() = delete;

    // Parses `query` (the text after a link's "?", without the "?") into a map from key to value.
    // - Pieces are split at every "&"; a piece counts only when it holds exactly one "=": pieces
    //   without "=", with more than one, or empty are skipped.
    // - Key and value are percent-decoded: an escape "%XX", or a run of them, that forms a well-formed
    //   UTF-8 character becomes that character; any other "%" stays as written. "+" stays a plus sign.
    // - Keys compare exactly, letter case included. When a key occurs more than once (after decoding),
    //   its first value is kept and the later ones are ignored.
    // Never fails: malformed input only drops pieces.
    static std::map<std::string, std::string> ParseQueryString(std::string_view query);
};

}  // namespace tessera

#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace logging {

// The most bytes of a value that Printable puts into a log line.
inline constexpr std::size_t kPrintableLimit = 512;

// A value from outside (a file, a saved value, the environment, a peer) made fit for one log line:
// a line feed, a carriage return and a tab become \n, \r and \t; every other control character
// becomes \xNN (C1 controls \u00NN), and so does every byte that is no part of a well-formed UTF-8
// character. A result longer than `limit` bytes is cut before the first character or escape that
// does not fit and ends in "... (N bytes)", N being the value's whole length.
std::string Printable(std::string_view value, std::size_t limit = kPrintableLimit);

// The length of the well-formed UTF-8 character that `bytes` starts with (shortest form, no
// surrogate, at most U+10FFFF); 0 when there is none.
std::size_t Utf8CharacterLength(std::string_view bytes);

}  // namespace logging

/*
 * Turns arbitrary bytes into text that can be shown on one line. `Printable` walks the value, asks
 * `Utf8CharacterLength` for the size of the next character and lets `AppendPrintable` copy or
 * escape it; a length of 0 marks a byte that is not valid UTF-8.
 */
#include "platform/log/Printable.h"

#include <cstdint>

namespace logging {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

void AppendHex(std::string& out, std::string_view prefix, std::uint8_t byte) {
    out += prefix;
    out += kHexDigits[byte >> 4];
    out += kHexDigits[byte & 0x0F];
}

// Appends the character of `length` bytes at the front of `bytes` (0: one stray byte) as it is
// printed.
void AppendPrintable(std::string& out, std::string_view bytes, std::size_t length) {
    const auto lead = static_cast<std::uint8_t>(bytes[0]);
    if (length == 0) {
        AppendHex(out, "\\x", lead);
    } else if (length == 2 && lead == 0xC2 && static_cast<std::uint8_t>(bytes[1]) < 0xA0) {
        // After a lead byte of C2 the code point equals the second byte, so C2 85 is printed with
        // the digits 0085.
        AppendHex(out, "\\u00", static_cast<std::uint8_t>(bytes[1]));  // U+0080 to U+009F
    } else if (length > 1 || (lead >= 0x20 && lead != 0x7F)) {
        out += bytes.substr(0, length);
    } else if (lead == '\n') {
        out += "\\n";
    } else if (lead == '\r') {
        out += "\\r";
    } else if (lead == '\t') {
        out += "\\t";
    } else {
        AppendHex(out, "\\x", lead);
    }
}

}  // namespace

std::size_t Utf8CharacterLength(std::string_view bytes) {
    if (bytes.empty()) {
        return 0;
    }
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
    const std::uint8_t lead = byte(0);
    if (lead < 0x80) {
        return 1;
    }
    // Bounds of the second byte exclude overlong forms, surrogates and code points above U+10FFFF.
    std::size_t length = 0;
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // E0 80 80 is refused here as overlong, and ED A0 80 by the next line as a surrogate.
        low = lead == 0xE0 ? 0xA0 : low;
        high = lead == 0xED ? 0x9F : high;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : low;
        high = lead == 0xF4 ? 0x8F : high;
    } else {
        return 0;
    }
    // The size is checked first, so a character cut off at the end is refused without reading past
    // it.
    if (bytes.size() < length || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

std::string Printable(std::string_view value, std::size_t limit) {
    std::string out;
    std::string piece;
    for (std::size_t i = 0; i < value.size();) {
        const std::string_view rest = value.substr(i);
        const std::size_t length = Utf8CharacterLength(rest);
        piece.clear();
        AppendPrintable(piece, rest, length);
        // The limit counts printed bytes without the closing note, and no escape is split. With
        // limit 5, the 7 bytes a, b, newline, c, d, e, f stop before d, as the newline takes two.
        if (out.size() + piece.size() > limit) {
            return out + "... (" + std::to_string(value.size()) + " bytes)";
        }
        out += piece;
        // A stray byte has length 0 but must still advance by one, or the loop would never end.
        i += length == 0 ? 1 : length;
    }
    return out;
}

}  // namespace logging

#include "app/services/web/HttpUtility.h"

#include <algorithm>
#include <cstdint>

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

// The length of the well-formed UTF-8 character at the start of `bytes`, 0 when there is none.
std::size_t utf8CharacterLength(std::string_view bytes) {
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
        low = lead == 0xE0 ? 0xA0 : low;
        high = lead == 0xED ? 0x9F : high;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : low;
        high = lead == 0xF4 ? 0x8F : high;
    } else {
        return 0;
    }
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

// Appends the bytes decoded from the run of escapes `escapes` ("%XX" each): every well-formed
// character decoded, every other byte as its escape.
void appendDecodedRun(std::string& out, std::string_view escapes, std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        if (const std::size_t length = utf8CharacterLength(bytes.substr(i)); length > 0) {
            out.append(bytes.substr(i, length));
            i += length;
        } else {
            out.append(escapes.substr(3 * i, 3));
            ++i;
        }
    }
}

bool isEscape(std::string_view text, std::size_t at) {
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

std::map<std::string, std::string> HttpUtility::ParseQueryString(std::string_view query) {
    std::map<std::string, std::string> result;
    for (std::size_t start = 0; start <= query.size();) {
        const std::size_t end = std::min(query.find('&', start), query.size());
        const std::string_view piece = query.substr(start, end - start);
        start = end + 1;
        const std::size_t equals = piece.find('=');
        if (equals == std::string_view::npos || piece.find('=', equals + 1) != std::string_view::npos) {
            continue;
        }
        result.try_emplace(percentDecoded(piece.substr(0, equals)), percentDecoded(piece.substr(equals + 1)));
    }
    return result;
}

}  // namespace tessera

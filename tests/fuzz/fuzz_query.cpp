// libFuzzer target: HttpUtility::ParseQueryString on arbitrary text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/services/web/HttpUtility.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view query(reinterpret_cast<const char*>(data), size);
    const auto parsed = tessera::HttpUtility::ParseQueryString(query);

    // Decoding never lengthens text, and every entry comes from its own "&"-separated piece.
    const auto pieces = static_cast<std::size_t>(std::count(query.begin(), query.end(), '&')) + 1;
    if (parsed.size() > pieces) {
        std::abort();
    }
    for (const auto& [key, value] : parsed) {
        if (key.size() + value.size() + 1 > size) {
            std::abort();
        }
    }
    return 0;
}

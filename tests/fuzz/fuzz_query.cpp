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
    if (!parsed) {
        return 0;  // a repeated key
    }

    // Decoding never lengthens text, and every entry comes from its own "&"-separated piece.
    const auto pieces = static_cast<std::size_t>(std::count(query.begin(), query.end(), '&')) + 1;
    if (parsed->size() > pieces) {
        std::abort();
    }
    for (const auto& [key, value] : parsed->Entries()) {
        // Each key is found again with its own value, so no key is held twice.
        if (key.size() + value.size() + 1 > size || parsed->Find(key) != &value) {
            std::abort();
        }
    }
    return 0;
}

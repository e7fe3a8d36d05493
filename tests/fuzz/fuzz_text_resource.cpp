// libFuzzer target: reading arbitrary text into a PropertyTable, then reading every key back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "app/services/localization/PropertyTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const tessera::PropertyTable table(text);
        std::set<std::string> seen;
        for (const auto& key : table.Keys()) {
            // Keys are unique, found again, and never hold a line end.
            if (!seen.insert(key).second || !table.HasKey(key) ||
                key.find_first_of("\r\n") != std::string::npos) {
                std::abort();
            }
            // Expansion adds at most its cap to a raw value, which is no longer than the text.
            if (table.Item(key).size() > size + tessera::PropertyTable::kMaxExpandedSize) {
                std::abort();
            }
        }
    } catch (const tessera::InvalidTextError& error) {
        if (!std::string_view(error.what()).starts_with("Invalid key: ")) {
            std::abort();
        }
    }
    return 0;
}

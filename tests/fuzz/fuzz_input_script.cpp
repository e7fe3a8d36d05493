// libFuzzer target: ParseInputScript on arbitrary text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "app/cli/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = tessera::ParseInputScript(text);
    if (const auto* error = std::get_if<tessera::InputScriptError>(&parsed)) {
        if (error->line < 1 || error->message.empty()) {
            std::abort();
        }
        return 0;
    }
    // Every step comes from a line of its own, in order, and holds only what the text allows.
    int lastLine = 0;
    for (const tessera::InputStep& step : std::get<tessera::InputScript>(parsed).steps) {
        if (step.line <= lastLine || step.micros < 0 || step.micros > 86'400'000'000 ||
            step.text.size() > size || step.objectName.size() > size) {
            std::abort();
        }
        lastLine = step.line;
    }
    return 0;
}

#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tessera {

class TextResources;

struct LanguageUtil {
    // The platform's system-language names, in the order of their numeric values.
    static const std::array<std::string_view, 43>& GetAvailableLanguages();
    // The available languages that have a text resource, in that order, then "English" (always).
    static std::vector<std::string> GetImplementedLanguages(const TextResources& resources);
};

}  // namespace tessera

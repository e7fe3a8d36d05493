#include "app/config/TextResources.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

namespace tessera {

std::filesystem::path ResourceDirectory() {
    const char* overridden = std::getenv("TESSERA_RESOURCES");
    if (overridden != nullptr && *overridden != '\0') {
        return overridden;
    }
    return TESSERA_DEFAULT_RESOURCES;
}

bool IsPlainFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad()) {
        return std::nullopt;
    }
    return text;
}

TextResources::TextResources(std::filesystem::path directory) : directory_(std::move(directory)) {}

std::optional<std::filesystem::path> TextResources::PathOf(std::string_view name) const {
    if (!IsPlainFileName(name)) {
        return std::nullopt;
    }
    return directory_ / "text" / (std::string(name) + ".txt");
}

bool TextResources::Exists(std::string_view name) const {
    const auto path = PathOf(name);
    std::error_code error;
    return path && std::filesystem::is_regular_file(*path, error);
}

std::optional<std::string> TextResources::Load(std::string_view name) const {
    if (!Exists(name)) {
        return std::nullopt;
    }
    return ReadWholeFile(*PathOf(name));
}

}  // namespace tessera

#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tessera {

// The directory the app reads its configuration and text resources from: the environment
// variable TESSERA_RESOURCES when it is set and not empty, else the source tree's resources/.
std::filesystem::path ResourceDirectory();

// Whether a name is a plain file name, one that cannot leave its directory: not empty, not "."
// or "..", without a path separator or NUL.
bool IsPlainFileName(std::string_view name);

// The whole content of a file, or nothing when it cannot be opened or read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

// Named text resources: the file text/<name>.txt under a resource directory. A name that is no
// plain file name names nothing.
class TextResources {
  public:
    explicit TextResources(std::filesystem::path directory);

    bool Exists(std::string_view name) const;
    // The whole text, or nothing when no such resource exists or it cannot be read.
    std::optional<std::string> Load(std::string_view name) const;

  private:
    std::optional<std::filesystem::path> PathOf(std::string_view name) const;

    std::filesystem::path directory_;
};

}  // namespace tessera

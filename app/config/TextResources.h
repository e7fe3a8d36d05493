#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tessera {

// The directory the app reads its configuration and text resources from: the environment
// variable TESSERA_RESOURCES when it is set and not empty, else the source tree's resources/.
std::filesystem::path ResourceDirectory();

// Whether a name is a plain file name, one that cannot leave its directory: not empty, not "."
// or "..", without a path separator or NUL.
bool IsPlainFileName(std::string_view name);

// The largest file that ReadWholeFile reads.
inline constexpr std::size_t kMaxFileSize = 8 * 1024 * 1024;

// Why a file cannot be read whole. From ReadWholeFile the message is the reason alone, to follow
// the file's name ("is a directory"); TextResources::Load puts the quoted file name in front.
class FileReadError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The whole content of a regular file of at most kMaxFileSize bytes; throws FileReadError for a
// file that cannot be opened or read, is larger or is no regular file (a directory, a FIFO, a
// device). Never waits: a FIFO is opened without blocking and refused before anything is read.
std::string ReadWholeFile(const std::filesystem::path& path);

// Named text resources: the file text/<name>.txt under a resource directory. A name that is no
// plain file name names nothing.
class TextResources {
  public:
    explicit TextResources(std::filesystem::path directory);

    // Whether the resource is a regular file.
    bool Exists(std::string_view name) const;
    // The whole text, or nothing when there is no file of that name; throws FileReadError, naming
    // the file, when there is one that is no readable resource (see ReadWholeFile).
    std::optional<std::string> Load(std::string_view name) const;

  private:
    std::optional<std::filesystem::path> PathOf(std::string_view name) const;

    std::filesystem::path directory_;
};

}  // namespace tessera

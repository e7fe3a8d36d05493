/*
 * Finds the resource directory and reads small text files from it whole, under a size limit. A
 * resource name passes through PathOf, which refuses names that are not plain and builds the path;
 * Load then hands that path to ReadWholeFile, which opens the file, examines the open descriptor
 * and only then reads. Failures travel as FileReadError, and Load adds the file name that the
 * lower layer leaves out.
 */
#include "app/config/TextResources.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <system_error>
#include <utility>

#include "platform/log/Printable.h"

namespace tessera {
namespace {

std::string ErrorText(int error) { return std::generic_category().message(error); }

// Owns an open file descriptor.
class OpenFile {
  public:
    // Takes over a descriptor that is already open. Copying is deleted because two owners would
    // close the same number twice, and by then it could belong to another file.
    explicit OpenFile(int descriptor) : descriptor_(descriptor) {}
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() { ::close(descriptor_); }

    int descriptor() const { return descriptor_; }

  private:
    int descriptor_;
};

FileReadError TooLarge() {
    return FileReadError("is larger than " + std::to_string(kMaxFileSize) + " bytes");
}

// Refuses anything but a regular file of at most kMaxFileSize bytes.
void CheckReadable(const struct stat& status) {
    // The specific kinds come first so that the message is exact; the S_ISREG test below catches
    // what is left, such as a socket.
    if (S_ISDIR(status.st_mode)) {
        throw FileReadError("is a directory");
    }
    if (S_ISFIFO(status.st_mode)) {
        throw FileReadError("is a FIFO");
    }
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) {
        throw FileReadError("is a device");
    }
    if (!S_ISREG(status.st_mode)) {
        throw FileReadError("is no regular file");
    }
    if (static_cast<std::uintmax_t>(status.st_size) > kMaxFileSize) {
        throw TooLarge();
    }
}

}  // namespace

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

std::string ReadWholeFile(const std::filesystem::path& path) {
    // Without O_NONBLOCK, opening a FIFO that has no writer would hang here, before its type could
    // be checked. O_NOCTTY keeps a terminal from becoming the controlling one, and O_CLOEXEC keeps
    // the descriptor out of programs started by exec.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        throw FileReadError("cannot be opened: " + ErrorText(errno));
    }
    const OpenFile file(descriptor);
    struct stat status {};
    // Examining the descriptor instead of the path ensures that the file checked is the file read,
    // even if the path is replaced meanwhile.
    if (::fstat(descriptor, &status) != 0) {
        throw FileReadError("cannot be examined: " + ErrorText(errno));
    }
    CheckReadable(status);
    // The file may grow while it is read: reading goes on up to one byte more than the limit.
    std::string text(static_cast<std::size_t>(status.st_size) + 1, '\0');
    std::size_t size = 0;
    // The buffer has one spare byte, so a 100-byte file fills 100 of 101 bytes and the next read
    // returns 0 without any growth. A size reported as 0 still gives a buffer of 1, which can
    // double.
    for (;;) {
        if (size == text.size()) {
            // The size can pass the limit only when the buffer has reached kMaxFileSize + 1, so
            // the extra byte is the proof that the file is too large.
            if (size > kMaxFileSize) {
                throw TooLarge();
            }
            text.resize(std::min(2 * size, kMaxFileSize + 1));
        }
        const ::ssize_t count = ::read(descriptor, text.data() + size, text.size() - size);
        if (count == 0) {
            break;
        }
        if (count < 0) {
            // A signal interrupted the call before any data arrived, so the same read is tried
            // again.
            if (errno == EINTR) {
                continue;
            }
            throw FileReadError("cannot be read: " + ErrorText(errno));
        }
        size += static_cast<std::size_t>(count);
    }
    text.resize(size);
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
    const auto path = PathOf(name);
    std::error_code error;
    // Only existence is tested here, so a directory of that name goes on to ReadWholeFile and ends
    // in an exception, not in an empty result.
    if (!path || !std::filesystem::exists(*path, error)) {
        return std::nullopt;
    }
    try {
        return ReadWholeFile(*path);
    } catch (const FileReadError& error) {
        throw FileReadError("\"" + logging::Printable(path->string()) + "\" " + error.what());
    }
}

}  // namespace tessera

/*
 * Records each requested URL, checks its characters and scheme, and only then passes it to the
 * current desktop, which starts xdg-open unless a replacement is in use. The record and the
 * desktop pointer are shared by the whole process.
 */
#include "platform/engine/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <thread>

// POSIX leaves this declaration to the program; passing it on gives the opener the same
// environment, display settings included.
extern char** environ;

namespace engine {

namespace {

class SystemDesktop final : public UrlOpener::Desktop {
  public:
    bool HasDisplay() const override { return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY"); }

    bool Launch(const std::string& url) override {
        std::string program = "xdg-open";
        // A copy, because argv takes pointers to writable characters.
        std::string argument = url;
        std::array<char*, 3> argv{program.data(), argument.data(), nullptr};
        pid_t child = 0;
        // Returns an error number, with 0 for success, and searches PATH for the program.
        if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
            return false;
        }
        // The opener may wait for the browser; reap it whenever it ends.
        std::thread([child] { waitpid(child, nullptr, 0); }).detach();
        return true;
    }

  private:
    static bool IsSet(const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0';
    }
};

SystemDesktop systemDesktop;
UrlOpener::Desktop* desktop = &systemDesktop;
std::vector<std::string> opened;

bool HasScheme(std::string_view url, std::string_view scheme) {
    // The length test keeps the index in range, and the colon must follow at once: "https:" does
    // not match "http", as its character 4 is 's'. Only the URL's side is lowered, so `scheme`
    // must be given in lower case.
    if (url.size() <= scheme.size() || url[scheme.size()] != ':') {
        return false;
    }
    return std::equal(scheme.begin(), scheme.end(), url.begin(), [](char expected, char actual) {
        return expected == std::tolower(static_cast<unsigned char>(actual));
    });
}

}  // namespace

UrlOpener::Outcome UrlOpener::Open(std::string_view url) {
    // Recorded before the checks, so refused URLs are listed too.
    opened.emplace_back(url);
    if (!IsOpenable(url)) {
        return Outcome::Refused;
    }
    if (!desktop->HasDisplay()) {
        return Outcome::NoDisplay;
    }
    // A failed launch is also reported as NoDisplay.
    return desktop->Launch(std::string(url)) ? Outcome::Opened : Outcome::NoDisplay;
}

bool UrlOpener::IsOpenable(std::string_view url) {
    const bool plain = std::none_of(url.begin(), url.end(),
                                    [](char c) { return std::iscntrl(static_cast<unsigned char>(c)) != 0; });
    return plain && (HasScheme(url, "http") || HasScheme(url, "https") || HasScheme(url, "market"));
}

const std::vector<std::string>& UrlOpener::Opened() { return opened; }

void UrlOpener::ClearOpened() { opened.clear(); }

void UrlOpener::UseDesktop(Desktop* replacement) {
    // The replacement is not owned and must outlive its use here.
    desktop = replacement != nullptr ? replacement : &systemDesktop;
}

}  // namespace engine

/*
 * Checks which URLs are passed on to the desktop, what is recorded and what happens without a
 * display. One group swaps in a fake desktop that only notes what it was told to launch; the other
 * lets the real one start a small script in place of xdg-open and reads back what the script
 * wrote. The desktop in use and the list of opened URLs are shared by the whole process, so each
 * test has to leave them as the next one expects.
 */
#include "platform/engine/UrlOpener.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

using ::testing::ElementsAre;
using Outcome = UrlOpener::Outcome;

// Reports every launch as a success, so a refusal seen in a test comes from UrlOpener itself.
class FakeDesktop final : public UrlOpener::Desktop {
  public:
    bool HasDisplay() const override { return display; }
    bool Launch(const std::string& url) override {
        launched.push_back(url);
        return true;
    }

    bool display = true;
    std::vector<std::string> launched;
};

class UrlOpenerTest : public ::testing::Test {
  protected:
    UrlOpenerTest() {
        UrlOpener::ClearOpened();
        // UrlOpener is given the address of a member, so the destructor takes it back before that
        // member is destroyed.
        UrlOpener::UseDesktop(&desktop);
    }
    ~UrlOpenerTest() override {
        UrlOpener::UseDesktop(nullptr);
        UrlOpener::ClearOpened();
    }

    FakeDesktop desktop;
};

struct UrlCase {
    const char* name;
    const char* url;
    bool openable;
};

class UrlSchemeTest : public UrlOpenerTest, public ::testing::WithParamInterface<UrlCase> {};

TEST_P(UrlSchemeTest, OnlyWebAndStoreLinksReachTheDesktop) {
    const UrlCase& c = GetParam();
    EXPECT_EQ(UrlOpener::Open(c.url), c.openable ? Outcome::Opened : Outcome::Refused);
    // Refused URLs are in the list too, so the list alone does not tell what was launched.
    EXPECT_THAT(UrlOpener::Opened(), ElementsAre(c.url)) << "every URL is recorded";
    EXPECT_EQ(desktop.launched.size(), c.openable ? 1u : 0u);
}

// The scheme must match as a whole and in any case: HTTPS passes, httpsx and a bare https do not.
// A good scheme is not enough when the URL holds a control character such as a newline.
INSTANTIATE_TEST_SUITE_P(Urls, UrlSchemeTest,
                         ::testing::Values(UrlCase{"Https", "https://example.com/privacy", true},
                                           UrlCase{"Http", "http://example.com", true},
                                           UrlCase{"Store", "market://details?id=com.tessera.game", true},
                                           UrlCase{"SchemeInCapitals", "HTTPS://example.com", true},
                                           UrlCase{"File", "file:///etc/passwd", false},
                                           UrlCase{"Script", "javascript:alert(1)", false},
                                           UrlCase{"Option", "--help", false},
                                           UrlCase{"NoScheme", "example.com", false},
                                           UrlCase{"SchemeOnly", "https", false},
                                           UrlCase{"SchemeAsPrefix", "httpsx://example.com", false},
                                           UrlCase{"ControlCharacter", "https://example.com/\n--help", false},
                                           UrlCase{"Empty", "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The URL itself would be allowed, so the outcome must name the missing display and not a refusal.
TEST_F(UrlOpenerTest, WithoutADisplayTheUrlIsOnlyRecorded) {
    desktop.display = false;
    EXPECT_EQ(UrlOpener::Open("https://example.com"), Outcome::NoDisplay);
    EXPECT_THAT(UrlOpener::Opened(), ElementsAre("https://example.com"));
    EXPECT_TRUE(desktop.launched.empty());
}

// The real desktop with an xdg-open of the test's own on the PATH that writes down its arguments.
class SystemDesktopTest : public ::testing::Test {
  protected:
    SystemDesktopTest() {
        std::filesystem::create_directories(dir_);
        const std::filesystem::path script = dir_ / "xdg-open";
        // Writes the argument count and the first argument to a temporary file, then renames it,
        // so a reader never finds a half-written result. The path to mv is spelled out because
        // PATH will hold only this directory.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" << (dir_ / "args").string()
                              << ".tmp\"\n/bin/mv \"" << (dir_ / "args").string() << ".tmp\" \""
                              << (dir_ / "args").string() << "\"\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        // The old values must be saved before the first setenv below.
        Save("PATH");
        Save("DISPLAY");
        Save("WAYLAND_DISPLAY");
        // PATH holds nothing but the test's directory, so an installed xdg-open cannot be started
        // by mistake.
        setenv("PATH", dir_.c_str(), 1);
        // Leaves DISPLAY alone to decide whether there is a display.
        unsetenv("WAYLAND_DISPLAY");
    }
    ~SystemDesktopTest() override {
        for (const auto& [name, value] : saved_) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                // A variable that was not set before is removed again, which is not the same as
                // setting it to an empty text.
                unsetenv(name.c_str());
            }
        }
        std::filesystem::remove_all(dir_);
    }

    // The arguments the opener got, once it has run.
    std::optional<std::string> Arguments() const {
        // The script runs in a process of its own and may finish after Open returns, so this polls
        // for up to 500 * 10 ms = 5 s. After that the empty result fails the comparison and the
        // test does not hang.
        for (int i = 0; i < 500; ++i) {
            if (std::ifstream in(dir_ / "args"); in) {
                std::stringstream text;
                text << in.rdbuf();
                return text.str();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return std::nullopt;
    }
    bool Ran() const { return std::filesystem::exists(dir_ / "args"); }

  private:
    void Save(const std::string& name) {
        const char* value = std::getenv(name.c_str());
        // Copies the text, because the pointer from getenv may no longer be good after a later
        // setenv.
        saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }

    // The process id keeps test processes that run at the same time out of each other's directory.
    std::filesystem::path dir_ =
        std::filesystem::temp_directory_path() / ("tessera-url-opener-" + std::to_string(::getpid()));
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(SystemDesktopTest, RunsTheOpenerWithoutAShellWithTheUrlAsItsOneArgument) {
    setenv("DISPLAY", ":0", 1);
    // A shell would split this at the space and the semicolon and run what is in the brackets.
    // Passed directly, it arrives whole: a count of 1, then the URL unchanged.
    const std::string url = "https://example.com/a b;touch injected$(id)";
    EXPECT_EQ(UrlOpener::Open(url), UrlOpener::Outcome::Opened);
    EXPECT_EQ(Arguments(), "1\n" + url + "\n");
    // This fixture does not clear the shared list itself, so the test does.
    UrlOpener::ClearOpened();
}

TEST_F(SystemDesktopTest, WithoutADisplayNothingRuns) {
    unsetenv("DISPLAY");
    EXPECT_EQ(UrlOpener::Open("https://example.com"), UrlOpener::Outcome::NoDisplay);
    // A wrongly started script would need a moment to write its file; checking at once could miss
    // it.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(Ran());
    UrlOpener::ClearOpened();
}

}  // namespace
}  // namespace engine

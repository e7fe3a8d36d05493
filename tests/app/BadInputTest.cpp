// The built executable on bad input: each case prepares a data directory and a copy of the
// resources, runs `tessera` on them with a time-out, and checks the exit status, the message and
// that the saved store is left byte for byte as it was.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/prefs/SqlitePreferenceStore.h"
#include "tests/app/TesseraProcess.h"

namespace tessera {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::string& content) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

// What one run of the executable gets. Each case starts from a store holding one saved value and
// from a copy of the shipped resources, and changes them.
struct Inputs {
    fs::path data;       // --data-dir
    fs::path resources;  // TESSERA_RESOURCES
    std::map<std::string, std::string> environment{{"TESSERA_COUNTRY", "US"},
                                                   {"TESSERA_LANGUAGE", "English"}};
    int frames = 30;
    // Done to the running executable once its output holds the text.
    std::vector<testing::TesseraRun::Action> actions;
    // Held while the executable runs.
    std::vector<std::shared_ptr<void>> held;
    // Set by a case that cannot run here, with the reason.
    std::string skip;

    fs::path Store() const { return data / prefs::SqlitePreferenceStore::kFileName; }
    fs::path Config(const std::string& file) const { return resources / "config" / file; }
};

using Prepare = std::function<void(Inputs&)>;

Prepare StoreFile(std::string content) {
    return [content](Inputs& in) { WriteFile(in.Store(), content); };
}

Prepare StoreShmIsADirectory() {
    return [](Inputs& in) { fs::create_directory(in.Store().string() + "-shm"); };
}

Prepare StoreReadOnly() {
    return [](Inputs& in) {
        fs::permissions(in.Store(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        if (::geteuid() == 0) {
            in.skip = "root writes to read-only files";
        }
    };
}

// Another connection, in this process, holds the store's write lock during the run.
Prepare StoreLocked() {
    return [](Inputs& in) {
        sqlite3* database = nullptr;
        ASSERT_EQ(sqlite3_open(in.Store().c_str(), &database), SQLITE_OK);
        in.held.emplace_back(database, [](void* d) { sqlite3_close(static_cast<sqlite3*>(d)); });
        ASSERT_EQ(sqlite3_exec(database, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    };
}

Prepare SavedText(std::string key, std::string value) {
    return [key, value](Inputs& in) { prefs::SqlitePreferenceStore(in.data).SetString(key, value); };
}

Prepare Asset(std::string file, std::string content) {
    return [file, content](Inputs& in) { WriteFile(in.Config(file), content); };
}

// The asset is no regular file: a FIFO, a link to a device, a directory.
Prepare AssetFifo(std::string file) {
    return [file](Inputs& in) {
        fs::remove(in.Config(file));
        ASSERT_EQ(::mkfifo(in.Config(file).c_str(), 0600), 0);
    };
}

Prepare AssetLinkTo(std::string file, fs::path target) {
    return [file, target](Inputs& in) {
        fs::remove(in.Config(file));
        fs::create_symlink(target, in.Config(file));
    };
}

Prepare AssetDirectory(std::string file) {
    return [file](Inputs& in) {
        fs::remove(in.Config(file));
        fs::create_directory(in.Config(file));
    };
}

Prepare SceneRange(std::int64_t start, std::int64_t end) {
    return Asset("SceneConfig.json", "{\"StartIndex\": " + std::to_string(start) +
                                         ", \"EndIndex\": " + std::to_string(end) + "}");
}

// Sets the variables; an empty value counts as unset.
Prepare Environment(std::map<std::string, std::string> variables) {
    return [variables](Inputs& in) {
        for (const auto& [name, value] : variables) {
            in.environment[name] = value;
        }
    };
}

// Runs many frames and sends the signal once the output holds `after`.
Prepare SignalAfter(std::string after, int signal) {
    return [after, signal](Inputs& in) {
        in.frames = 1'000'000;
        in.actions.push_back({after, [signal](pid_t child) { ::kill(child, signal); }});
    };
}

// The disk is full once the output holds `after`: no file of the executable grows any more. (It
// inherits SIGXFSZ ignored, so a write beyond the limit fails rather than ends it.)
Prepare DiskFullAfter(std::string after) {
    return [after](Inputs& in) {
        in.actions.push_back({after, [](pid_t child) {
                                  const rlimit full{1, RLIM_INFINITY};
                                  ::prlimit(child, RLIMIT_FSIZE, &full, nullptr);
                              }});
    };
}

// Runs the executable on the inputs.
testing::Outcome RunExecutable(const Inputs& in) {
    testing::TesseraRun run{.arguments = {"--frames", std::to_string(in.frames), "--data-dir", in.data.string()},
                            .environment = in.environment,
                            .actions = in.actions};
    run.environment["TESSERA_RESOURCES"] = in.resources.string();
    return testing::RunTessera(run);
}

struct BadInput {
    const char* name;
    Prepare prepare;
    int status;
    // Part of the output; "{store}" and "{resources}" stand for those paths.
    std::string message;
};

void PrintTo(const BadInput& c, std::ostream* os) { *os << c.name; }

std::size_t LongestLine(const std::string& text) {
    std::size_t longest = 0;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        longest = std::max(longest, end - start);
        start = end + 1;
    }
    return longest;
}

std::string Expand(std::string text, const Inputs& in) {
    for (const auto& [placeholder, value] :
         {std::pair<std::string, std::string>{"{store}", in.Store().string()},
          {"{resources}", in.resources}}) {
        for (std::size_t at; (at = text.find(placeholder)) != std::string::npos;) {
            text.replace(at, placeholder.size(), value);
        }
    }
    return text;
}

class BadInputTest : public ::testing::TestWithParam<BadInput> {
  protected:
    BadInputTest() {
        const fs::path root = fs::path(::testing::TempDir()) /
                              ("tessera-bad-input-" + std::to_string(::getpid()) + "-" + GetParam().name);
        fs::remove_all(root);
        in.data = root / "data";
        in.resources = root / "resources";
        fs::create_directories(root);
        fs::copy(TESSERA_SHIPPED_RESOURCES, in.resources, fs::copy_options::recursive);
        prefs::SqlitePreferenceStore(in.data).SetInt("Game.Currency", 250);
    }
    ~BadInputTest() override {
        in.held.clear();
        std::error_code ignored;
        fs::remove_all(in.data.parent_path(), ignored);
    }

    Inputs in;
};

TEST_P(BadInputTest, EndsWithTheStatusAndTheMessageAndKeepsTheStore) {
    const BadInput& c = GetParam();
    c.prepare(in);
    if (!in.skip.empty()) {
        GTEST_SKIP() << in.skip;
    }
    const std::string store = ReadFile(in.Store());

    const testing::Outcome outcome = RunExecutable(in);

    ASSERT_TRUE(outcome.status.has_value()) << "did not finish within the time-out:\n" << outcome.output;
    EXPECT_EQ(*outcome.status, c.status) << outcome.output;
    EXPECT_THAT(outcome.output, HasSubstr(Expand(c.message, in)));
    EXPECT_LT(LongestLine(outcome.output), 4096u) << "an outside value flooded the log";
    if (c.status != 0) {
        EXPECT_EQ(ReadFile(in.Store()), store) << "the store was changed";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Store, BadInputTest,
    ::testing::Values(
        BadInput{"ShmIsADirectory", StoreShmIsADirectory(), 1, "{store}\": cannot write"},
        BadInput{"ReadOnly", StoreReadOnly(), 1, "{store}\": cannot write"},
        BadInput{"Locked", StoreLocked(), 1, "{store}\": cannot write: database is locked"},
        BadInput{"ZeroBytes", StoreFile(""), 1, "{store}\": damaged"},
        BadInput{"OneByte", StoreFile("\n"), 1, "{store}\": damaged"},
        BadInput{"DiskFull", DiskFullAfter("App initialized"), 1, "the preferences could not be saved in"},
        BadInput{"WrongKindValue", SavedText("Cheats.Gdpr.ForceGdprPopup", "1"), 0,
                 "Key \"Cheats.Gdpr.ForceGdprPopup\" holds a text where an integer is read; read as absent"}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Asset, BadInputTest,
    ::testing::Values(
        BadInput{"Fifo", AssetFifo("AppConfig.json"), 1,
                 "Configuration asset \"{resources}/config/AppConfig.json\" is a FIFO"},
        BadInput{"LinkToDevZero", AssetLinkTo("GameConfig.json", "/dev/zero"), 1,
                 "Configuration asset \"{resources}/config/GameConfig.json\" is a device"},
        BadInput{"Directory", AssetDirectory("LevelConfig.json"), 1,
                 "Configuration asset \"{resources}/config/LevelConfig.json\" is a directory"},
        BadInput{"NumberTooLarge", Asset("SceneConfig.json", "{\"StartIndex\": 1e999, \"EndIndex\": 2}"), 1,
                 "Configuration asset \"{resources}/config/SceneConfig.json\" is not valid JSON"},
        BadInput{"HugeSavedText", SavedText("Tessera.Session.LastSession", std::string(50 << 20, 'x')), 0,
                 "(52428800 bytes)\" is not a tick count"}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    SceneRange, BadInputTest,
    ::testing::Values(
        BadInput{"Empty", SceneRange(1, 1), 1, "SceneConfig.json\": EndIndex must be above StartIndex 1"},
        BadInput{"Reversed", SceneRange(2, 1), 1, "SceneConfig.json\": EndIndex must be above StartIndex 2"},
        BadInput{
            "WithoutScenes", SceneRange(1, 4), 1,
            "SceneConfig.json\": EndIndex takes in build indices without a scene from StartIndex 1: 2, 3"},
        BadInput{"Huge", SceneRange(-2147483648LL, 2147483647LL), 1,
                 "SceneConfig.json\": EndIndex lies more than 256 scenes above StartIndex -2147483648"}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Process, BadInputTest,
    ::testing::Values(
        BadInput{"UnknownLanguage", Environment({{"TESSERA_LANGUAGE", "Klingon"}}), 0,
                 "[WARN]  android.SystemLocale: TESSERA_LANGUAGE \"Klingon\" is no language name"},
        BadInput{
            "MalformedLang",
            Environment(
                {{"TESSERA_LANGUAGE", ""}, {"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "not-a-locale"}}),
            0, "[WARN]  android.SystemLocale: unrecognised system locale \"not-a-locale\""},
        BadInput{"HangUp", SignalAfter("App initialized", SIGHUP), 0, "tessera: stopping after"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessera

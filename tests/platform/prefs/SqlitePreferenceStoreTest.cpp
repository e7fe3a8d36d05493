/*
 * Exercises the SQLite store as a file on disk: what survives reopening, what a second connection
 * sees before and after Save, and how the store answers a file it cannot open or write. Each test
 * gets its own directory path, which does not exist until the store or the test creates it. Failed
 * openings are observed through the StoreError message, and several tests compare the file's bytes
 * before and after to show that a refusal changed nothing. WriteLock and FileSizeLimit bring about
 * a held lock and a full disk on demand, and both undo their effect when they go out of scope.
 */
#include "platform/prefs/SqlitePreferenceStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <csignal>

#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/log/Logging.h"
#include "platform/log/MemoryAppender.h"
#include "tests/platform/prefs/TempDirectory.h"

namespace prefs {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Binary mode keeps the bytes as they are, so results can be compared with ==. A file that cannot
// be opened reads as an empty string.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::filesystem::path& path, const std::string& content) {
    // The temporary stream truncates what was there and closes at the end of the statement, so the
    // bytes have left the stream before the next open.
    std::ofstream(path, std::ios::binary) << content;
}

// The message of the StoreError that opening the store in directory throws, if any.
std::optional<std::string> OpenError(const std::filesystem::path& directory) {
    try {
        // Opened just for its constructor; on success the store closes again at once and the
        // function returns nullopt. An exception of another type is not caught and fails the test.
        SqlitePreferenceStore store(directory);
    } catch (const StoreError& error) {
        return error.what();
    }
    return std::nullopt;
}

class SqlitePreferenceStoreTest : public ::testing::Test {
protected:
    TempDirectory directory;
    // Initialized from directory, so it has to stay declared below it.
    std::filesystem::path file = directory.Path() / SqlitePreferenceStore::kFileName;
};

TEST_F(SqlitePreferenceStoreTest, SavedChangesSurviveReopening) {
    {
        SqlitePreferenceStore store(directory.Path());
        EXPECT_EQ(store.Path(), file);
        store.SetInt("app.level", 12);
        store.SetString("app.name", "hand");
        store.SetInt("doomed", 1);
        store.Save();
        // The second Save has to carry a delete and an overwrite of entries that the first one
        // already wrote.
        store.DeleteKey("doomed");
        store.SetInt("app.level", 13);
        store.Save();
    }
    SqlitePreferenceStore reopened(directory.Path());
    EXPECT_EQ(reopened.GetInt("app.level"), 13);
    EXPECT_EQ(reopened.GetString("app.name"), "hand");
    EXPECT_FALSE(reopened.HasKey("doomed"));
    reopened.DeleteAll();
    reopened.Save();
    EXPECT_FALSE(SqlitePreferenceStore(directory.Path()).HasKey("app.name"));
}

TEST_F(SqlitePreferenceStoreTest, DestructionSavesThePendingWrites) {
    // The temporary dies at the semicolon, so its destructor has written the value before the next
    // line opens the file again. No Save is called.
    SqlitePreferenceStore(directory.Path()).SetInt("unsaved", 7);
    EXPECT_EQ(SqlitePreferenceStore(directory.Path()).GetInt("unsaved"), 7);
}

TEST_F(SqlitePreferenceStoreTest, OthersSeeAFramesWritesOnlyOnceSavedAndAllTogether) {
    SqlitePreferenceStore writer(directory.Path());
    writer.SetInt("a", 1);
    writer.Save();
    SqlitePreferenceStore reader(directory.Path());
    writer.SetInt("a", 2);
    writer.SetInt("b", 2);
    // Order within one batch counts: DeleteAll drops the pending writes to "a" and "b" made before
    // it, while "c", set after it, stays. The reader therefore goes from a=1 straight to c=3 and
    // never sees a=2.
    writer.DeleteAll();
    writer.SetInt("c", 3);
    EXPECT_EQ(reader.GetInt("a"), 1);
    EXPECT_FALSE(reader.HasKey("c"));
    writer.Save();
    EXPECT_FALSE(reader.HasKey("a"));
    EXPECT_FALSE(reader.HasKey("b"));
    EXPECT_EQ(reader.GetInt("c"), 3);
}

TEST_F(SqlitePreferenceStoreTest, CreatesAMissingDataDirectory) {
    const auto nested = directory.Path() / "one" / "two";
    SqlitePreferenceStore(nested).SetInt("k", 1);
    EXPECT_TRUE(std::filesystem::is_regular_file(nested / SqlitePreferenceStore::kFileName));
}

TEST_F(SqlitePreferenceStoreTest, UnopenablePlacesAreClearErrors) {
    std::filesystem::create_directories(directory.Path());
    const auto plainFile = directory.Path() / "plain";
    // Three ways to be in the way: the data directory is itself a file, its parent is a file, or a
    // directory sits where the database file belongs. The first two fail before the database is
    // touched, hence the different cause.
    WriteFile(plainFile, "x");
    const auto occupied = directory.Path() / "occupied";
    std::filesystem::create_directories(occupied / SqlitePreferenceStore::kFileName);

    struct Case {
        std::filesystem::path dataDirectory;
        const char* cause;
    };
    for (const Case& c : {Case{plainFile, "cannot create the data directory"},
                          Case{plainFile / "below", "cannot create the data directory"},
                          Case{occupied, "cannot open"}}) {
        const auto message = OpenError(c.dataDirectory);
        ASSERT_TRUE(message.has_value()) << c.dataDirectory;
        EXPECT_THAT(*message, AllOf(HasSubstr((c.dataDirectory / SqlitePreferenceStore::kFileName).string()),
                                    HasSubstr(c.cause)));
    }
}

TEST_F(SqlitePreferenceStoreTest, AFileThatIsNoDatabaseIsReportedAndLeftAlone) {
    // The fixture only names the directory, so a test that writes files before any store is opened
    // has to create it.
    std::filesystem::create_directories(directory.Path());
    // SQLite itself would take the empty and the one-byte file for a new store and write over them.
    for (const std::string& garbage :
         {std::string(), std::string("x"), std::string("not a database"), std::string(8192, '\x5a'),
          std::string("SQLite format 3") + std::string(200, '\xff')}) {
        WriteFile(file, garbage);
        const auto message = OpenError(directory.Path());
        ASSERT_TRUE(message.has_value()) << garbage.size();
        EXPECT_THAT(*message, AllOf(HasSubstr(file.string()), HasSubstr("damaged: file is not a database")));
        EXPECT_EQ(ReadFile(file), garbage);
    }
}

TEST_F(SqlitePreferenceStoreTest, ADamagedStoreIsReportedAndLeftAlone) {
    {
        SqlitePreferenceStore store(directory.Path());
        // 500 texts of 100 characters make at least 50,000 bytes, well over the 12,288 asserted
        // below, so overwriting 4096 bytes in the middle hits real content.
        for (int i = 0; i < 500; ++i) {
            store.SetString("key." + std::to_string(i), std::string(100, 'v'));
        }
    }
    std::string content = ReadFile(file);
    ASSERT_GT(content.size(), 3u * 4096u);
    // Overwrites bytes 4096 to 8191 and leaves the start of the file, with SQLite's header,
    // intact. The file still passes for a database, so the damage has to be found further in, and
    // while opening rather than at a later read.
    content.replace(4096, 4096, std::string(4096, '\x7f'));
    WriteFile(file, content);

    const auto message = OpenError(directory.Path());
    ASSERT_TRUE(message.has_value());
    EXPECT_THAT(*message, AllOf(HasSubstr(file.string()), HasSubstr("damaged: ")));
    EXPECT_EQ(ReadFile(file), content);
}

// A connection of its own that holds the store's write lock while it lives.
class WriteLock {
public:
    explicit WriteLock(const std::filesystem::path& file) {
        sqlite3* raw = nullptr;
        // sqlite3_open can hand back a connection even when it fails, so ownership is taken before
        // anything else is done with it.
        EXPECT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
        database_.reset(raw);
        // BEGIN IMMEDIATE takes the write lock right away; a plain BEGIN would wait for the first
        // write. Nothing is changed in the file.
        EXPECT_EQ(sqlite3_exec(raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    // Closing the connection rolls the open transaction back and so frees the lock. The destructor
    // then finds a null pointer and does nothing more.
    void Release() { database_.reset(); }

private:
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> database_{nullptr, &sqlite3_close};
};

TEST_F(SqlitePreferenceStoreTest, AStoreThatCannotBeWrittenIsRefusedAndLeftAlone) {
    {
        SqlitePreferenceStore store(directory.Path());
        store.SetInt("progress", 7);
    }
    const std::string content = ReadFile(file);
    const auto shm = std::filesystem::path(file.string() + "-shm");
    // SQLite uses the "-shm" name for its shared-memory file, and a directory there keeps it from
    // being made. Unlike permission bits, this also stops root.
    std::filesystem::create_directory(shm);

    const auto message = OpenError(directory.Path());
    ASSERT_TRUE(message.has_value());
    EXPECT_THAT(*message, AllOf(HasSubstr(file.string()), HasSubstr("cannot write")));
    EXPECT_EQ(ReadFile(file), content);

    // With the obstacle gone the old value is still readable, so the refusal cost no data.
    std::filesystem::remove(shm);
    EXPECT_EQ(SqlitePreferenceStore(directory.Path()).GetInt("progress"), 7);
}

TEST_F(SqlitePreferenceStoreTest, AReadOnlyFileIsRefused) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root writes to read-only files";
    }
    SqlitePreferenceStore(directory.Path()).SetInt("progress", 7);
    // Without further options, permissions() replaces the whole set of bits, so the owner's write
    // permission goes too.
    std::filesystem::permissions(file,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    const auto message = OpenError(directory.Path());
    ASSERT_TRUE(message.has_value());
    EXPECT_THAT(*message, AllOf(HasSubstr(file.string()), HasSubstr("cannot write")));
}

TEST_F(SqlitePreferenceStoreTest, AStoreLockedByAnotherConnectionWaitsForItThenGivesUp) {
    SqlitePreferenceStore(directory.Path()).SetInt("progress", 7);
    WriteLock lock(file);
    try {
        // The lock is held throughout, so the short 50 ms timeout is what ends the wait.
        SqlitePreferenceStore store(directory.Path(), std::chrono::milliseconds(50));
        ADD_FAILURE() << "a locked store was opened";
    } catch (const StoreError& error) {
        EXPECT_THAT(error.what(),
                    AllOf(HasSubstr(file.string()), HasSubstr("cannot write: database is locked")));
    }

    // Frees the lock after about 100 ms while the constructor below is willing to wait 30 s, so
    // the opening first blocks and then succeeds. The lambda refers to the local lock, which
    // outlives the thread because of the join.
    std::thread releaser([&lock] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        lock.Release();
    });
    SqlitePreferenceStore store(directory.Path(), std::chrono::seconds(30));
    releaser.join();
    EXPECT_EQ(store.GetInt("progress"), 7);
}

// While it lives, files this process writes cannot grow beyond `bytes`.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        // A write beyond the limit raises SIGXFSZ, which ends the process by default. Ignored, it
        // lets the write fail with an error the store can handle, so this has to come before the
        // limit is set.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved_;
        // Lowers just the soft limit. The hard limit stays as it was, so an unprivileged process
        // may raise the soft one again in Lift.
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() { Lift(); }
    // May run twice, once from the test and once from the destructor; both times it restores the
    // same saved values.
    void Lift() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = SIG_DFL;
};

TEST_F(SqlitePreferenceStoreTest, AFailedSaveKeepsTheChangesForTheNextAndIsLoggedOnce) {
    SqlitePreferenceStore store(directory.Path());
    store.SetInt("saved", 1);
    ASSERT_TRUE(store.Save());

    auto captured = std::make_shared<logging::MemoryAppender>();
    logging::AddAppender(captured);
    FileSizeLimit diskFull(64 * 1024);
    // 256 KiB of text cannot fit under a limit of 64 KiB, so both saves below fail until Lift is
    // called.
    store.SetString("big", std::string(256 * 1024, 'b'));
    store.DeleteKey("saved");
    EXPECT_FALSE(store.Save());
    store.SetInt("later", 2);
    EXPECT_FALSE(store.Save());
    // Reads answer from the unsaved changes, including the delete, although neither save went
    // through.
    EXPECT_EQ(store.GetInt("later"), 2);
    EXPECT_FALSE(store.HasKey("saved"));
    diskFull.Lift();
    // One successful save has to write the changes of both failed attempts; the reopened store
    // below checks that.
    EXPECT_TRUE(store.Save());
    logging::RemoveAppender(captured);

    EXPECT_THAT(captured->Lines(), ElementsAre(AllOf(HasSubstr("[ERROR] prefs.SqlitePreferenceStore"),
                                                     HasSubstr(file.string()), HasSubstr("cannot save"))));
    SqlitePreferenceStore reopened(directory.Path());
    EXPECT_EQ(reopened.GetString("big").size(), 256u * 1024u);
    EXPECT_EQ(reopened.GetInt("later"), 2);
    EXPECT_FALSE(reopened.HasKey("saved"));
}

TEST_F(SqlitePreferenceStoreTest, ACreationCutShortIsStartedAgain) {
    std::filesystem::create_directories(directory.Path());
    const auto leftover = std::filesystem::path(file.string() + ".new");
    // An empty ".new" file stands for a creation that stopped halfway. The next opening must
    // neither fail on it nor leave it behind.
    WriteFile(leftover, "");
    SqlitePreferenceStore(directory.Path()).SetInt("k", 1);
    EXPECT_FALSE(std::filesystem::exists(leftover));
    EXPECT_EQ(SqlitePreferenceStore(directory.Path()).GetInt("k"), 1);
}

TEST_F(SqlitePreferenceStoreTest, AValueOfNoPreferenceTypeIsLoggedAndReadAsAbsent) {
    // Lets the store create the file and its table first, so the raw INSERT below has something to
    // insert into.
    SqlitePreferenceStore(directory.Path()).SetInt("fine", 1);
    {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
        std::unique_ptr<sqlite3, decltype(&sqlite3_close)> database(raw, &sqlite3_close);
        // None of these fits a preference: a real, a blob, and 4294967296, which is 2^32 and above
        // the 32-bit maximum of 2147483647. Cut to 32 bits it would read as 0, so the expected -1
        // shows that it is rejected, not truncated.
        ASSERT_EQ(sqlite3_exec(raw,
                               "INSERT INTO preferences VALUES ('real', 1.5), ('huge', 4294967296),"
                               " ('blob', x'00ff')",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
    }
    auto captured = std::make_shared<logging::MemoryAppender>();
    logging::AddAppender(captured);
    SqlitePreferenceStore store(directory.Path());
    EXPECT_EQ(store.GetInt("real", -1), -1);
    EXPECT_EQ(store.GetInt("huge", -1), -1);
    EXPECT_EQ(store.GetString("blob", "d"), "d");
    EXPECT_EQ(store.GetInt("fine"), 1);
    // A write replaces the unusable value, and the read after it adds no fourth log line.
    store.SetInt("huge", 2);
    EXPECT_EQ(store.GetInt("huge"), 2);
    logging::RemoveAppender(captured);
    EXPECT_THAT(captured->Lines(),
                ElementsAre(HasSubstr("[ERROR] prefs.SqlitePreferenceStore: Key \"real\""),
                            HasSubstr("Key \"huge\""), HasSubstr("Key \"blob\"")));
}

}  // namespace
}  // namespace prefs

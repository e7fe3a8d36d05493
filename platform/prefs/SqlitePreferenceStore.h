#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/StoreError.h"

struct sqlite3;
struct sqlite3_stmt;

namespace prefs {

// The player's saved values in an SQLite file inside a data directory. The writes of a frame are
// kept in memory, where reads see them, until Save() commits them in one transaction (write-ahead
// log, full sync): a crash or a kill keeps every saved frame whole and drops only the writes not yet
// saved. A Save() that fails keeps them for the next one.
//
// Each value keeps its type as SQLite's storage class; a row whose value is neither a 32-bit
// integer nor a text (written by something else) is logged and read as absent.
class SqlitePreferenceStore final : public IPreferenceStore {
public:
    static constexpr std::string_view kFileName = "preferences.sqlite";
    // How long an operation waits for another process that holds the store's lock.
    static constexpr std::chrono::milliseconds kBusyTimeout{2000};

    // Opens the store in dataDirectory, creating the directory and the file if missing. Throws
    // StoreError when the store cannot be created, opened, read or written (a read-only file, a
    // lock held longer than busyTimeout); a damaged file, one too short to be a store included, is
    // reported, never replaced. Reads throw StoreError when SQLite fails.
    explicit SqlitePreferenceStore(const std::filesystem::path& dataDirectory,
                                   std::chrono::milliseconds busyTimeout = kBusyTimeout);
    // Saves the writes still pending; a failure is logged.
    ~SqlitePreferenceStore() override;

    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    // False when the pending writes could not be committed; they stay pending. The first failure
    // after a successful save is logged.
    bool Save() override;

private:
    struct CloseDatabase {
        void operator()(sqlite3* database) const;
    };
    struct FinalizeStatement {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Database = std::unique_ptr<sqlite3, CloseDatabase>;
    using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

    std::optional<PreferenceValue> Read(std::string_view key) const override;
    void Write(std::string_view key, const PreferenceValue& value) override;

    void Open(std::chrono::milliseconds busyTimeout);
    void CheckIntegrity();
    void CheckWritable();
    void Execute(const char* sql, std::string_view doing);
    Statement Prepare(const char* sql);
    void Commit();

    std::filesystem::path path_;
    Database database_;
    Statement begin_;
    Statement commit_;
    Statement rollback_;
    Statement select_;
    Statement upsert_;
    Statement delete_;
    Statement deleteAll_;

    // Changes not yet saved, applied in this order: every row deleted, then each key written
    // (a value) or deleted (none).
    bool pendingDeleteAll_ = false;
    std::map<std::string, std::optional<PreferenceValue>, std::less<>> pending_;
    bool saveFailing_ = false;
};

}  // namespace prefs

#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/StoreError.h"

struct sqlite3;
struct sqlite3_stmt;

namespace prefs {

// The player's saved values in an SQLite file inside a data directory. The writes of a frame go
// into one open transaction that Save() commits (write-ahead log, full sync): a crash or a kill
// keeps every saved frame whole and drops only the writes not yet saved.
//
// Each value keeps its type as SQLite's storage class; a row whose value is neither a 32-bit
// integer nor a text (written by something else) is logged and read as absent.
class SqlitePreferenceStore final : public IPreferenceStore {
public:
    static constexpr std::string_view kFileName = "preferences.sqlite";

    // Opens the store in dataDirectory, creating the directory and the file if missing. Throws
    // StoreError when the store cannot be created, opened or read; an existing file is never
    // replaced. Every operation throws StoreError when SQLite fails.
    explicit SqlitePreferenceStore(const std::filesystem::path& dataDirectory);
    // Saves the writes still pending; a failure is logged.
    ~SqlitePreferenceStore() override;

    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void Save() override;

private:
    struct CloseDatabase {
        void operator()(sqlite3* database) const;
    };
    struct FinalizeStatement {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

    std::optional<PreferenceValue> Read(std::string_view key) const override;
    void Write(std::string_view key, const PreferenceValue& value) override;

    void Open();
    void CheckIntegrity();
    void Execute(const char* sql, std::string_view doing);
    Statement Prepare(const char* sql);
    void BeginFrame();

    std::filesystem::path path_;
    std::unique_ptr<sqlite3, CloseDatabase> database_;
    Statement begin_;
    Statement commit_;
    Statement select_;
    Statement upsert_;
    Statement delete_;
    Statement deleteAll_;
};

}  // namespace prefs

#include "platform/prefs/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <limits>
#include <string>
#include <system_error>

#include "platform/log/Logging.h"

namespace prefs {
namespace {

const logging::Logger& Log() { return logging::GetLogger("prefs.SqlitePreferenceStore"); }

[[noreturn]] void Fail(const std::filesystem::path& path, sqlite3* database, std::string_view doing) {
    throw StoreError(path, std::string(doing) + ": " + sqlite3_errmsg(database));
}

// One execution of a prepared statement: binds its parameters, steps it, and resets it at the end.
class Run {
public:
    Run(sqlite3_stmt* statement, const std::filesystem::path& path, std::string_view doing)
        : statement_(statement), path_(path), doing_(doing) {}
    ~Run() { sqlite3_reset(statement_); }

    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    // A view without data still binds an empty text, never SQL's NULL.
    Run& Bind(int index, std::string_view text) {
        Check(sqlite3_bind_text64(statement_, index, text.data() ? text.data() : "", text.size(),
                                  SQLITE_TRANSIENT, SQLITE_UTF8));
        return *this;
    }

    Run& Bind(int index, std::int32_t number) {
        Check(sqlite3_bind_int(statement_, index, number));
        return *this;
    }

    Run& Bind(int index, const PreferenceValue& value) {
        if (const auto* number = std::get_if<std::int32_t>(&value)) {
            return Bind(index, *number);
        }
        return Bind(index, std::string_view(std::get<std::string>(value)));
    }

    // True while a row is at hand, false once the statement is done.
    bool Step() {
        const int result = sqlite3_step(statement_);
        if (result == SQLITE_ROW) {
            return true;
        }
        Check(result == SQLITE_DONE ? SQLITE_OK : result);
        return false;
    }

private:
    void Check(int result) const {
        if (result != SQLITE_OK) {
            Fail(path_, sqlite3_db_handle(statement_), doing_);
        }
    }

    sqlite3_stmt* statement_;
    const std::filesystem::path& path_;
    std::string_view doing_;
};

std::optional<PreferenceValue> ColumnValue(sqlite3_stmt* statement) {
    switch (sqlite3_column_type(statement, 0)) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 number = sqlite3_column_int64(statement, 0);
            if (number >= std::numeric_limits<std::int32_t>::min() &&
                number <= std::numeric_limits<std::int32_t>::max()) {
                return static_cast<std::int32_t>(number);
            }
            return std::nullopt;
        }
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            const auto size = static_cast<std::size_t>(sqlite3_column_bytes(statement, 0));
            return text != nullptr ? std::string(text, size) : std::string();
        }
        default:
            return std::nullopt;
    }
}

}  // namespace

void SqlitePreferenceStore::CloseDatabase::operator()(sqlite3* database) const {
    sqlite3_close_v2(database);
}

void SqlitePreferenceStore::FinalizeStatement::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqlitePreferenceStore::SqlitePreferenceStore(const std::filesystem::path& dataDirectory)
    : path_(dataDirectory / kFileName) {
    std::error_code error;
    std::filesystem::create_directories(dataDirectory, error);
    if (error) {
        throw StoreError(path_, "cannot create the data directory: " + error.message());
    }
    Open();
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    try {
        Save();
    } catch (const StoreError& error) {
        Log().Error(error.what());
    }
}

void SqlitePreferenceStore::Open() {
    sqlite3* database = nullptr;
    const int result = sqlite3_open_v2(path_.c_str(), &database,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    database_.reset(database);
    if (result != SQLITE_OK) {
        throw StoreError(path_, std::string("cannot open: ") +
                                    (database ? sqlite3_errmsg(database) : sqlite3_errstr(result)));
    }
    sqlite3_extended_result_codes(database, 1);

    CheckIntegrity();
    Execute("PRAGMA journal_mode = WAL", "cannot open");
    Execute("PRAGMA synchronous = FULL", "cannot open");
    Execute("CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)"
            " WITHOUT ROWID",
            "cannot create the table");

    begin_ = Prepare("BEGIN IMMEDIATE");
    commit_ = Prepare("COMMIT");
    select_ = Prepare("SELECT value FROM preferences WHERE key = ?1");
    upsert_ = Prepare(
        "INSERT INTO preferences (key, value) VALUES (?1, ?2)"
        " ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    delete_ = Prepare("DELETE FROM preferences WHERE key = ?1");
    deleteAll_ = Prepare("DELETE FROM preferences");
}

// Reads every page before anything is written, so a damaged file is reported, not replaced.
void SqlitePreferenceStore::CheckIntegrity() {
    Statement check = Prepare("PRAGMA quick_check(1)");
    Run run(check.get(), path_, "cannot read");
    std::string verdict;
    while (run.Step()) {
        const auto* line = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
        verdict += verdict.empty() ? "" : " ";
        verdict += line != nullptr ? line : "";
    }
    if (verdict != "ok") {
        throw StoreError(path_, "damaged: " + verdict);
    }
}

void SqlitePreferenceStore::Execute(const char* sql, std::string_view doing) {
    Statement statement = Prepare(sql);
    Run run(statement.get(), path_, doing);
    while (run.Step()) {
    }
}

SqlitePreferenceStore::Statement SqlitePreferenceStore::Prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(database_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &statement,
                           nullptr) != SQLITE_OK) {
        Fail(path_, database_.get(), "cannot read");
    }
    return Statement(statement);
}

std::optional<PreferenceValue> SqlitePreferenceStore::Read(std::string_view key) const {
    Run run(select_.get(), path_, "cannot read");
    if (!run.Bind(1, key).Step()) {
        return std::nullopt;
    }
    auto value = ColumnValue(select_.get());
    if (!value) {
        Log().Error("Key \"{}\" holds neither a 32-bit integer nor a text; read as absent", key);
    }
    return value;
}

void SqlitePreferenceStore::Write(std::string_view key, const PreferenceValue& value) {
    BeginFrame();
    Run(upsert_.get(), path_, "cannot write").Bind(1, key).Bind(2, value).Step();
}

void SqlitePreferenceStore::DeleteKey(std::string_view key) {
    BeginFrame();
    Run(delete_.get(), path_, "cannot write").Bind(1, key).Step();
}

void SqlitePreferenceStore::DeleteAll() {
    BeginFrame();
    Run(deleteAll_.get(), path_, "cannot write").Step();
}

void SqlitePreferenceStore::Save() {
    if (!sqlite3_get_autocommit(database_.get())) {
        Run(commit_.get(), path_, "cannot save").Step();
    }
}

void SqlitePreferenceStore::BeginFrame() {
    if (sqlite3_get_autocommit(database_.get())) {
        Run(begin_.get(), path_, "cannot write").Step();
    }
}

}  // namespace prefs

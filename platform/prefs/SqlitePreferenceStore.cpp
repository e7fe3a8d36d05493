/*
 * Keeps preferences in an SQLite file and gathers writes and deletes in memory until Save.
 * Construction creates a missing file, then checks it for damage and for write access before it
 * prepares the statements that later calls reuse. A read asks the pending changes first and the
 * file second, so callers see their own unsaved writes. Save applies the pending changes in one
 * transaction and forgets them only after the commit, so a failed one can be tried again. SQLite
 * failures travel as StoreError, which Save turns into false.
 */
#include "platform/prefs/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <unistd.h>

#include <cerrno>
#include <limits>
#include <string>
#include <system_error>

#include "platform/log/Logging.h"

namespace prefs {
namespace {

const logging::Logger& Log() { return logging::GetLogger("prefs.SqlitePreferenceStore"); }

// The smallest page of an SQLite file: anything shorter is no store, though SQLite would take an
// empty or one-byte file for a new database and write over it.
constexpr std::uintmax_t kMinimumStoreSize = 512;

// The value column has no declared type, so SQLite stores what is bound without converting it: the
// text "5" stays a text. ColumnValue relies on this to tell the two types apart.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";

// The message belongs to the connection's latest call, so this must run before any other call on
// it.
[[noreturn]] void Fail(const std::filesystem::path& path, sqlite3* database, std::string_view doing) {
    throw StoreError(path, std::string(doing) + ": " + sqlite3_errmsg(database));
}

// One execution of a prepared statement: binds its parameters, steps it, and resets it at the end.
class Run {
public:
    Run(sqlite3_stmt* statement, const std::filesystem::path& path, std::string_view doing)
        : statement_(statement), path_(path), doing_(doing) {}
    // The reset readies the statement for its next run and ends the read that a select with a row
    // at hand would keep open. Its result can be ignored, as Step has already reported a failure.
    ~Run() { sqlite3_reset(statement_); }

    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    // A view without data still binds an empty text, never SQL's NULL.
    Run& Bind(int index, std::string_view text) {
        // SQLITE_TRANSIENT makes SQLite copy the text, so the view need not last until the step.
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
        // SQLITE_DONE is a normal end but differs from SQLITE_OK, so it is mapped before Check,
        // which throws on everything else.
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
    // Path and wording are borrowed, not copied, so both must outlive the run.
    const std::filesystem::path& path_;
    std::string_view doing_;
};

std::optional<PreferenceValue> ColumnValue(sqlite3_stmt* statement) {
    switch (sqlite3_column_type(statement, 0)) {
        case SQLITE_INTEGER: {
            // SQLite integers have up to 64 bits: 2147483647 is returned, while 2147483648 reads
            // as absent instead of wrapping around.
            const sqlite3_int64 number = sqlite3_column_int64(statement, 0);
            if (number >= std::numeric_limits<std::int32_t>::min() &&
                number <= std::numeric_limits<std::int32_t>::max()) {
                return static_cast<std::int32_t>(number);
            }
            return std::nullopt;
        }
        case SQLITE_TEXT: {
            // The text is fetched before its size, since the byte count refers to the fetched
            // form. The explicit size keeps texts with zero bytes whole.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            const auto size = static_cast<std::size_t>(sqlite3_column_bytes(statement, 0));
            return text != nullptr ? std::string(text, size) : std::string();
        }
        default:
            return std::nullopt;
    }
}

// Builds a new, empty store beside `path` and links it into place, so that a kill during the
// creation leaves no half-made store, only the temporary file, which the next creation replaces.
// A store that another process put in place meanwhile is kept.
void CreateStoreFile(const std::filesystem::path& path) {
    // The temporary file sits in the same directory because neither a hard link nor a rename can
    // cross file systems.
    const std::filesystem::path building = path.string() + ".new";
    std::error_code ignored;
    // The side files of an interrupted creation go too, or SQLite could take an old log for part
    // of the new database.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        std::filesystem::remove(building.string() + suffix, ignored);
    }
    sqlite3* raw = nullptr;
    const int opened =
        sqlite3_open_v2(building.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::unique_ptr<sqlite3, decltype(&sqlite3_close_v2)> database(raw, &sqlite3_close_v2);
    if (opened != SQLITE_OK ||
        sqlite3_exec(raw, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(raw, kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK) {
        throw StoreError(
            path, std::string("cannot create: ") + (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(opened)));
    }
    // Only the main file is linked below, so the table must be in it by then and not in the "-wal"
    // file.
    database.reset();  // the last connection writes the log into the file
    // A file system without links gets the new store moved into place.
    if (::link(building.c_str(), path.c_str()) != 0 && errno != EEXIST) {
        std::error_code moved;
        std::filesystem::rename(building, path, moved);
        if (moved) {
            std::filesystem::remove(building, ignored);
            throw StoreError(path, "cannot create: " + moved.message());
        }
    }
    // After a link the store keeps its own name, and after EEXIST the other store stays, so the
    // temporary name can go. After a rename nothing is left to remove, and that is no error.
    std::filesystem::remove(building, ignored);
}

// Creates a missing store; refuses what is no store file.
void PrepareStoreFile(const std::filesystem::path& path) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    // A missing file may set the error as well, so its type is tested before the error is.
    if (status.type() == std::filesystem::file_type::not_found) {
        CreateStoreFile(path);
        return;
    }
    if (error) {
        throw StoreError(path, "cannot open: " + error.message());
    }
    if (status.type() != std::filesystem::file_type::regular) {
        throw StoreError(path, "cannot open: not a regular file");
    }
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) {
        throw StoreError(path, "cannot open: " + error.message());
    }
    if (size < kMinimumStoreSize) {
        throw StoreError(path, "damaged: file is not a database (" + std::to_string(size) + " bytes)");
    }
}

}  // namespace

void SqlitePreferenceStore::CloseDatabase::operator()(sqlite3* database) const {
    // Unlike sqlite3_close, this accepts a connection with unfinalized statements and frees it
    // after the last of them, so the order of destruction does not matter.
    sqlite3_close_v2(database);
}

void SqlitePreferenceStore::FinalizeStatement::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqlitePreferenceStore::SqlitePreferenceStore(const std::filesystem::path& dataDirectory,
                                             std::chrono::milliseconds busyTimeout)
    : path_(dataDirectory / kFileName) {
    std::error_code error;
    std::filesystem::create_directories(dataDirectory, error);
    if (error) {
        throw StoreError(path_, "cannot create the data directory: " + error.message());
    }
    // The file must exist before Open, which does not ask SQLite to create one.
    PrepareStoreFile(path_);
    Open(busyTimeout);
}

// The last chance for pending changes: if this save fails, they are lost with the object, and the
// log stays silent when an earlier failure was already reported.
SqlitePreferenceStore::~SqlitePreferenceStore() { Save(); }

void SqlitePreferenceStore::Open(std::chrono::milliseconds busyTimeout) {
    sqlite3* database = nullptr;
    const int result = sqlite3_open_v2(path_.c_str(), &database, SQLITE_OPEN_READWRITE, nullptr);
    // Owned before the result is checked, because SQLite can return a connection even when opening
    // fails, and that one must be closed too.
    database_.reset(database);
    if (result != SQLITE_OK) {
        throw StoreError(path_, std::string("cannot open: ") +
                                    (database ? sqlite3_errmsg(database) : sqlite3_errstr(result)));
    }
    sqlite3_extended_result_codes(database, 1);
    // Set before the checks, so that a lock held briefly by another process is waited for.
    sqlite3_busy_timeout(database, static_cast<int>(busyTimeout.count()));

    // The checks come before the journal mode and the table, which may both write to the file. The
    // statements come last because preparing them needs the table.
    CheckIntegrity();
    CheckWritable();
    Execute("PRAGMA journal_mode = WAL", "cannot open");
    // FULL syncs the log at each commit; in WAL mode, NORMAL could lose the latest commits in a
    // power failure.
    Execute("PRAGMA synchronous = FULL", "cannot open");
    Execute(kCreateTable, "cannot create the table");

    begin_ = Prepare("BEGIN IMMEDIATE");
    commit_ = Prepare("COMMIT");
    rollback_ = Prepare("ROLLBACK");
    select_ = Prepare("SELECT value FROM preferences WHERE key = ?1");
    upsert_ = Prepare(
        "INSERT INTO preferences (key, value) VALUES (?1, ?2)"
        " ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    delete_ = Prepare("DELETE FROM preferences WHERE key = ?1");
    deleteAll_ = Prepare("DELETE FROM preferences");
}

// Reads every page before anything is written, so a damaged file is reported, not replaced.
void SqlitePreferenceStore::CheckIntegrity() {
    std::string verdict;
    try {
        Statement check = Prepare("PRAGMA quick_check(1)");
        Run run(check.get(), path_, "cannot read");
        while (run.Step()) {
            const auto* line = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
            verdict += verdict.empty() ? "" : " ";
            verdict += line != nullptr ? line : "";
        }
    } catch (const StoreError&) {
        // A file that is no SQLite database counts as damaged. Other failures, such as a lock or a
        // read error, keep their own message.
        if (sqlite3_errcode(database_.get()) != SQLITE_NOTADB) {
            throw;
        }
        verdict = sqlite3_errmsg(database_.get());
    }
    // An empty verdict, when no row came back, is refused too.
    if (verdict != "ok") {
        throw StoreError(path_, "damaged: " + verdict);
    }
}

// Takes the write lock once, so that a store the game could read but never save (a read-only file,
// a log it cannot write, a lock that another process keeps) is refused before anything starts.
void SqlitePreferenceStore::CheckWritable() {
    if (sqlite3_db_readonly(database_.get(), "main") == 1) {
        throw StoreError(path_, "cannot write: the file is read-only");
    }
    Execute("BEGIN IMMEDIATE", "cannot write");
    Execute("ROLLBACK", "cannot write");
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
    // A pending entry decides alone: it holds the new value, or nullopt for a key deleted since
    // the last save.
    if (const auto found = pending_.find(key); found != pending_.end()) {
        return found->second;
    }
    // The old rows are still in the file until Save, so they are hidden here. With x in the file,
    // DeleteAll and then a write of y make x absent and y readable.
    if (pendingDeleteAll_) {
        return std::nullopt;
    }
    Run run(select_.get(), path_, "cannot read");
    if (!run.Bind(1, key).Step()) {
        return std::nullopt;
    }
    // Copied out while the row is at hand; the reset at the end of the run makes the column's
    // memory invalid.
    auto value = ColumnValue(select_.get());
    if (!value) {
        Log().Error("Key \"{}\" holds neither a 32-bit integer nor a text; read as absent", key);
    }
    return value;
}

void SqlitePreferenceStore::Write(std::string_view key, const PreferenceValue& value) {
    pending_.insert_or_assign(std::string(key), value);
}

void SqlitePreferenceStore::DeleteKey(std::string_view key) {
    // Leaves a marker instead of erasing the entry, or Read would fall through to the old row and
    // Save would not delete it.
    pending_.insert_or_assign(std::string(key), std::nullopt);
}

void SqlitePreferenceStore::DeleteAll() {
    // Earlier pending changes are void, as the flag covers the whole file. Later writes gather in
    // the emptied map.
    pending_.clear();
    pendingDeleteAll_ = true;
}

bool SqlitePreferenceStore::Save() {
    // Without changes there is no transaction, so such a call takes no lock and cannot fail.
    if (!pendingDeleteAll_ && pending_.empty()) {
        return true;
    }
    try {
        Commit();
    } catch (const StoreError& error) {
        // Autocommit is off only while a transaction is open. After a failed BEGIN, or an error on
        // which SQLite rolled back itself, there is nothing to undo; a transaction left open would
        // make the next BEGIN fail.
        if (!sqlite3_get_autocommit(database_.get())) {
            sqlite3_step(rollback_.get());
            sqlite3_reset(rollback_.get());
        }
        // Only the first failure in a row is logged; a successful commit arms the message again.
        if (!saveFailing_) {
            saveFailing_ = true;
            Log().Error("{}; the changes are kept for the next save", error.what());
        }
        return false;
    }
    pendingDeleteAll_ = false;
    pending_.clear();
    saveFailing_ = false;
    return true;
}

void SqlitePreferenceStore::Commit() {
    // Each unnamed Run ends with its own line, so its statement is reset before the next one
    // starts. IMMEDIATE takes the write lock here, so a busy database fails before any row is
    // changed.
    Run(begin_.get(), path_, "cannot save").Step();
    // The wholesale delete goes first, because the pending entries were made after it and it would
    // wipe them out.
    if (pendingDeleteAll_) {
        Run(deleteAll_.get(), path_, "cannot save").Step();
    }
    for (const auto& [key, value] : pending_) {
        if (value) {
            Run(upsert_.get(), path_, "cannot save").Bind(1, std::string_view(key)).Bind(2, *value).Step();
        } else {
            Run(delete_.get(), path_, "cannot save").Bind(1, std::string_view(key)).Step();
        }
    }
    Run(commit_.get(), path_, "cannot save").Step();
}

}  // namespace prefs

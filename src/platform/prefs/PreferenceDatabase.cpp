#include "platform/prefs/PreferenceDatabase.h"

#include <sqlite3.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>

namespace ff {
namespace {

constexpr std::string_view kCreateSchema =
    "BEGIN;"
    "CREATE TABLE preferences ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL,"
    " value NOT NULL"
    ") WITHOUT ROWID;"
    "PRAGMA user_version = 1;"
    "COMMIT;";
static_assert(PreferenceDatabase::kSchemaVersion == 1, "kCreateSchema writes the schema version");

using Status = PreferenceDatabase::Status;
using OpenOutcome = PreferenceDatabase::OpenOutcome;

OpenOutcome Ok() {
    return {Status::Ok, {}, nullptr, {}};
}

OpenOutcome Unreadable(std::string reason) {
    return {Status::Unreadable, std::move(reason), nullptr, {}};
}

OpenOutcome Failed(std::string reason) {
    return {Status::Failed, std::move(reason), nullptr, {}};
}

std::string ErrorText(sqlite3* db) {
    std::string text = db ? sqlite3_errmsg(db) : "out of memory";
    // SQLite's own text for a failed open hides the reason the system gave.
    int sysErr = db ? sqlite3_system_errno(db) : 0;
    if (sysErr != 0 && (sqlite3_errcode(db) & 0xff) == SQLITE_CANTOPEN)
        text += ": " + std::string(std::strerror(sysErr));
    return text;
}

// Floats are kept as their 32-bit pattern: a REAL column would turn NaN into NULL and may fold -0.0.
std::int64_t FloatToColumn(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

bool ColumnToValue(const SqliteStatement& select, PreferenceValue& out) {
    if (select.ColumnType(1) != SQLITE_INTEGER)
        return false;
    std::int64_t type = select.ColumnInt(1);
    int valueType = select.ColumnType(2);
    if (type == static_cast<int>(PreferenceType::Int) && valueType == SQLITE_INTEGER) {
        std::int64_t v = select.ColumnInt(2);
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            return false;
        out = static_cast<int>(v);
        return true;
    }
    if (type == static_cast<int>(PreferenceType::Float) && valueType == SQLITE_INTEGER) {
        std::int64_t v = select.ColumnInt(2);
        if (v < 0 || v > std::numeric_limits<std::uint32_t>::max())
            return false;
        out = std::bit_cast<float>(static_cast<std::uint32_t>(v));
        return true;
    }
    if (type == static_cast<int>(PreferenceType::Text) && valueType == SQLITE_TEXT) {
        out = std::string(select.ColumnText(2));
        return true;
    }
    return false;
}

}  // namespace

OpenOutcome PreferenceDatabase::Open(const std::filesystem::path& path, PreferenceSync sync) {
    std::unique_ptr<PreferenceDatabase> db(new PreferenceDatabase(nullptr));
    // Even a failed open returns a handle to close, which the destructor does.
    int rc = sqlite3_open_v2(path.c_str(), &db->_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK)
        return db->Outcome(rc);
    OpenOutcome outcome = db->Check(sync);
    if (outcome.status == Status::Ok)
        outcome.db = std::move(db);
    return outcome;
}

PreferenceDatabase::~PreferenceDatabase() {
    // Statements go before the connection, or sqlite3_close would refuse to close it.
    _begin = {};
    _commit = {};
    _rollback = {};
    _upsert = {};
    _delete = {};
    sqlite3_close(_db);
}

OpenOutcome PreferenceDatabase::Check(PreferenceSync sync) {
    // A file that fails a check must reach the caller exactly as it was found, so closing this
    // connection must not checkpoint a write-ahead log into it.
    sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Only a foreign tool (a sqlite3 shell) can hold SQLite's locks: copies of the game are kept
    // apart by the store's own lock.
    sqlite3_busy_timeout(_db, 100);
    if (sqlite3_db_readonly(_db, "main") == 1)
        return Failed("the file is read-only");
    OpenOutcome outcome = CheckIntegrity();
    if (outcome.status == Status::Ok)
        outcome = CheckSchema();
    if (outcome.status == Status::Ok)
        outcome = PrepareStatements();
    if (outcome.status == Status::Ok)
        outcome = LoadRows();
    if (outcome.status != Status::Ok)
        return outcome;
    OpenOutcome started = StartWriting(sync);
    if (started.status != Status::Ok)
        return started;
    return outcome;
}

OpenOutcome PreferenceDatabase::CheckIntegrity() {
    SqliteStatement check;
    int rc = SqliteStatement::Prepare(_db, "PRAGMA quick_check", check);
    if (rc != SQLITE_OK)
        return Outcome(rc);
    rc = check.Step();
    if (rc == SQLITE_ROW && check.ColumnText(0) == "ok")
        return Ok();
    if (rc == SQLITE_ROW)
        return Unreadable("it failed its integrity check: " + std::string(check.ColumnText(0)));
    return Outcome(rc);
}

OpenOutcome PreferenceDatabase::CheckSchema() {
    SqliteStatement version;
    int rc = SqliteStatement::Prepare(
        _db, "SELECT user_version, (SELECT count(*) FROM sqlite_schema) FROM pragma_user_version", version);
    if (rc != SQLITE_OK)
        return Outcome(rc);
    rc = version.Step();
    if (rc != SQLITE_ROW)
        return Outcome(rc);
    std::int64_t schemaVersion = version.ColumnInt(0);
    std::int64_t objects = version.ColumnInt(1);
    version = {};
    if (schemaVersion == kSchemaVersion)
        return Ok();
    if (schemaVersion == 0 && objects == 0) {
        // A new or empty file.
        if (!Exec(kCreateSchema))
            return Outcome(sqlite3_errcode(_db));
        return Ok();
    }
    if (schemaVersion == 0)
        return Unreadable("it holds another program's tables");
    return Unreadable("unknown schema version " + std::to_string(schemaVersion));
}

OpenOutcome PreferenceDatabase::PrepareStatements() {
    struct Sql {
        SqliteStatement* statement;
        std::string_view text;
    };
    const Sql all[] = {
        {&_begin, "BEGIN"},
        {&_commit, "COMMIT"},
        {&_rollback, "ROLLBACK"},
        {&_upsert,
         "INSERT INTO preferences (key, type, value) VALUES (?1, ?2, ?3)"
         " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {&_delete, "DELETE FROM preferences WHERE key = ?1"},
    };
    for (const Sql& sql : all) {
        int rc = SqliteStatement::Prepare(_db, sql.text, *sql.statement);
        // A plain error here means the tables are not the ones this schema version promises.
        if (rc == SQLITE_ERROR)
            return Unreadable("unknown schema (" + std::string(sqlite3_errmsg(_db)) + ")");
        if (rc != SQLITE_OK)
            return Outcome(rc);
    }
    return Ok();
}

OpenOutcome PreferenceDatabase::LoadRows() {
    SqliteStatement select;
    int rc = SqliteStatement::Prepare(_db, "SELECT key, type, value FROM preferences", select);
    if (rc == SQLITE_ERROR)
        return Unreadable("unknown schema (" + std::string(sqlite3_errmsg(_db)) + ")");
    if (rc != SQLITE_OK)
        return Outcome(rc);
    OpenOutcome outcome = Ok();
    while ((rc = select.Step()) == SQLITE_ROW) {
        Row row;
        if (select.ColumnType(0) != SQLITE_TEXT || !ColumnToValue(select, row.value)) {
            return Unreadable("a stored value has a bad type");
        }
        row.key = std::string(select.ColumnText(0));
        outcome.rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE)
        return Outcome(rc);
    return outcome;
}

OpenOutcome PreferenceDatabase::StartWriting(PreferenceSync sync) {
    // With a write-ahead log a commit appends to one file and syncs it once; a file the game was
    // killed in the middle of writing is recovered from the log on the next open.
    SqliteStatement journal;
    int rc = SqliteStatement::Prepare(_db, "PRAGMA journal_mode = WAL", journal);
    if (rc != SQLITE_OK)
        return Outcome(rc);
    rc = journal.Step();
    if (rc != SQLITE_ROW)
        return Outcome(rc);
    journal = {};
    if (!Exec(sync == PreferenceSync::Full ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = NORMAL")) {
        return Outcome(sqlite3_errcode(_db));
    }
    // A commit runs inside a frame: when a foreign tool holds the write lock it fails at once and the
    // store retries next frame, rather than stalling every frame on the wait.
    sqlite3_busy_timeout(_db, 0);
    // The file passed its checks: from now on a clean close may fold the log back into it.
    sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return Ok();
}

OpenOutcome PreferenceDatabase::Outcome(int rc) {
    switch (rc & 0xff) {
        case SQLITE_OK:
        case SQLITE_ROW:
        case SQLITE_DONE:
            return Ok();
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return Unreadable(ErrorText(_db));
        default:
            return Failed(ErrorText(_db));
    }
}

bool PreferenceDatabase::Exec(std::string_view sql) {
    std::string text(sql);
    return sqlite3_exec(_db, text.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool PreferenceDatabase::Begin() {
    return _begin.Run() == SQLITE_DONE;
}

bool PreferenceDatabase::Put(std::string_view key, const PreferenceValue& value) {
    _upsert.BindText(1, key);
    _upsert.BindInt(2, static_cast<int>(TypeOf(value)));
    if (const int* i = std::get_if<int>(&value)) {
        _upsert.BindInt(3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        _upsert.BindInt(3, FloatToColumn(*f));
    } else {
        _upsert.BindText(3, std::get<std::string>(value));
    }
    return _upsert.Run() == SQLITE_DONE;
}

bool PreferenceDatabase::Remove(std::string_view key) {
    _delete.BindText(1, key);
    return _delete.Run() == SQLITE_DONE;
}

bool PreferenceDatabase::End() {
    return _commit.Run() == SQLITE_DONE;
}

void PreferenceDatabase::Abort() {
    // A failed COMMIT can leave the transaction open; a failed statement inside it may not have.
    if (!sqlite3_get_autocommit(_db))
        _rollback.Run();
}

std::string PreferenceDatabase::LastError() const {
    return ErrorText(_db);
}

}  // namespace ff

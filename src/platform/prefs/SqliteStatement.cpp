/*
 * Holds one prepared SQLite statement and takes it through prepare, bind, step, column reads and
 * reset. Parameter indexes start at 1 and column indexes at 0, as in SQLite. Result codes are
 * passed on as they are, for the caller to check.
 */
#include "platform/prefs/SqliteStatement.h"

#include <sqlite3.h>

namespace ff {

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    // Without this check a self-move would leave a pointer to a finalized statement.
    if (this != &other) {
        sqlite3_finalize(_stmt);
        _stmt = std::exchange(other._stmt, nullptr);
    }
    return *this;
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(_stmt);
}

int SqliteStatement::Prepare(sqlite3* db, std::string_view sql, SqliteStatement& out) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                &stmt, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        stmt = nullptr;
    }
    // Finalizes whatever `out` held, even when preparing failed.
    out = SqliteStatement();
    out._stmt = stmt;
    return rc;
}

int SqliteStatement::BindInt(int index, std::int64_t value) {
    return sqlite3_bind_int64(_stmt, index, value);
}

int SqliteStatement::BindText(int index, std::string_view text) {
    // SQLITE_TRANSIENT copies the text: the caller's view need not outlive the bind.
    return sqlite3_bind_text64(_stmt, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

int SqliteStatement::Step() {
    return sqlite3_step(_stmt);
}

int SqliteStatement::Run() {
    int rc;
    do {
        rc = sqlite3_step(_stmt);
    } while (rc == SQLITE_ROW);
    // `rc` is already taken, so the statement is reset after a failed step too; success is
    // SQLITE_DONE.
    Reset();
    return rc;
}

void SqliteStatement::Reset() {
    sqlite3_reset(_stmt);
    // sqlite3_reset keeps the bound values; once cleared, an unbound parameter reads as NULL.
    sqlite3_clear_bindings(_stmt);
}

int SqliteStatement::ColumnType(int column) const {
    return sqlite3_column_type(_stmt, column);
}

std::int64_t SqliteStatement::ColumnInt(int column) const {
    return sqlite3_column_int64(_stmt, column);
}

// The view points into SQLite's memory and ends with the next step or reset. NULL and empty text
// both come back empty.
std::string_view SqliteStatement::ColumnText(int column) const {
    // Text first, then its length: that order keeps the pointer valid (SQLite's documented rule).
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_stmt, column));
    int bytes = sqlite3_column_bytes(_stmt, column);
    return text ? std::string_view(text, static_cast<std::size_t>(bytes)) : std::string_view();
}

}  // namespace ff

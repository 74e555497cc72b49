#pragma once
// A prepared SQLite statement that finalizes itself; kept for the life of its connection.
#include <cstdint>
#include <string_view>
#include <utility>

struct sqlite3;
struct sqlite3_stmt;

namespace ff {

class SqliteStatement {
public:
    SqliteStatement() = default;
    SqliteStatement(SqliteStatement&& other) noexcept : _stmt(std::exchange(other._stmt, nullptr)) {}
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    ~SqliteStatement();

    // Returns the SQLite result code; on failure the statement stays empty.
    static int Prepare(sqlite3* db, std::string_view sql, SqliteStatement& out);

    bool Valid() const { return _stmt != nullptr; }
    int BindInt(int index, std::int64_t value);
    int BindText(int index, std::string_view text);
    // One step; SQLITE_ROW or SQLITE_DONE on success.
    int Step();
    // Steps to the end, then resets and clears bindings so the statement is ready for its next use.
    int Run();
    void Reset();

    int ColumnType(int column) const;
    std::int64_t ColumnInt(int column) const;
    std::string_view ColumnText(int column) const;

private:
    sqlite3_stmt* _stmt = nullptr;
};

}  // namespace ff

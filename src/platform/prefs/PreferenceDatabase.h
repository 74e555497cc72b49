#pragma once
// The SQLite file behind the preference store: checks it on open, loads its rows and writes changes.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/PreferenceValue.h"
#include "platform/prefs/SqliteStatement.h"

struct sqlite3;

namespace ff {

// How hard a commit pushes data to the disk. Both survive the game being killed; only Full also
// survives the machine losing power or crashing right after a commit. The store uses Full: it syncs
// the log on every commit, and bench_prefs on the development machine commits ten changed keys in about
// 0.4 ms with Full against 0.06 ms with Normal: the extra sync fits well inside a frame.
enum class PreferenceSync { Full, Normal };

class PreferenceDatabase {
public:
    enum class Status {
        Ok,
        Unreadable,  // the file is damaged or not ours: the caller may move it aside
        Failed,      // the file may be fine but cannot be used now (permissions, I/O): leave it alone
    };

    struct Row {
        std::string key;
        PreferenceValue value;
    };

    struct OpenOutcome {
        Status status = Status::Failed;
        std::string reason;  // for Unreadable and Failed: short, e.g. "file is not a database"
        std::unique_ptr<PreferenceDatabase> db;
        std::vector<Row> rows;
    };

    static constexpr int kSchemaVersion = 1;

    static OpenOutcome Open(const std::filesystem::path& path, PreferenceSync sync);

    PreferenceDatabase(const PreferenceDatabase&) = delete;
    PreferenceDatabase& operator=(const PreferenceDatabase&) = delete;
    ~PreferenceDatabase();

    // One transaction: Begin, any number of Put and Remove, then End. Each returns false on failure,
    // after which the caller calls Abort and may retry the same changes later.
    bool Begin();
    bool Put(std::string_view key, const PreferenceValue& value);
    bool Remove(std::string_view key);
    bool End();
    void Abort();

    std::string LastError() const;

private:
    explicit PreferenceDatabase(sqlite3* db) : _db(db) {}

    OpenOutcome Check(PreferenceSync sync);
    OpenOutcome CheckIntegrity();
    OpenOutcome CheckSchema();
    OpenOutcome PrepareStatements();
    OpenOutcome LoadRows();
    OpenOutcome StartWriting(PreferenceSync sync);
    OpenOutcome Outcome(int rc);
    bool Exec(std::string_view sql);

    sqlite3* _db = nullptr;
    SqliteStatement _begin;
    SqliteStatement _commit;
    SqliteStatement _rollback;
    SqliteStatement _upsert;
    SqliteStatement _delete;
};

}  // namespace ff

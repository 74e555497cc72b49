#pragma once
// The player's saved progress and settings: typed values under text keys, read from memory and
// written to an SQLite file once per frame.
//
// Rules callers can rely on:
//  - A key holds one int, float or text at a time. Writing a value of another type replaces it.
//  - A getter returns its type's default (0, 0.0f, empty text) when the key is absent AND when the
//    key holds another type: an int key read with GetFloat gives 0.0f, never a converted number.
//  - Reads never touch the disk or allocate (GetString copies the text, as any string return does).
//  - Writes and deletes reach the file on the next Commit(), all of them in one transaction. If the
//    game is killed, what was committed is kept and the rest is lost; the file is never left damaged.
//  - Floats come back bit for bit, NaN payloads and -0.0 included.
//  - No function throws.
//  - One thread uses a store: the game thread.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/log/Result.h"
#include "platform/prefs/FileLock.h"
#include "platform/prefs/PreferenceDatabase.h"
#include "platform/prefs/PreferenceValue.h"

namespace ff {

class PreferenceStore {
public:
    using Type = PreferenceType;
    using Entry = PreferenceEntry;

    // An open store and what opening it had to do. A failure to open is one line, ready for stderr.
    struct Opened {
        std::unique_ptr<PreferenceStore> store;  // never null
        // Set when an unreadable file was moved aside and the store started empty; already written
        // to the debug log, and worth showing the player.
        std::string notice;
    };

    // Creates the file and its directories as needed. Fails, leaving the file untouched, when another
    // running copy of the game holds it or it cannot be created or written. A damaged or foreign file
    // is renamed to <name>.corrupt-<date>-<time> beside the original and replaced by an empty store.
    static Result<Opened> Open(const std::filesystem::path& dbPath,
                               PreferenceSync sync = PreferenceSync::Full);

    // $XDG_DATA_HOME/fistfall/prefs.db, or ~/.local/share/fistfall/prefs.db when XDG_DATA_HOME is
    // unset, empty or relative.
    static std::filesystem::path DefaultPath();

    // A store that keeps nothing on disk: for tests, tools and `--prefs :memory:`.
    static std::unique_ptr<PreferenceStore> InMemory();

    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;
    // Commits pending writes.
    ~PreferenceStore();

    int GetInt(std::string_view key) const;
    float GetFloat(std::string_view key) const;
    std::string GetString(std::string_view key) const;
    bool HasKey(std::string_view key) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);

    // Every key and value, sorted by key (for the `prefs dump` command).
    std::vector<Entry> Entries() const;

    // Writes every change since the last commit in one transaction. Returns false when the file could
    // not be written (full disk, I/O error): the changes stay pending and the next Commit retries them.
    // Costs nothing when nothing changed; the engine calls it at the end of every frame.
    bool Commit();
    // Commits and closes the file, releasing it for another copy of the game. The values stay
    // readable; later writes are kept in memory only.
    void Close();

    const std::filesystem::path& Path() const { return _path; }
    // True from a failed commit until one succeeds: the player's progress is not on disk.
    bool saveFailing() const { return _commitFailing; }
    // Why the failing commits fail; empty while saving works.
    const std::string& saveError() const { return _saveError; }

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept {
            return std::hash<std::string_view>{}(key);
        }
    };
    using ValueMap = std::unordered_map<std::string, PreferenceValue, KeyHash, std::equal_to<>>;
    using KeySet = std::unordered_set<std::string, KeyHash, std::equal_to<>>;

    PreferenceStore(std::filesystem::path path, PreferenceSync sync, FileLock lock,
                    std::unique_ptr<PreferenceDatabase> db, std::vector<PreferenceDatabase::Row> rows);
    PreferenceStore() = default;
    static Result<Opened> OpenUnguarded(const std::filesystem::path& dbPath, PreferenceSync sync);

    template <typename T>
    const T* Find(std::string_view key) const;
    template <typename T, typename V>
    void Assign(std::string_view key, const V& value);
    void MarkDirty(std::string_view key);
    bool CommitUnguarded();
    bool WriteDirty();
    void ReportCommitFailure(const std::string& reason);
    bool StillOnDisk() const;
    Status Recreate();

    // Which file the store opened (device and inode), to notice it deleted or replaced under it.
    struct FileIdentity {
        unsigned long long device = 0;
        unsigned long long inode = 0;
        friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
    };
    static std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path);

    std::filesystem::path _path;
    PreferenceSync _sync = PreferenceSync::Full;
    std::optional<FileIdentity> _identity;
    // Declared before the database so that it is released after the file is closed.
    std::optional<FileLock> _lock;
    std::unique_ptr<PreferenceDatabase> _db;  // null once closed
    ValueMap _values;
    KeySet _dirty;  // written or deleted since the last commit
    bool _commitFailing = false;
    std::string _saveError;
    bool _lost = false;  // the file went away; the next commit writes it again from memory
    bool _inMemory = false;
};

}  // namespace ff

#include "platform/prefs/PreferenceStore.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <system_error>
#include <utility>

#include "platform/log/Log.h"

namespace ff {
namespace fs = std::filesystem;
namespace {

using Opened = PreferenceStore::Opened;

// Files SQLite may keep beside the database; a store moved aside takes them along.
constexpr std::string_view kSiblings[] = {"-wal", "-shm", "-journal"};

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    fs::path result = path;
    result += std::string(suffix);
    return result;
}

std::string TimeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// A name beside `path` that nothing uses yet: two damaged files in one second must not collide.
fs::path FreeAsideName(const fs::path& path) {
    fs::path base = WithSuffix(path, ".corrupt-");
    base += TimeStamp();
    fs::path candidate = base;
    std::error_code ec;
    for (int n = 2; fs::exists(fs::symlink_status(candidate, ec)) && n < 1000; ++n) {
        candidate = WithSuffix(base, "-");
        candidate += std::to_string(n);
    }
    return candidate;
}

// Renames the file and its SQLite siblings; returns the new name.
Result<fs::path> MoveAside(const fs::path& path) {
    fs::path aside = FreeAsideName(path);
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec)
        return Failure(ec.message());
    for (std::string_view sibling : kSiblings) {
        fs::path from = WithSuffix(path, sibling);
        // A sibling left behind would be read as part of the new, empty store.
        if (fs::exists(fs::symlink_status(from, ec)))
            fs::rename(from, WithSuffix(aside, sibling), ec);
    }
    return aside;
}

fs::path HomeDirectory() {
    const char* home = std::getenv("HOME");
    if (home && *home)
        return home;
    // Without HOME, ask the user database, as the shell does.
    passwd entry{};
    passwd* found = nullptr;
    char buffer[4096];
    if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_dir) {
        return found->pw_dir;
    }
    return {};
}

bool SameValue(int a, int b) {
    return a == b;
}
// Bitwise, so that a write of -0.0 over 0.0 is kept and rewriting the same NaN is not a change.
bool SameValue(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}
bool SameValue(const std::string& a, std::string_view b) {
    return a == b;
}

void LogException(std::string_view what, const char* reason) {
    try {
        Log::Write("preferences: " + std::string(what) + " failed (" + reason + ")");
    } catch (...) {
        // Nothing more can be done without memory.
    }
}

}  // namespace

Result<Opened> PreferenceStore::Open(const fs::path& dbPath, PreferenceSync sync) {
    try {
        return OpenUnguarded(dbPath, sync);
    } catch (const std::exception& e) {
        try {
            return Failure("preferences: " + dbPath.string() + " could not be opened (" + e.what() + ")");
        } catch (...) {
        }
    } catch (...) {
    }
    // Short enough to need no memory of its own.
    return Failure("out of memory");
}

Result<Opened> PreferenceStore::OpenUnguarded(const fs::path& dbPath, PreferenceSync sync) {
    const std::string name = dbPath.string();
    if (dbPath.empty())
        return Failure("preferences: no file name given for the store");
    std::error_code ec;
    if (fs::path parent = dbPath.parent_path(); !parent.empty()) {
        fs::create_directories(parent, ec);
        if (ec) {
            return Failure("preferences: could not create the folder " + parent.string() + " for " + name +
                           " (" + ec.message() + ")");
        }
    }
    // SQLite would write its journal and the lock beside a device or a pipe as readily as beside a file.
    if (const fs::file_status status = fs::status(dbPath, ec); fs::is_directory(status))
        return Failure("preferences: " + name + " is a folder, not a file");
    else if (fs::exists(status) && !fs::is_regular_file(status))
        return Failure("preferences: " + name + " is not a regular file");

    Result<std::optional<FileLock>> locked = FileLock::TryLock(WithSuffix(dbPath, ".lock"));
    if (!locked)
        return Failure("preferences: could not lock " + name + " (" + locked.error() + ")");
    if (!*locked)
        return Failure("preferences: " + name + " is in use by another running copy of Fistfall");

    PreferenceDatabase::OpenOutcome opened = PreferenceDatabase::Open(dbPath, sync);
    std::string notice;
    if (opened.status == PreferenceDatabase::Status::Unreadable) {
        const Result<fs::path> aside = MoveAside(dbPath);
        if (!aside) {
            return Failure("preferences: " + name + " could not be read (" + opened.reason +
                           ") and could not be moved aside (" + aside.error() + "); it was left as it is");
        }
        notice = "preferences: " + name + " could not be read (" + opened.reason + "); moved it to " +
                 aside->filename().string() + " and started with empty preferences";
        Log::Write(notice);
        opened = PreferenceDatabase::Open(dbPath, sync);
    }
    if (opened.status != PreferenceDatabase::Status::Ok) {
        return Failure("preferences: " + name + " could not be opened (" + opened.reason + ")");
    }
    std::unique_ptr<PreferenceStore> store(
        new PreferenceStore(dbPath, sync, std::move(**locked), std::move(opened.db), std::move(opened.rows)));
    return Opened{std::move(store), std::move(notice)};
}

fs::path PreferenceStore::DefaultPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    if (xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "fistfall" / "prefs.db";
    return HomeDirectory() / ".local" / "share" / "fistfall" / "prefs.db";
}

PreferenceStore::PreferenceStore(fs::path path, PreferenceSync sync, FileLock lock,
                                 std::unique_ptr<PreferenceDatabase> db,
                                 std::vector<PreferenceDatabase::Row> rows)
    : _path(std::move(path)),
      _sync(sync),
      _identity(IdentityOf(_path)),
      _lock(std::move(lock)),
      _db(std::move(db)) {
    _values.reserve(rows.size());
    for (auto& row : rows) _values.emplace(std::move(row.key), std::move(row.value));
}

std::optional<PreferenceStore::FileIdentity> PreferenceStore::IdentityOf(const fs::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return FileIdentity{static_cast<unsigned long long>(info.st_dev),
                        static_cast<unsigned long long>(info.st_ino)};
}

PreferenceStore::~PreferenceStore() {
    Close();
}

template <typename T>
const T* PreferenceStore::Find(std::string_view key) const {
    auto it = _values.find(key);
    return it == _values.end() ? nullptr : std::get_if<T>(&it->second);
}

int PreferenceStore::GetInt(std::string_view key) const {
    const int* value = Find<int>(key);
    return value ? *value : 0;
}

float PreferenceStore::GetFloat(std::string_view key) const {
    const float* value = Find<float>(key);
    return value ? *value : 0.0f;
}

std::string PreferenceStore::GetString(std::string_view key) const {
    const std::string* value = Find<std::string>(key);
    try {
        return value ? *value : std::string();
    } catch (const std::exception& e) {
        LogException("reading " + std::string(key), e.what());
        return {};
    }
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return _values.find(key) != _values.end();
}

template <typename T, typename V>
void PreferenceStore::Assign(std::string_view key, const V& value) {
    try {
        auto it = _values.find(key);
        if (it == _values.end()) {
            _values.emplace(std::string(key), T(value));
        } else if (const T* current = std::get_if<T>(&it->second); current && SameValue(*current, value)) {
            // Game code often writes the same value every frame: that must not cost a disk write.
            return;
        } else {
            it->second.template emplace<T>(value);
        }
        MarkDirty(key);
    } catch (const std::exception& e) {
        LogException("setting " + std::string(key), e.what());
    }
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    Assign<int>(key, value);
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    Assign<float>(key, value);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Assign<std::string>(key, value);
}

void PreferenceStore::DeleteKey(std::string_view key) {
    try {
        auto it = _values.find(key);
        if (it == _values.end())
            return;
        _values.erase(it);
        MarkDirty(key);
    } catch (const std::exception& e) {
        LogException("deleting " + std::string(key), e.what());
    }
}

void PreferenceStore::MarkDirty(std::string_view key) {
    if (_dirty.find(key) == _dirty.end())
        _dirty.emplace(key);
}

std::vector<PreferenceStore::Entry> PreferenceStore::Entries() const {
    try {
        std::vector<Entry> entries;
        entries.reserve(_values.size());
        for (const auto& [key, value] : _values) entries.push_back({key, TypeOf(value), value});
        std::sort(entries.begin(), entries.end(),
                  [](const Entry& a, const Entry& b) { return a.key < b.key; });
        return entries;
    } catch (const std::exception& e) {
        LogException("listing the entries", e.what());
        return {};
    }
}

std::unique_ptr<PreferenceStore> PreferenceStore::InMemory() {
    std::unique_ptr<PreferenceStore> store(new PreferenceStore());
    store->_inMemory = true;
    store->_path = ":memory:";
    return store;
}

bool PreferenceStore::Commit() {
    if (_dirty.empty())
        return true;
    if (!_db && !_lost) {
        // An in-memory store has nowhere to write, so its changes are done; a closed one keeps them.
        if (_inMemory)
            _dirty.clear();
        return _inMemory;
    }
    try {
        return CommitUnguarded();
    } catch (...) {
        // Only the log line or its text can throw (out of memory); the changes stay pending.
        if (_db)
            _db->Abort();
        return false;
    }
}

bool PreferenceStore::CommitUnguarded() {
    // A connection to a deleted file still takes writes, into a file no one will read again.
    if (_lost || !StillOnDisk()) {
        if (Status recreated = Recreate(); !recreated) {
            ReportCommitFailure(recreated.error());
            return false;
        }
    }
    if (!WriteDirty()) {
        // The rollback resets the connection's error, so the reason is read first.
        const std::string reason = _db->LastError();
        _db->Abort();
        ReportCommitFailure(reason);
        return false;
    }
    _dirty.clear();
    if (_commitFailing) {
        _commitFailing = false;
        _saveError.clear();
        Log::Write("preferences: saving to " + _path.string() + " works again");
    }
    return true;
}

bool PreferenceStore::WriteDirty() {
    if (!_db->Begin())
        return false;
    for (const std::string& key : _dirty) {
        auto it = _values.find(key);
        bool written = it == _values.end() ? _db->Remove(key) : _db->Put(key, it->second);
        if (!written)
            return false;
    }
    return _db->End();
}

void PreferenceStore::ReportCommitFailure(const std::string& reason) {
    // Commit runs every frame: one line when saving starts failing, not one per frame.
    if (_commitFailing)
        return;
    _commitFailing = true;
    _saveError = reason;
    LogException("saving to " + _path.string(), (reason + "; the changes are kept and retried").c_str());
}

bool PreferenceStore::StillOnDisk() const {
    return _identity && IdentityOf(_path) == _identity;
}

// Opens the file afresh (creating its folder and taking its lock again) and marks every key for
// the next write, so that the new file holds exactly the values in memory.
Status PreferenceStore::Recreate() {
    if (!_lost) {
        _lost = true;
        Log::Write("preferences: " + _path.string() +
                   " was deleted or replaced while the game ran; writing it again from the values in memory");
    }
    _db.reset();
    _lock.reset();
    Result<Opened> reopened = OpenUnguarded(_path, _sync);
    if (!reopened)
        return Failure(reopened.error());
    PreferenceStore& fresh = *reopened->store;
    _db = std::move(fresh._db);
    _lock = std::move(fresh._lock);
    _identity = fresh._identity;
    for (const auto& entry : _values) MarkDirty(entry.first);
    for (const auto& entry : fresh._values) MarkDirty(entry.first);
    _lost = false;
    return {};
}

void PreferenceStore::Close() {
    if (!_db && !_lost)
        return;
    Commit();
    _db.reset();
    _lock.reset();
    _lost = false;
}

}  // namespace ff

// The preference store's reading of stored rows: rows of any type and value, as another program
// or a damaged file may leave them, either load as values that survive a commit and a reopen
// unchanged, or make the store set the file aside and start empty. Nothing crashes.
//
// Each part of the input is one row, "KEY TYPE KIND VALUE": TYPE the stored type number, KIND how
// VALUE is bound (i integer, r real, t text, b blob, n null).
#include <sqlite3.h>
#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "FuzzInput.h"
#include "platform/prefs/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;

fs::path Scratch() {
    const fs::path shm = "/dev/shm";
    const fs::path base = fs::is_directory(shm) ? shm : fs::temp_directory_path();
    return base / ("fistfall-fuzz-prefs-" + std::to_string(getpid()));
}

std::string_view Word(std::string_view& text) {
    const size_t space = text.find(' ');
    const std::string_view word = text.substr(0, space);
    text.remove_prefix(space == std::string_view::npos ? text.size() : space + 1);
    return word;
}

void BindValue(sqlite3_stmt* insert, std::string_view kind, std::string_view value) {
    long long number = 0;
    std::from_chars(value.data(), value.data() + value.size(), number);
    if (kind == "i")
        sqlite3_bind_int64(insert, 3, number);
    else if (kind == "r")
        sqlite3_bind_double(insert, 3, std::strtod(std::string(value).c_str(), nullptr));
    else if (kind == "b")
        sqlite3_bind_blob(insert, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    else if (kind == "n")
        sqlite3_bind_null(insert, 3);
    else
        sqlite3_bind_text(insert, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
}

void WriteRows(const fs::path& path, std::string_view text) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO preferences (key, type, value) VALUES (?1, ?2, ?3)", -1,
                       &insert, nullptr);
    for (std::string_view row : ff::fuzz::Parts(text, 32)) {
        const std::string_view key = Word(row), type = Word(row), kind = Word(row);
        long long typeNumber = 0;
        std::from_chars(type.data(), type.data() + type.size(), typeNumber);
        sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(insert, 2, typeNumber);
        BindValue(insert, kind, row);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

bool SameEntries(const std::vector<ff::PreferenceStore::Entry>& a,
                 const std::vector<ff::PreferenceStore::Entry>& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].key != b[i].key || a[i].type != b[i].type)
            return false;
        // Floats compare by their bits: a stored NaN must come back as the same NaN.
        const bool same = std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                const T& w = std::get<T>(b[i].value);
                if constexpr (std::is_same_v<T, float>)
                    return std::bit_cast<std::uint32_t>(v) == std::bit_cast<std::uint32_t>(w);
                else
                    return v == w;
            },
            a[i].value);
        if (!same)
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path dir = Scratch();
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path path = dir / "prefs.db";
    // An empty store first, so the rows go into the real schema.
    if (!ff::PreferenceStore::Open(path, ff::PreferenceSync::Normal))
        std::abort();
    WriteRows(path, ff::fuzz::AsText(data, size));

    auto opened = ff::PreferenceStore::Open(path, ff::PreferenceSync::Normal);
    if (!opened)
        std::abort();
    const auto loaded = opened->store->Entries();
    if (!opened->notice.empty() && !loaded.empty())
        std::abort();
    opened->store.reset();
    auto again = ff::PreferenceStore::Open(path, ff::PreferenceSync::Normal);
    if (!again || !again->notice.empty() || !SameEntries(loaded, again->store->Entries()))
        std::abort();
    again->store.reset();
    fs::remove_all(dir);
    return 0;
}

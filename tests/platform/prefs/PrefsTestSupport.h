#pragma once
// Helpers shared by the preference store tests: a scratch folder per test and direct looks at the
// SQLite file, bypassing the store.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/prefs/PreferenceStore.h"

namespace ff::test {

namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards.
class PrefsDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "fistfall-prefs-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        dbPath = dir / "prefs.db";
    }

    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    std::unique_ptr<PreferenceStore> OpenStore() {
        Result<PreferenceStore::Opened> result = PreferenceStore::Open(dbPath);
        EXPECT_TRUE(result) << result.error();
        if (!result)
            return nullptr;
        EXPECT_EQ(result->notice, "");
        return std::move(result->store);
    }

    // Files in the folder other than the store's own.
    std::vector<std::string> AsideFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir)) {
            std::string name = entry.path().filename().string();
            if (name.find(".corrupt-") != std::string::npos)
                names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir;
    fs::path dbPath;
};

// The store at `path`, or null when it cannot be opened.
inline std::unique_ptr<PreferenceStore> OpenOrNull(const fs::path& path) {
    Result<PreferenceStore::Opened> opened = PreferenceStore::Open(path);
    return opened ? std::move(opened->store) : nullptr;
}

inline std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A connection of its own to the file, as another program would have.
class RawDb {
public:
    explicit RawDb(const fs::path& path, int flags = SQLITE_OPEN_READWRITE) {
        if (sqlite3_open_v2(path.c_str(), &_db, flags, nullptr) != SQLITE_OK)
            ADD_FAILURE() << sqlite3_errmsg(_db);
    }
    ~RawDb() { sqlite3_close(_db); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    void Exec(const std::string& sql) {
        char* error = nullptr;
        if (sqlite3_exec(_db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK)
            ADD_FAILURE() << sql << ": " << error;
        sqlite3_free(error);
    }

    // The first column of the first row, as text; nullopt when there is no row.
    std::optional<std::string> Text(const std::string& sql) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(_db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << sqlite3_errmsg(_db);
            return std::nullopt;
        }
        std::optional<std::string> result;
        if (sqlite3_step(stmt) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            result = text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0))) : "";
        }
        sqlite3_finalize(stmt);
        return result;
    }

    sqlite3* Handle() { return _db; }

private:
    sqlite3* _db = nullptr;
};

inline std::uint32_t BigEndian32(const std::string& bytes, std::size_t at) {
    auto b = [&](std::size_t i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i]));
    };
    return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
}

// Transactions recorded in the write-ahead log: each committed transaction ends with one frame that
// carries the database size. Frames left from before the log was restarted have other salts.
inline int WalCommitCount(const fs::path& dbPath) {
    std::string wal = ReadBytes(fs::path(dbPath.string() + "-wal"));
    constexpr std::size_t kHeader = 32, kFrameHeader = 24;
    if (wal.size() < kHeader)
        return 0;
    std::uint32_t pageSize = BigEndian32(wal, 8);
    std::uint32_t salt1 = BigEndian32(wal, 16), salt2 = BigEndian32(wal, 20);
    int commits = 0;
    for (std::size_t at = kHeader; at + kFrameHeader + pageSize <= wal.size();
         at += kFrameHeader + pageSize) {
        if (BigEndian32(wal, at + 8) != salt1 || BigEndian32(wal, at + 12) != salt2)
            break;
        if (BigEndian32(wal, at + 4) != 0)
            ++commits;
    }
    return commits;
}

}  // namespace ff::test

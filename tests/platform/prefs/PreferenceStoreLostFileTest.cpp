// The store's file taken away while the game runs (deleted, its folder deleted, or replaced by
// another file): the next commit notices, writes the file again from the values in memory, and
// says so in the log, so that nothing written before or after is lost.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "platform/log/Log.h"
#include "platform/prefs/PrefsTestSupport.h"

namespace ff::test {
namespace {

using ::testing::HasSubstr;

struct LossCase {
    const char* name;
    std::function<void(const fs::path& dir, const fs::path& dbPath)> takeAway;
};

void PrintTo(const LossCase& c, std::ostream* os) {
    *os << c.name;
}

void RemoveStoreFiles(const fs::path& dbPath) {
    for (const char* suffix : {"", "-wal", "-shm", ".lock"}) fs::remove(dbPath.string() + suffix);
}

// Another store file with a key of its own, moved over ours as a restore from a backup would.
void ReplaceWithAnotherStore(const fs::path& dir, const fs::path& dbPath) {
    const fs::path other = dir / "other" / "prefs.db";
    {
        auto store = OpenOrNull(other);
        ASSERT_TRUE(store);
        store->SetInt("stale", 1);
    }
    RemoveStoreFiles(dbPath);
    fs::rename(other, dbPath);
}

class LostStoreFile : public PrefsDirTest, public ::testing::WithParamInterface<LossCase> {};

TEST_P(LostStoreFile, IsWrittenAgainFromMemoryAtTheNextCommit) {
    dbPath = dir / "saves" / "prefs.db";
    auto store = OpenStore();
    ASSERT_TRUE(store);
    store->SetInt("coins", 5);
    ASSERT_TRUE(store->Commit());

    BufferSink log;
    GetParam().takeAway(dir, dbPath);
    store->SetInt("level", 2);
    EXPECT_TRUE(store->Commit());
    EXPECT_FALSE(store->saveFailing());
    EXPECT_THAT(log.Take(), ::testing::Contains(HasSubstr("was deleted or replaced while the game ran")));
    store->SetInt("level", 3);
    EXPECT_TRUE(store->Commit());
    EXPECT_THAT(log.Take(), ::testing::IsEmpty()) << "a file written again is the store's own from then on";
    store.reset();

    RawDb raw(dbPath, SQLITE_OPEN_READONLY);
    EXPECT_EQ(
        raw.Text("SELECT group_concat(key || '=' || value) FROM (SELECT * FROM preferences ORDER BY key)"),
        "coins=5,level=3");
}

INSTANTIATE_TEST_SUITE_P(
    PreferenceStore, LostStoreFile,
    ::testing::Values(
        LossCase{"FileDeleted", [](const fs::path&, const fs::path& db) { RemoveStoreFiles(db); }},
        LossCase{"DatabaseAloneDeleted", [](const fs::path&, const fs::path& db) { fs::remove(db); }},
        LossCase{"FolderDeleted",
                 [](const fs::path&, const fs::path& db) { fs::remove_all(db.parent_path()); }},
        LossCase{"FileReplaced", ReplaceWithAnotherStore}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(PrefsDirTest, AStoreThatCannotBeWrittenAgainKeepsItsChangesAndRetries) {
    auto store = OpenStore();
    ASSERT_TRUE(store);
    store->SetInt("coins", 5);
    ASSERT_TRUE(store->Commit());
    RemoveStoreFiles(dbPath);
    // A folder where the file was: the store cannot be made again until it goes.
    fs::create_directories(dbPath);
    store->SetInt("level", 2);
    EXPECT_FALSE(store->Commit());
    EXPECT_TRUE(store->saveFailing());
    EXPECT_THAT(store->saveError(), HasSubstr("is a folder, not a file"));
    EXPECT_FALSE(store->Commit());
    fs::remove(dbPath);
    EXPECT_TRUE(store->Commit());
    EXPECT_FALSE(store->saveFailing());
    store.reset();
    RawDb raw(dbPath, SQLITE_OPEN_READONLY);
    EXPECT_EQ(
        raw.Text("SELECT group_concat(key || '=' || value) FROM (SELECT * FROM preferences ORDER BY key)"),
        "coins=5,level=2");
}

}  // namespace
}  // namespace ff::test

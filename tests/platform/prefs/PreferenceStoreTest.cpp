#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>

#include "platform/log/Log.h"
#include "platform/prefs/PrefsTestSupport.h"

namespace ff::test {
namespace {

using ::testing::HasSubstr;

// Built by appending: GCC 12 warns falsely (-Wrestrict) about "literal" + std::to_string(n).
std::string Numbered(std::string_view prefix, std::size_t n) {
    std::string key(prefix);
    key += std::to_string(n);
    return key;
}

// What one key holds, and what each getter must give for it.
struct TypedReadCase {
    const char* name;
    std::function<void(PreferenceStore&)> write;
    bool has;
    int asInt;
    float asFloat;
    std::string asText;
};

void PrintTo(const TypedReadCase& c, std::ostream* os) {
    *os << c.name;
}

class TypedReads : public PrefsDirTest, public ::testing::WithParamInterface<TypedReadCase> {
protected:
    static void ExpectReads(const PreferenceStore& store, const TypedReadCase& c) {
        EXPECT_EQ(store.HasKey("k"), c.has);
        EXPECT_EQ(store.GetInt("k"), c.asInt);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(store.GetFloat("k")), std::bit_cast<std::uint32_t>(c.asFloat));
        EXPECT_EQ(store.GetString("k"), c.asText);
    }
};

// A key read with another type's getter gives that getter's default, never a conversion; the
// type must also be the one that comes back from the file.
TEST_P(TypedReads, GettersGiveTheStoredValueOnlyForTheStoredType) {
    const TypedReadCase& c = GetParam();
    {
        auto store = OpenStore();
        ASSERT_TRUE(store);
        c.write(*store);
        ExpectReads(*store, c);
    }
    auto reopened = OpenStore();
    ASSERT_TRUE(reopened);
    ExpectReads(*reopened, c);
}

INSTANTIATE_TEST_SUITE_P(
    PreferenceStore, TypedReads,
    ::testing::Values(
        TypedReadCase{"Absent", [](PreferenceStore&) {}, false, 0, 0.0f, ""},
        TypedReadCase{"Int", [](PreferenceStore& s) { s.SetInt("k", 42); }, true, 42, 0.0f, ""},
        TypedReadCase{"ZeroIntIsStillPresent", [](PreferenceStore& s) { s.SetInt("k", 0); }, true, 0, 0.0f,
                      ""},
        TypedReadCase{"Float", [](PreferenceStore& s) { s.SetFloat("k", 3.0f); }, true, 0, 3.0f, ""},
        TypedReadCase{"NumericText", [](PreferenceStore& s) { s.SetString("k", "7"); }, true, 0, 0.0f, "7"},
        TypedReadCase{"EmptyText", [](PreferenceStore& s) { s.SetString("k", ""); }, true, 0, 0.0f, ""},
        TypedReadCase{"IntReplacedByText",
                      [](PreferenceStore& s) {
                          s.SetInt("k", 5);
                          s.Commit();
                          s.SetString("k", "five");
                      },
                      true, 0, 0.0f, "five"},
        TypedReadCase{"TextReplacedByFloat",
                      [](PreferenceStore& s) {
                          s.SetString("k", "five");
                          s.Commit();
                          s.SetFloat("k", 5.0f);
                      },
                      true, 0, 5.0f, ""},
        TypedReadCase{"DeletedAfterCommit",
                      [](PreferenceStore& s) {
                          s.SetInt("k", 9);
                          s.Commit();
                          s.DeleteKey("k");
                      },
                      false, 0, 0.0f, ""},
        TypedReadCase{"DeletedInTheFrameItWasWritten",
                      [](PreferenceStore& s) {
                          s.SetInt("k", 9);
                          s.DeleteKey("k");
                      },
                      false, 0, 0.0f, ""},
        TypedReadCase{"WrittenAgainAfterDelete",
                      [](PreferenceStore& s) {
                          s.SetInt("k", 9);
                          s.Commit();
                          s.DeleteKey("k");
                          s.SetInt("k", 9);
                      },
                      true, 9, 0.0f, ""}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

class PreferenceStoreTest : public PrefsDirTest {};

TEST_F(PreferenceStoreTest, FloatsComeBackBitForBit) {
    const float values[] = {0.1f,
                            -0.0f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            std::bit_cast<float>(0x7fc01234u),  // a NaN with a payload
                            std::bit_cast<float>(0xffbfffffu)};
    {
        auto store = OpenStore();
        ASSERT_TRUE(store);
        for (std::size_t i = 0; i < std::size(values); ++i) store->SetFloat(Numbered("f", i), values[i]);
    }
    auto store = OpenStore();
    ASSERT_TRUE(store);
    for (std::size_t i = 0; i < std::size(values); ++i) {
        EXPECT_EQ(std::bit_cast<std::uint32_t>(store->GetFloat(Numbered("f", i))),
                  std::bit_cast<std::uint32_t>(values[i]))
            << "value " << i;
    }
}

TEST_F(PreferenceStoreTest, TextsAndKeysSurviveReopenUnchanged) {
    const std::string texts[] = {"it's \"quoted\"",      "'); DROP TABLE preferences;--",
                                 "Ünïcödé 拳 🥊", std::string("nul\0inside", 10),
                                 "%s %n ?1 :name",       std::string(100000, 'x')};
    {
        auto store = OpenStore();
        ASSERT_TRUE(store);
        for (const std::string& text : texts) store->SetString(text, text);
        store->SetInt("int.min", std::numeric_limits<int>::min());
        store->SetInt("int.max", std::numeric_limits<int>::max());
    }
    auto store = OpenStore();
    ASSERT_TRUE(store);
    for (const std::string& text : texts) EXPECT_EQ(store->GetString(text), text);
    EXPECT_EQ(store->GetInt("int.min"), std::numeric_limits<int>::min());
    EXPECT_EQ(store->GetInt("int.max"), std::numeric_limits<int>::max());
    EXPECT_EQ(store->Entries().size(), std::size(texts) + 2);
}

TEST_F(PreferenceStoreTest, EntriesListEveryKeySortedWithItsType) {
    auto store = OpenStore();
    ASSERT_TRUE(store);
    store->SetString("b.name", "Rex");
    store->SetFloat("c.volume", 0.5f);
    store->SetInt("a.level", 3);
    store->SetInt("d.gone", 1);
    store->DeleteKey("d.gone");
    std::vector<PreferenceStore::Entry> entries = store->Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].key, "a.level");
    EXPECT_EQ(entries[0].type, PreferenceType::Int);
    EXPECT_EQ(std::get<int>(entries[0].value), 3);
    EXPECT_EQ(entries[1].key, "b.name");
    EXPECT_EQ(entries[1].type, PreferenceType::Text);
    EXPECT_EQ(std::get<std::string>(entries[1].value), "Rex");
    EXPECT_EQ(entries[2].key, "c.volume");
    EXPECT_EQ(entries[2].type, PreferenceType::Float);
    EXPECT_EQ(std::get<float>(entries[2].value), 0.5f);
}

// What another program sees in the file is what has been committed, nothing more.
TEST_F(PreferenceStoreTest, WritesReachTheFileOnlyAtCommit) {
    auto store = OpenStore();
    ASSERT_TRUE(store);
    store->SetInt("kept", 1);
    ASSERT_TRUE(store->Commit());
    store->SetInt("pending", 2);
    store->DeleteKey("kept");
    {
        RawDb raw(dbPath, SQLITE_OPEN_READONLY);
        EXPECT_EQ(raw.Text("SELECT count(*) FROM preferences WHERE key = 'kept'"), "1");
        EXPECT_EQ(raw.Text("SELECT count(*) FROM preferences WHERE key = 'pending'"), "0");
    }
    ASSERT_TRUE(store->Commit());
    RawDb raw(dbPath, SQLITE_OPEN_READONLY);
    EXPECT_EQ(raw.Text("SELECT count(*) FROM preferences WHERE key = 'kept'"), "0");
    EXPECT_EQ(raw.Text("SELECT value FROM preferences WHERE key = 'pending'"), "2");
}

TEST_F(PreferenceStoreTest, ClosingCommitsPendingWrites) {
    auto store = OpenStore();
    ASSERT_TRUE(store);
    store->SetString("name", "Rex");
    store.reset();
    RawDb raw(dbPath, SQLITE_OPEN_READONLY);
    EXPECT_EQ(raw.Text("SELECT value FROM preferences WHERE key = 'name'"), "Rex");
}

TEST_F(PreferenceStoreTest, EachCommitIsOneTransactionAndAnIdleCommitWritesNothing) {
    auto store = OpenStore();
    ASSERT_TRUE(store);
    store->SetInt("warmup", 1);
    ASSERT_TRUE(store->Commit());
    int before = WalCommitCount(dbPath);
    ASSERT_GE(before, 1);

    for (int i = 0; i < 10; ++i) store->SetInt(Numbered("key", static_cast<std::size_t>(i)), i);
    store->DeleteKey("warmup");
    ASSERT_TRUE(store->Commit());
    EXPECT_EQ(WalCommitCount(dbPath), before + 1);

    // Nothing changed: no transaction at all.
    std::string wal = ReadBytes(dbPath.string() + "-wal");
    ASSERT_TRUE(store->Commit());
    EXPECT_EQ(ReadBytes(dbPath.string() + "-wal"), wal);
}

// Game code writes some keys every frame with the value they already have. SQLite would write no
// page for such a row either, so the proof that the store does not even start a transaction is that
// the commit succeeds while another program holds the write lock.
TEST_F(PreferenceStoreTest, RewritingTheSameValueIsNotAChange) {
    auto store = OpenStore();
    ASSERT_TRUE(store);
    store->SetInt("coins", 7);
    store->SetFloat("volume", -0.0f);
    store->SetString("name", "Rex");
    ASSERT_TRUE(store->Commit());
    RawDb blocker(dbPath);
    blocker.Exec("BEGIN IMMEDIATE");
    store->SetInt("coins", 7);
    store->SetFloat("volume", -0.0f);
    store->SetString("name", "Rex");
    EXPECT_TRUE(store->Commit());
    // +0.0 equals -0.0 as a number but not as stored bits: that is a change.
    store->SetFloat("volume", 0.0f);
    EXPECT_FALSE(store->Commit());
    blocker.Exec("ROLLBACK");
}

// A commit that cannot write (here another program holds the write lock) must keep the changes
// and write them once it can, and say so in the log once rather than every frame.
TEST_F(PreferenceStoreTest, AFailedCommitKeepsTheChangesForTheNextOne) {
    auto store = OpenStore();
    ASSERT_TRUE(store);
    BufferSink log;
    {
        RawDb blocker(dbPath);
        blocker.Exec("BEGIN IMMEDIATE");
        store->SetInt("score", 10);
        EXPECT_FALSE(store->Commit());
        store->SetInt("round", 2);
        EXPECT_FALSE(store->Commit());
        blocker.Exec("ROLLBACK");
    }
    // The reason is SQLite's own, read before the rollback clears it.
    EXPECT_THAT(log.Take(), ::testing::ElementsAre(::testing::AllOf(
                                HasSubstr("saving to " + dbPath.string()), HasSubstr("database is locked"),
                                ::testing::Not(HasSubstr("not an error")))));
    EXPECT_TRUE(store->Commit());
    EXPECT_THAT(log.Take(), ::testing::ElementsAre(HasSubstr("works again")));
    store.reset();
    RawDb raw(dbPath, SQLITE_OPEN_READONLY);
    EXPECT_EQ(
        raw.Text("SELECT group_concat(key || '=' || value) FROM (SELECT * FROM preferences ORDER BY key)"),
        "round=2,score=10");
}

// The engine commits every frame whatever the store; an in-memory one must report success and
// keep its values, or every frame would count as a failed save.
TEST(PreferenceStoreInMemory, CommitsSucceedAndValuesStayReadable) {
    auto store = PreferenceStore::InMemory();
    ASSERT_TRUE(store);
    store->SetInt("coins", 3);
    store->SetString("name", "Rex");
    EXPECT_TRUE(store->Commit());
    store->DeleteKey("name");
    EXPECT_TRUE(store->Commit());
    EXPECT_EQ(store->GetInt("coins"), 3);
    EXPECT_FALSE(store->HasKey("name"));
}

}  // namespace
}  // namespace ff::test

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "platform/prefs/PrefsTestSupport.h"

namespace ff::test {
namespace {

constexpr int kSlots = 16;

std::string Slot(int i) {
    std::string key = "slot.";
    key += std::to_string(i);
    return key;
}

std::string Check(int counter) {
    std::string text = "counter=";
    text += std::to_string(counter);
    return text;
}

// Runs in the child: commits frame after frame until killed. Every commit moves the counter on and
// rewrites every slot and the check text to match it, with a text whose length changes so that pages
// split and merge. Tells the parent through `ready` once the first commit is on disk.
[[noreturn]] void CommitUntilKilled(const fs::path& dbPath, int ready) {
    auto store = OpenOrNull(dbPath);
    if (!store)
        _exit(2);
    int counter = store->GetInt("counter");
    for (bool first = true;; first = false) {
        ++counter;
        store->SetInt("counter", counter);
        store->SetString("check", Check(counter));
        for (int i = 0; i < kSlots; ++i) store->SetInt(Slot(i), counter);
        store->SetString("padding", std::string(static_cast<std::size_t>(counter % 3000), 'p'));
        if (!store->Commit())
            _exit(3);
        if (first && write(ready, "!", 1) != 1)
            _exit(4);
    }
}

class PreferenceStoreDurabilityTest : public PrefsDirTest {};

// The game killed at any moment keeps every committed frame whole: the file passes SQLite's full
// integrity check, opens without being moved aside, and all keys of the last commit agree.
TEST_F(PreferenceStoreDurabilityTest, KillingTheWriterNeverLosesOrTearsACommit) {
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> delayMicros(0, 20000);
    int lastCounter = 0;
    for (int round = 0; round < 20; ++round) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            CommitUntilKilled(dbPath, pipeFds[1]);
        }
        close(pipeFds[1]);
        char byte = 0;
        ASSERT_EQ(read(pipeFds[0], &byte, 1), 1) << "the writer died before its first commit";
        close(pipeFds[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status))
            << "the writer stopped by itself with status " << WEXITSTATUS(status);

        {
            RawDb raw(dbPath);
            EXPECT_EQ(raw.Text("PRAGMA integrity_check"), "ok") << "round " << round;
        }
        Result<PreferenceStore::Opened> reopened = PreferenceStore::Open(dbPath);
        ASSERT_TRUE(reopened) << reopened.error();
        EXPECT_EQ(reopened->notice, "");
        const PreferenceStore& store = *reopened->store;
        int counter = store.GetInt("counter");
        EXPECT_GT(counter, lastCounter) << "round " << round;
        EXPECT_EQ(store.GetString("check"), Check(counter));
        for (int i = 0; i < kSlots; ++i) EXPECT_EQ(store.GetInt(Slot(i)), counter) << Slot(i);
        EXPECT_EQ(store.GetString("padding").size(), static_cast<std::size_t>(counter % 3000));
        lastCounter = counter;
    }
    EXPECT_TRUE(AsideFiles().empty());
}

}  // namespace
}  // namespace ff::test

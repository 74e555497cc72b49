/*
 * Checks that work posted from other threads runs later, in order, when the owner calls RunQueued
 * or the engine runs a frame. Each run takes only what was queued before it began, and a task that
 * throws is logged without stopping those behind it.
 */
#include "platform/engine/MainThreadExecutor.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace ff {
namespace {

TEST(MainThreadExecutor, RunsWorkFromOtherThreadsInQueueOrder) {
    MainThreadExecutor executor;
    std::vector<int> ran;
    std::thread poster([&] {
        for (int i = 0; i < 100; ++i) executor.Post([&ran, i] { ran.push_back(i); });
    });
    // Joining first makes the count of 100 exact and lets the main thread read ran without a lock.
    poster.join();
    EXPECT_EQ(executor.Pending(), 100u);
    executor.RunQueued();
    ASSERT_EQ(ran.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(ran[static_cast<size_t>(i)], i);
    EXPECT_EQ(executor.Pending(), 0u);
}

TEST(MainThreadExecutor, WorkPostedWhileRunningWaitsForTheNextRun) {
    MainThreadExecutor executor;
    int later = 0;
    // If a run also took newly posted work, a task that reposts itself would never let it finish.
    executor.Post([&] { executor.Post([&] { ++later; }); });
    executor.RunQueued();
    EXPECT_EQ(later, 0);
    executor.RunQueued();
    EXPECT_EQ(later, 1);
}

TEST(MainThreadExecutor, FailingWorkIsLoggedAndRunsOnlyOnce) {
    BufferSink log;
    MainThreadExecutor executor;
    int before = 0, after = 0;
    executor.Post([&] { ++before; });
    executor.Post([] { throw std::runtime_error("queued work broke"); });
    executor.Post([&] { ++after; });
    executor.RunQueued();
    executor.RunQueued();
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);
    // A single line after two runs shows that the failed task was not queued again.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0], "queued work failed: queued work broke");
}

TEST(MainThreadExecutor, TheEngineRunsQueuedWorkOnceAFrame) {
    Engine engine;
    int ran = 0;
    // The thread has ended before the check below, so a zero means the task is waiting and not
    // merely late.
    std::thread([&] { engine.executor().Post([&] { ++ran; }); }).join();
    EXPECT_EQ(ran, 0);
    engine.Frame();
    EXPECT_EQ(ran, 1);
    engine.Frame();
    EXPECT_EQ(ran, 1);
}

}  // namespace
}  // namespace ff

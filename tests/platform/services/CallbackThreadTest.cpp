// The services' callback thread: callbacks run off the main thread, one at a time, in the order
// they were posted from any thread, and waiting for it covers what callbacks post themselves.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/services/CallbackThread.h"

namespace ff {
namespace {

// The vector has no lock: callbacks never overlap, and the test reads it only after WaitIdle. Each
// callback takes its own copy of i, since the loop moves on while callbacks wait.
TEST(CallbackThread, CallbacksRunOffTheCallersThreadInPostOrder) {
    CallbackThread thread;
    std::vector<int> order;
    std::atomic<bool> offMain{true};
    const auto main = std::this_thread::get_id();
    for (int i = 0; i < 100; ++i)
        thread.Post([&, i] {
            if (std::this_thread::get_id() == main)
                offMain = false;
            order.push_back(i);
        });
    thread.WaitIdle();
    ASSERT_EQ(order.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(order[static_cast<size_t>(i)], i);
    EXPECT_TRUE(offMain);
}

TEST(CallbackThread, WaitingCoversWhatACallbackPostsItself) {
    CallbackThread thread;
    std::vector<int> order;
    thread.Post([&] {
        order.push_back(1);
        // Posted from inside a running callback, so it queues behind it: 2 is pushed before 3.
        // WaitIdle must not return between the two callbacks.
        thread.Post([&] { order.push_back(3); });
        order.push_back(2);
    });
    thread.WaitIdle();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(CallbackThread, PostsFromManyThreadsAllRunAndWhatIsLeftRunsBeforeItStops) {
    // Declared outside the block because callbacks may still count while the thread object is
    // being destroyed.
    std::atomic<int> ran{0};
    {
        CallbackThread thread;
        std::vector<std::thread> posters;
        for (int t = 0; t < 4; ++t)
            posters.emplace_back([&] {
                for (int i = 0; i < 250; ++i) thread.Post([&] { ++ran; });
            });
        // Every post must be in before the thread object goes. There is no WaitIdle here on
        // purpose: the destructor has to run what is left, 4 threads times 250 posts, 1000 in all.
        for (auto& poster : posters) poster.join();
    }
    EXPECT_EQ(ran, 1000);
}

TEST(CallbackThread, AThrowingCallbackDoesNotStopTheThread) {
    CallbackThread thread;
    bool after = false;
    // The exception must end with its own callback; the next one still runs, and WaitIdle still
    // returns.
    thread.Post([] { throw std::runtime_error("boom"); });
    thread.Post([&] { after = true; });
    thread.WaitIdle();
    EXPECT_TRUE(after);
}

}  // namespace
}  // namespace ff

#pragma once
// A thread of its own on which a service delivers its callbacks, one at a time and in the order
// they were posted, as a phone's ad SDK does. Callbacks that touch the game must hand their work
// to the main loop themselves.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace ff {

class CallbackThread {
public:
    CallbackThread();
    ~CallbackThread();
    CallbackThread(const CallbackThread&) = delete;
    CallbackThread& operator=(const CallbackThread&) = delete;

    // Safe from any thread, including the callback thread itself.
    void Post(std::function<void()> callback);
    // Blocks until every callback posted so far, and every one they posted, has run.
    void WaitIdle();
    bool OnThisThread() const { return std::this_thread::get_id() == _thread.get_id(); }

private:
    void Run();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::deque<std::function<void()>> _queue;
    bool _busy = false;
    bool _stopping = false;
    std::thread _thread;
};

}  // namespace ff

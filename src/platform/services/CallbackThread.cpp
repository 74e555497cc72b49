/*
 * Runs posted callbacks on one worker thread, which shares a queue and two flags with the posting
 * threads under a single mutex.
 */
#include "platform/services/CallbackThread.h"

#include <exception>
#include <string>

#include "platform/log/Log.h"

namespace ff {

// The thread starts at once; _thread is declared last so that the mutex, queue and flags it uses
// already exist.
CallbackThread::CallbackThread() : _thread([this] { Run(); }) {}

CallbackThread::~CallbackThread() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    _thread.join();
}

void CallbackThread::Post(std::function<void()> callback) {
    {
        std::lock_guard lock(_mutex);
        _queue.push_back(std::move(callback));
    }
    _wake.notify_one();
}

void CallbackThread::WaitIdle() {
    std::unique_lock lock(_mutex);
    // An empty queue is not enough: the callback taken last may still be running and about to post
    // another.
    _idle.wait(lock, [this] { return _queue.empty() && !_busy; });
}

void CallbackThread::Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
        // What was posted still runs before the thread ends, so no callback is silently lost.
        if (_queue.empty())
            return;
        std::function<void()> callback = std::move(_queue.front());
        _queue.pop_front();
        _busy = true;
        // Unlocked while the callback runs, so that it can itself call Post without deadlocking.
        lock.unlock();
        try {
            callback();
        } catch (const std::exception& e) {
            Log::Write(std::string("ad service callback failed: ") + e.what());
        } catch (...) {
            Log::Write("ad service callback failed");
        }
        lock.lock();
        _busy = false;
        if (_queue.empty())
            _idle.notify_all();
    }
}

}  // namespace ff

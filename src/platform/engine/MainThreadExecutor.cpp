#include "platform/engine/MainThreadExecutor.h"

#include <exception>
#include <string>

#include "platform/log/Log.h"

namespace ff {

void MainThreadExecutor::Post(std::function<void()> work) {
    std::lock_guard lock(_mutex);
    _queue.push_back(std::move(work));
}

void MainThreadExecutor::RunQueued() {
    {
        std::lock_guard lock(_mutex);
        if (_queue.empty())
            return;
        _running.swap(_queue);
    }
    // Each piece of work is on its own: a failure is logged and the rest still runs, once.
    for (auto& work : _running) {
        try {
            work();
        } catch (const std::exception& e) {
            Log::Write(std::string("queued work failed: ") + e.what());
        } catch (...) {
            Log::Write("queued work failed");
        }
    }
    _running.clear();
}

size_t MainThreadExecutor::Pending() const {
    std::lock_guard lock(_mutex);
    return _queue.size();
}

}  // namespace ff

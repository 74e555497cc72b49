#include "platform/engine/MainThreadExecutor.h"

namespace ff {

void MainThreadExecutor::Post(std::function<void()> work) {
    std::lock_guard lock(_mutex);
    _queue.push_back(std::move(work));
}

void MainThreadExecutor::RunQueued() {
    {
        std::lock_guard lock(_mutex);
        if (_queue.empty()) return;
        _running.swap(_queue);
    }
    for (auto& work : _running) work();
    _running.clear();
}

size_t MainThreadExecutor::Pending() const {
    std::lock_guard lock(_mutex);
    return _queue.size();
}

}  // namespace ff

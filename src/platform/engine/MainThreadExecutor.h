#pragma once
// Work handed to the main loop from other threads; it runs once a frame, in queue order.
#include <functional>
#include <mutex>
#include <vector>

namespace ff {

class MainThreadExecutor {
public:
    // Safe from any thread.
    void Post(std::function<void()> work);
    // Main thread only: runs what was queued before the call.
    void RunQueued();
    size_t Pending() const;

private:
    mutable std::mutex _mutex;
    std::vector<std::function<void()>> _queue;
    std::vector<std::function<void()>> _running;
};

}  // namespace ff

#pragma once
// An ad handle that the primary ad service's thread and the main loop both read and replace:
// it is always read and written whole.
#include <memory>
#include <mutex>

namespace ff {

template <class T>
class AtomicHandle {
public:
    std::shared_ptr<T> load() const {
        std::lock_guard lock(_mutex);
        return _handle;
    }
    void store(std::shared_ptr<T> handle) {
        std::lock_guard lock(_mutex);
        _handle = std::move(handle);
    }
    std::shared_ptr<T> exchange(std::shared_ptr<T> handle) {
        std::lock_guard lock(_mutex);
        std::swap(_handle, handle);
        return handle;
    }
    explicit operator bool() const { return load() != nullptr; }

private:
    mutable std::mutex _mutex;
    std::shared_ptr<T> _handle;
};

}  // namespace ff

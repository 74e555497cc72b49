#pragma once
// An exclusive advisory lock on a file, held from construction until destruction.
#include <filesystem>
#include <optional>

#include "platform/log/Result.h"

namespace ff {

class FileLock {
public:
    // Never blocks: a lock held by another process (or another handle in this one) is reported at
    // once, as a success without a lock. Fails, with the system's reason, when the file cannot be
    // opened or locked at all.
    static Result<std::optional<FileLock>> TryLock(const std::filesystem::path& path);

    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

private:
    explicit FileLock(int fd) : _fd(fd) {}
    void Release();

    int _fd = -1;
};

}  // namespace ff

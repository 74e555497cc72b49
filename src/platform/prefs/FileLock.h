#pragma once
// An exclusive advisory lock on a file, held from construction until destruction.
#include <filesystem>
#include <optional>
#include <string>

namespace ff {

class FileLock {
public:
    enum class Status { Locked, HeldElsewhere, Failed };

    struct Result;

    // Never blocks: a lock held by another process (or another handle in this one) is reported at once.
    static Result TryLock(const std::filesystem::path& path);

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

struct FileLock::Result {
    Status status = Status::Failed;
    std::optional<FileLock> lock;
    std::string error;  // why it failed, from errno
};

}  // namespace ff

#include "platform/prefs/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace ff {

Result<std::optional<FileLock>> FileLock::TryLock(const std::filesystem::path& path) {
    // The lock file is left in place on release: removing it would let a third process lock a new
    // file while a second one still holds the old one.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return Failure(std::strerror(errno));
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK)
            return std::optional<FileLock>();
        return Failure(std::strerror(err));
    }
    return std::optional<FileLock>(FileLock(fd));
}

FileLock::FileLock(FileLock&& other) noexcept : _fd(std::exchange(other._fd, -1)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        Release();
        _fd = std::exchange(other._fd, -1);
    }
    return *this;
}

FileLock::~FileLock() {
    Release();
}

void FileLock::Release() {
    // Closing the only descriptor drops the flock.
    if (_fd >= 0)
        ::close(_fd);
    _fd = -1;
}

}  // namespace ff

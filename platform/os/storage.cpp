#include "platform/os/storage.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>

// The desktop's files are kept as soon as they are flushed and renamed: nothing more to do.
void Storage::saved() {}

std::string Storage::cacheFolder() {
    if (const char* x = std::getenv("XDG_CACHE_HOME"); x && *x) return std::string(x) + "/plimbo";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.cache/plimbo";
    return "";
}

// flock: the kernel lets it go with the process, however that ends. A copy saves in a few
// milliseconds, so the wait looks every millisecond so as not to miss the moment between two
// saves of the other copy.
Storage::FilesLock::FilesLock(const std::string& path, int waitMs) {
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) return;
    for (int waited = 0; waited <= waitMs; ++waited) {
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
            held_ = true;
            return;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    busy_ = true;
}

Storage::FilesLock::~FilesLock() {
    if (fd_ >= 0) ::close(fd_);  // lets the lock go
}

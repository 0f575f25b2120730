/*
 * Loads a regular file whole into a string through POSIX calls and reports failure as a phrase,
 * not an exception. The kind of file is checked by path before opening and once more on the open
 * descriptor, so a swap between the two is noticed.
 */
#include "platform/core/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace TextFile {

std::string read(const std::string& path, std::string& text) {
    text.clear();
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::string("cannot be opened: ") + std::strerror(errno);
    if (S_ISDIR(st.st_mode)) return "is a folder, not a file";
    if (!S_ISREG(st.st_mode)) return "is not a plain file";
    // O_NONBLOCK: should a pipe have taken the file's place since the look, opening it does not wait.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::string("cannot be opened: ") + std::strerror(errno);
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return "is not a plain file";
    }
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        // A signal cut the read short before it got a byte; the same read is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            std::string why = std::string("cannot be read: ") + std::strerror(errno);
            ::close(fd);
            // Drops the blocks already appended, so a failed read leaves text empty.
            text.clear();
            return why;
        }
        if (n == 0) break;
        text.append(buf, std::size_t(n));
    }
    ::close(fd);
    return "";
}

}  // namespace TextFile

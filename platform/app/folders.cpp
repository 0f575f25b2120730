#include "platform/app/folders.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/core/log.h"

namespace fs = std::filesystem;

namespace {
std::string defaultDataDir() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/plimbo";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/plimbo";
    return "plimbo-data";
}

std::string findAssets(const std::string& given, const char* argv0) {
    if (!given.empty()) return given;
    if (fs::exists("assets/scenes/build.json")) return "assets";
    std::error_code ec;
    fs::path exe = fs::canonical("/proc/self/exe", ec);
    if (ec) exe = fs::path(argv0);
    for (fs::path d = exe.parent_path(); !d.empty() && d != d.root_path(); d = d.parent_path()) {
        if (fs::exists(d / "assets/scenes/build.json")) return (d / "assets").string();
        if (fs::exists(d / "share/plimbo/assets/scenes/build.json")) return (d / "share/plimbo/assets").string();
    }
    return "assets";
}

// Why preferences, photos and the log cannot go to dir, which is made when missing ("" when
// they can).
std::string unusableFolder(const std::string& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (!fs::is_directory(dir)) {
        if (fs::exists(dir)) return "is not a folder";
        return "cannot be made" + (ec ? ": " + ec.message() : std::string());
    }
    std::string probe = dir + "/.plimbo-write-test-" + std::to_string(::getpid());
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) return std::string("cannot be written: ") + std::strerror(errno);
    ::close(fd);
    ::unlink(probe.c_str());
    return "";
}

// The log file of this copy of the game in dir. A copy holds a lock on its log while it runs
// (lockFd, kept by Folders until the end); a second copy started beside it takes the next
// free name (plimbo-2.log, ...) so that two runs never write into one file.
std::string ownLogFile(const std::string& dir, int& lockFd) {
    for (int n = 1; n <= 16; ++n) {
        std::string name = n == 1 ? "plimbo" : "plimbo-" + std::to_string(n);
        std::string lock = dir + "/" + name + ".log.lock";
        int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) break;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            lockFd = fd;
            return dir + "/" + name + ".log";
        }
        ::close(fd);
    }
    return dir + "/plimbo-" + std::to_string(::getpid()) + ".log";
}
}  // namespace

Folders::~Folders() {
    if (logLock_ >= 0) ::close(logLock_);
}

std::optional<int> Folders::open(const AppOptions& opt, const char* argv0) {
    assets_ = findAssets(opt.assetsDir, argv0);
    data_ = opt.dataDir.empty() ? defaultDataDir() : opt.dataDir;
    if (std::string why = unusableFolder(data_); !why.empty()) {
        if (!opt.dataDir.empty()) {
            tellStarter("the data folder " + data_ + " " + why);
            return 2;
        }
        // The usual folder cannot be used: the child plays on, and nothing is saved.
        Log::error("engine: the data folder " + data_ + " " + why + "; nothing is saved in this run");
        data_.clear();
    }
    if (!data_.empty()) {
        std::string logFile = ownLogFile(data_, logLock_);
        Log::setFile(logFile);
        if (fs::path(logFile).filename() != "plimbo.log")
            Log::engine("another copy of the game is running; this one logs to " + fs::path(logFile).filename().string());
    }
    return std::nullopt;
}

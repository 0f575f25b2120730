/*
 * Finds the pictures folder from the environment and the user-dirs file, writes new numbered
 * files, and clears away temporary ones whose writer is gone. In writeNew the bytes go to a hidden
 * file in the target folder, which is flushed before it gets its visible name. The hidden name
 * carries the process number, and removeLeftovers goes by that number to tell an abandoned file
 * from one in progress. writeNew logs nothing itself: the caller learns of a failed write from the
 * Written it returns.
 */
#include "platform/os/photo_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <signal.h>

#include "platform/core/log.h"

namespace fs = std::filesystem;

namespace PhotoFiles {

namespace {
std::string home() {
    const char* h = std::getenv("HOME");
    return h && *h ? h : "";
}

// One line of the user-dirs file: XDG_PICTURES_DIR="$HOME/Pictures". The value is either
// relative to $HOME or absolute; anything else is not ours to interpret.
std::string picturesFromUserDirs(const std::string& file, const std::string& homeDir) {
    // A file that cannot be opened yields no lines, so the result is empty and picturesFolder
    // falls back to its default.
    std::ifstream in(file);
    std::string line, found;
    while (std::getline(in, line)) {
        auto start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        const std::string key = "XDG_PICTURES_DIR=";
        if (line.compare(start, key.size(), key) != 0) continue;
        std::string v = line.substr(start + key.size());
        while (!v.empty() && (v.back() == ' ' || v.back() == '\t' || v.back() == '\r')) v.pop_back();
        if (v.size() < 2 || v.front() != '"' || v.back() != '"') continue;
        v = v.substr(1, v.size() - 2);
        // With the home folder /home/u, "$HOME/Pics/" loses its first five characters, becomes
        // /home/u/Pics/ and ends as /home/u/Pics once the trailing slash is cut. A later valid
        // line replaces an earlier one.
        if (v.rfind("$HOME", 0) == 0 && !homeDir.empty())
            found = homeDir + v.substr(5);
        else if (!v.empty() && v[0] == '/')
            found = v;
    }
    // A pictures folder set to the home folder itself means the user turned it off.
    if (!found.empty() && fs::path(found).lexically_normal() == fs::path(homeDir + "/").lexically_normal()) return "";
    while (found.size() > 1 && found.back() == '/') found.pop_back();
    return found;
}

std::string errnoText(int e) { return std::strerror(e); }

// One write() may take only part of the bytes, so this goes on from where the last one stopped.
// err is set only on failure; with no bytes it succeeds without writing.
bool writeAll(int fd, const std::vector<unsigned char>& bytes, int& err) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            return false;
        }
        // No progress without an error is reported as a full disk; trying again could loop
        // forever.
        if (n == 0) {
            err = ENOSPC;
            return false;
        }
        done += std::size_t(n);
    }
    return true;
}

std::mutex g_writing;
std::atomic<int> g_tempSerial{0};

// The process that writes into ".NAME.PID-SERIAL.part" (0: not such a name).
long writerOf(const std::string& file) {
    const std::string ext = ".part";
    if (file.size() < 2 + ext.size() || file[0] != '.' || file.compare(file.size() - ext.size(), ext.size(), ext) != 0) return 0;
    std::string stem = file.substr(0, file.size() - ext.size());
    auto dot = stem.rfind('.');
    auto dash = stem.rfind('-');
    // For ".cat_12.4711-3.part" the last dot of the stem is at 7 and the last dash at 12, giving
    // process 4711 and serial 3. A dot at 0 means there is no NAME; the other checks make sure
    // both numbers have at least one digit.
    if (dot == 0 || dot == std::string::npos || dash == std::string::npos || dash < dot + 2 || dash + 1 >= stem.size()) return 0;
    std::string pid = stem.substr(dot + 1, dash - dot - 1), serial = stem.substr(dash + 1);
    // At most nine digits, so that stol cannot overflow and the number fits a pid_t.
    auto digits = [](const std::string& s) { return s.size() < 10 && s.find_first_not_of("0123456789") == std::string::npos; };
    if (!digits(pid) || !digits(serial)) return 0;
    return std::stol(pid);
}
}  // namespace

std::string picturesFolder() {
    std::string h = home();
    const char* cfg = std::getenv("XDG_CONFIG_HOME");
    std::string config = cfg && *cfg ? cfg : (h.empty() ? "" : h + "/.config");
    if (!config.empty()) {
        std::string p = picturesFromUserDirs(config + "/user-dirs.dirs", h);
        if (!p.empty()) return p;
    }
    return h.empty() ? "Pictures" : h + "/Pictures";
}

void removeLeftovers(const std::string& pictures) {
    std::error_code ec;
    for (auto album = fs::directory_iterator(pictures, ec); !ec && album != fs::directory_iterator(); album.increment(ec)) {
        // Each level has its own error code: an album that cannot be read does not end the walk
        // over the others.
        std::error_code ec2;
        if (!album->is_directory(ec2) || album->is_symlink(ec2)) continue;
        for (auto f = fs::directory_iterator(album->path(), ec2); !ec2 && f != fs::directory_iterator(); f.increment(ec2)) {
            std::error_code ec3;
            long pid = writerOf(f->path().filename().string());
            if (pid <= 0 || !f->is_regular_file(ec3) || f->is_symlink(ec3)) continue;
            // Signal 0 sends nothing and only asks whether the process exists. Only ESRCH proves
            // it gone; EPERM means it lives under another user. A file with our own number counts
            // as left by an earlier process that had it, so this has to run before any writeNew of
            // this process: g_writing is not taken here.
            if (pid != ::getpid() && (::kill(pid_t(pid), 0) == 0 || errno != ESRCH)) continue;  // still writing
            if (fs::remove(f->path(), ec3))
                Log::engine("photos: removed " + f->path().string() + ", left unfinished by an earlier run");
            else if (ec3)
                Log::error("photos: could not remove the unfinished photo " + f->path().string() + ": " + ec3.message());
        }
    }
}

Written writeNew(const std::string& folder, const std::string& name, const std::string& ext,
                 const std::vector<unsigned char>& bytes) {
    std::lock_guard<std::mutex> lock(g_writing);
    Written w;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder)) {
        w.path = folder;
        w.error = "cannot make the folder: " + (ec ? ec.message() : std::string("not a folder"));
        return w;
    }
    // It lies in the target folder because neither link() nor rename() crosses file systems.
    // writerOf reads this pattern back, so the two must change together.
    std::string temp = folder + "/." + name + "." + std::to_string(::getpid()) + "-" + std::to_string(++g_tempSerial) + ".part";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    std::string intended = folder + "/" + name + "." + ext;
    if (fd < 0) {
        w.path = intended;
        w.error = errnoText(errno);
        return w;
    }
    int err = 0;
    bool ok = writeAll(fd, bytes, err);
    // Flushed before it is linked, or a power cut could leave the final name on a file without its
    // contents.
    if (ok && ::fsync(fd) != 0) {
        err = errno;
        ok = false;
    }
    // close() runs even after a failure, but its error is kept only when nothing failed before it.
    if (::close(fd) != 0 && ok) {
        err = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        w.path = intended;
        w.error = errnoText(err);
        return w;
    }
    // Link the finished file under the first free name: link() never replaces a file, so a
    // photo of the same second from another run stays as it is.
    for (int n = 1; n < 100000; ++n) {
        // With NAME_1 and NAME_2 taken, link() fails twice with EEXIST and the file becomes
        // NAME_3.
        std::string final = folder + "/" + name + "_" + std::to_string(n) + "." + ext;
        if (::link(temp.c_str(), final.c_str()) == 0) {
            ::unlink(temp.c_str());
            w.ok = true;
            w.path = final;
            break;
        }
        if (errno == EEXIST) continue;
        // Folders that cannot hold links: a rename that refuses to replace a file, so that a
        // photo written under that name meanwhile (another copy of the game) stays too.
        if (errno == EPERM || errno == EOPNOTSUPP || errno == EMLINK || errno == EXDEV) {
            if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, final.c_str(), RENAME_NOREPLACE) == 0) {
                w.ok = true;
                w.path = final;
                break;
            }
            if (errno == EEXIST) continue;
            // Nor that (a file system or kernel without it): onto a name seen free just before.
            if (errno == EINVAL || errno == ENOSYS) {
                struct stat st;
                // lstat, not stat, so that a symbolic link pointing nowhere also counts as a taken
                // name.
                if (::lstat(final.c_str(), &st) == 0) continue;
                if (::rename(temp.c_str(), final.c_str()) == 0) {
                    w.ok = true;
                    w.path = final;
                    break;
                }
            }
        }
        // Saved first, as the unlink may change errno.
        err = errno;
        ::unlink(temp.c_str());
        w.path = final;
        w.error = errnoText(err);
        return w;
    }
    if (!w.ok) {
        ::unlink(temp.c_str());
        w.path = folder + "/" + name + "_N." + ext;
        w.error = "no free file name";
        return w;
    }
    // Make the new name itself durable.
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be opened or flushed does not turn the result into a failure: the file
    // already stands under its name.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return w;
}

}  // namespace PhotoFiles

/*
 * Runs the game as a child process, with its standard error piped to a reader thread, and reports
 * how it ended. `start` forks and launches it, `waitEnd` reaps it or kills it at the deadline, and
 * only then do `exited`, `code` and `killedBy` have a status to read. The text is shared between
 * the reader and the caller, so a mutex guards it.
 */
#include "support/program.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <mutex>
#include <thread>

namespace fs = std::filesystem;

std::string Program::path(std::string& err) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) {
        err = "cannot find this test program: " + ec.message();
        return "";
    }
    fs::path game = self.parent_path() / "plimbo";
    if (!fs::exists(game, ec)) {
        err = "the game's program is not built beside the tests: " + game.string();
        return "";
    }
    return game.string();
}

// Standard error of the program, read beside as it comes (a file would be held to the
// program's own file-size limit).
struct Program::Captured {
    // The reader uses this descriptor through a raw pointer, so the destructor joins the thread
    // before closing it.
    int fd = -1;
    std::mutex m;
    std::string text;
    std::thread reader;
    ~Captured() {
        if (reader.joinable()) reader.join();
        if (fd >= 0) ::close(fd);
    }
};

std::string Program::err() const {
    if (!err_) return "";
    std::lock_guard lock(err_->m);
    return err_->text;
}

bool Program::start(const std::vector<std::string>& args, long fileLimit, const std::vector<std::pair<std::string, std::string>>& env) {
    std::string exe = path(why_);
    if (exe.empty()) return false;
    int out[2];
    // Close-on-exec drops both pipe ends in the launched program; the copy made by `dup2` as
    // descriptor 2 does not inherit the flag and stays open.
    if (::pipe2(out, O_CLOEXEC) != 0) {
        why_ = std::string("cannot make a pipe: ") + std::strerror(errno);
        return false;
    }
    std::vector<std::string> all{exe};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers refer into `all`, which must not change until `execv` has used them.
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ < 0) {
        why_ = std::string("cannot start a process: ") + std::strerror(errno);
        ::close(out[0]);
        ::close(out[1]);
        return false;
    }
    if (pid_ == 0) {
        ::dup2(out[1], 2);
        if (fileLimit > 0) {
            rlimit r{};
            ::getrlimit(RLIMIT_FSIZE, &r);
            // Only the soft limit is lowered; the hard limit stays as it was read.
            r.rlim_cur = rlim_t(fileLimit);
            ::setrlimit(RLIMIT_FSIZE, &r);
        }
        // A signal this test process ignores would stay ignored in the program.
        for (int sig : {SIGXFSZ, SIGPIPE, SIGTERM, SIGINT}) ::signal(sig, SIG_DFL);
        for (auto& [k, v] : env) ::setenv(k.c_str(), v.c_str(), 1);
        ::execv(exe.c_str(), argv.data());
        // Reached only when `execv` fails. `_exit` skips the exit handlers and buffered output
        // copied from the test process, and `code` then gives 127.
        _exit(127);
    }
    ::close(out[1]);
    // The parent's write end has to be closed by now, or the reader would never see the end of the
    // pipe and joining it would hang.
    err_ = std::make_shared<Captured>();
    err_->fd = out[0];
    err_->reader = std::thread([c = err_.get()] {
        char buf[4096];
        for (;;) {
            ssize_t n = ::read(c->fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return;
            std::lock_guard lock(c->m);
            c->text.append(buf, std::size_t(n));
        }
    });
    return true;
}

// True means the program ended by itself in time; at the deadline it is killed, reaped and
// reported as false.
bool Program::waitEnd(double seconds) {
    if (pid_ < 0 || ended_) return ended_;
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        pid_t r = ::waitpid(pid_, &status_, WNOHANG);
        if (r == pid_) {
            if (err_ && err_->reader.joinable()) err_->reader.join();  // all it wrote is read
            return ended_ = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, &status_, 0);
    if (err_ && err_->reader.joinable()) err_->reader.join();
    ended_ = true;
    return false;
}

void Program::signal(int sig) {
    // Once reaped, the process number may belong to another process, so nothing is sent after the
    // end.
    if (pid_ > 0 && !ended_) ::kill(pid_, sig);
}

bool Program::exited() const { return ended_ && WIFEXITED(status_); }
int Program::code() const { return exited() ? WEXITSTATUS(status_) : -1; }
int Program::killedBy() const { return ended_ && WIFSIGNALED(status_) ? WTERMSIG(status_) : 0; }

Program::~Program() {
    // A zero wait skips the polling loop, so a program still running is killed and reaped at once.
    if (pid_ > 0 && !ended_) waitEnd(0);
}

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

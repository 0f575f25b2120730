#include "platform/os/main_loop.h"

#include "platform/os/frame_pacer.h"

#include <SDL.h>
#include <fcntl.h>
#include <malloc.h>
#include <poll.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/core/log.h"

namespace {
std::atomic<int> g_endSignal{0};
int g_wake[2] = {-1, -1};  // the handler (and the end of the run) wake the watch through it
std::thread g_watch;
constexpr int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Only what may run inside a signal handler: an atomic, write and _exit.
extern "C" void onEndSignal(int sig) {
    int first = 0;
    if (!g_endSignal.compare_exchange_strong(first, sig)) _exit(128 + sig);  // asked twice
    char c = 's';
    int saved = errno;
    if (g_wake[1] >= 0) (void)!::write(g_wake[1], &c, 1);
    errno = saved;
}

// Waits for a signal; when the run has not ended kGraceMs after it, ends the process.
void watch() {
    char c = 0;
    while (::read(g_wake[0], &c, 1) < 0 && errno == EINTR) {
    }
    if (c != 's') return;  // the run ended without a signal
    pollfd p{g_wake[0], POLLIN, 0};
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(EndSignals::kGraceMs);
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count();
        if (left <= 0) break;
        int n = ::poll(&p, 1, int(left));
        if (n > 0) return;  // the run is ending by itself
        if (n < 0 && errno != EINTR) break;
    }
    int sig = g_endSignal.load();
    // The line is written beside: whatever holds the main thread may hold the log too (a
    // terminal that takes nothing more), and the end does not wait for it past half a second.
    static std::atomic<bool> logged{false};
    std::thread([sig] {
        Log::error(std::string("engine: the game did not come to its next step within ") + std::to_string(EndSignals::kGraceMs) +
                   " ms of " + EndSignals::name(sig) + "; it ends here");
        logged = true;
    }).detach();
    for (int i = 0; i < 500 && !logged; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    _exit(128 + sig);
}
}  // namespace

EndSignals::EndSignals() {
    // SDL turns these signals into a quit event only its event loop sees; ours reach every step.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);
    g_endSignal = 0;
    if (::pipe2(g_wake, O_CLOEXEC) != 0) {
        Log::error(std::string("engine: cannot watch for the end of the run: ") + std::strerror(errno));
        g_wake[0] = g_wake[1] = -1;
    }
    struct sigaction sa {};
    sa.sa_handler = onEndSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;  // the program's own reads and writes go on; the steps look at the mark
    for (int sig : kEndSignals) sigaction(sig, &sa, nullptr);
    if (g_wake[0] >= 0) g_watch = std::thread(watch);
}

EndSignals::~EndSignals() {
    for (int sig : kEndSignals) std::signal(sig, SIG_DFL);
    if (g_watch.joinable()) {
        char c = 'q';
        (void)!::write(g_wake[1], &c, 1);
        g_watch.join();
    }
    for (int& fd : g_wake) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
}

int EndSignals::received() { return g_endSignal.load(std::memory_order_relaxed); }

void EndSignals::heard() {
    char c = 'q';
    if (g_wake[1] >= 0) (void)!::write(g_wake[1], &c, 1);
}

const char* EndSignals::name(int sig) {
    switch (sig) {
        case SIGTERM: return "SIGTERM";
        case SIGINT: return "SIGINT";
        case SIGHUP: return "SIGHUP";
        default: return "a signal";
    }
}

void MainLoop::run(std::function<bool()> frame, bool paced) {
    FramePacer pacer;
    for (;;) {
        if (EndSignals::received()) {
            EndSignals::heard();
            return;
        }
        if (!frame()) return;
        if (!paced) pacer.frameEnds();
    }
}

void MainLoop::holdMemoryLoosely() {
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    // The threads that read and rasterise pictures would each get a heap of their own, whose
    // free pages stay with it: two heaps in all.
    mallopt(M_ARENA_MAX, 2);
}

void MainLoop::giveBackMemory() { malloc_trim(0); }

bool MainLoop::mayQuit() { return true; }

unsigned MainLoop::helperThreads() {
    // The cores this process may run on (taskset, a container's share), not all the
    // machine's: more threads than those only wait for each other.
    unsigned n = 0;
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) n = unsigned(CPU_COUNT(&set));
    if (n == 0) n = std::thread::hardware_concurrency();
    return n > 1 ? n - 1 : 0;
}

bool MainLoop::noGraphicsDevice() {
    // The kernel's drawing devices (every driver that draws on a graphics card makes one
    // of these); none of them: Mesa's OpenGL would draw on the processor.
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator("/dev/dri", ec); !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
        return false;
    for (const char* node : {"/dev/nvidia0", "/dev/nvidiactl"})
        if (std::filesystem::exists(node, ec)) return false;
    return true;
}

struct Beside::State {
    std::thread thread;
};

Beside::Beside(std::function<void()> work) : s_(std::make_unique<State>()) {
    s_->thread = std::thread([work = std::move(work)] {
        work();
        SDL_TLSCleanup();  // SDL keeps an error message per thread; this one ends here
    });
}
Beside::~Beside() { join(); }
void Beside::join() {
    if (s_->thread.joinable()) s_->thread.join();
}

#include "platform/os/main_loop.h"

#include "platform/os/frame_pacer.h"

#include <SDL.h>
#include <malloc.h>
#include <sched.h>

#include <algorithm>
#include <filesystem>
#include <thread>

void MainLoop::run(std::function<bool()> frame, bool paced) {
    FramePacer pacer;
    for (;;) {
        if (!frame()) return;
        if (!paced) pacer.frameEnds();
    }
}

void MainLoop::notShown() {}  // every frame takes its 60th of a second, shown or not (FramePacer)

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

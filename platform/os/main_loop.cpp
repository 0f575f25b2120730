#include "platform/os/main_loop.h"

#include <SDL.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

namespace {
bool g_notShown = false;
}

void MainLoop::run(std::function<bool()> frame, bool paced) {
    using clock = std::chrono::steady_clock;
    const auto period = std::chrono::microseconds(16667);
    for (;;) {
        auto start = clock::now();
        g_notShown = false;
        if (!frame()) return;
        if (paced && !g_notShown) continue;
        // No vsync to pace us (software drawing, or nothing shown): keep to 60 frames a second.
        auto spent = clock::now() - start;
        if (spent < period) SDL_Delay(Uint32(std::chrono::duration_cast<std::chrono::milliseconds>(period - spent).count()));
    }
}

void MainLoop::notShown() { g_notShown = true; }

void MainLoop::holdMemoryLoosely() {
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    // The threads that read and rasterise pictures would each get a heap of their own, whose
    // free pages stay with it: two heaps in all.
    mallopt(M_ARENA_MAX, 2);
}

void MainLoop::giveBackMemory() { malloc_trim(0); }

bool MainLoop::mayQuit() { return true; }

unsigned MainLoop::helperThreads() {
    unsigned n = std::thread::hardware_concurrency();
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

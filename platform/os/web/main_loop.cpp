// The browser form of the main loop: frames come from the browser's animation timer
// (requestAnimationFrame, paced by the display), and there are no threads.
// The page hears of the first frame (Module.onFirstFrame, where it takes the loading
// picture away) and can read how many frames ran and what the last ones cost
// (Module.plimboFrames, Module.plimboFrameMs: the latest 600 frames' times in ms).
#include "platform/os/main_loop.h"

#include <emscripten.h>

#include <utility>

namespace {
std::function<bool()> g_frame;

EM_JS(void, plimbo_frame_done, (double ms), {
    Module.plimboFrames = (Module.plimboFrames || 0) + 1;
    var times = Module.plimboFrameMs || (Module.plimboFrameMs = []);
    times.push(ms);
    if (times.length > 600) times.shift();
    if (Module.plimboFrames == 1) {
        Module.plimboFirstFrameAt = performance.now();
        if (Module.onFirstFrame) Module.onFirstFrame();
    }
});

void oneFrame() {
    double t0 = emscripten_get_now();
    bool more = g_frame && g_frame();
    plimbo_frame_done(emscripten_get_now() - t0);
    if (more) return;
    emscripten_cancel_main_loop();
    g_frame = nullptr;
}
}  // namespace

void MainLoop::run(std::function<bool()> frame, bool) {
    g_frame = std::move(frame);
    // Never returns: the caller's stack stays as it is for the frames to come.
    emscripten_set_main_loop(oneFrame, 0, 1);
}

void MainLoop::holdMemoryLoosely() {}

void MainLoop::giveBackMemory() {}

bool MainLoop::mayQuit() { return false; }

unsigned MainLoop::helperThreads() { return 0; }

bool MainLoop::noGraphicsDevice() { return false; }  // the browser draws as it sees fit

// A page has no signals; it ends with its tab.
EndSignals::EndSignals() = default;
EndSignals::~EndSignals() = default;
int EndSignals::received() { return 0; }
void EndSignals::heard() {}
const char* EndSignals::name(int) { return "a signal"; }

struct Beside::State {};

Beside::Beside(std::function<void()> work) { work(); }
Beside::~Beside() = default;
void Beside::join() {}

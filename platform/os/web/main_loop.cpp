// The browser form of the main loop: frames come from the browser's animation timer
// (requestAnimationFrame, paced by the display).
// The page hears of the first frame (Module.onFirstFrame, where it takes the loading
// picture away) and can read how many frames ran and what the last ones cost
// (Module.plimboFrames, Module.plimboFrameMs: the latest 600 frames' times in ms).
//
// Threads: each lives on a Web Worker. The page makes those of the first frame before the
// game starts and the rest once it is drawn (Module.plimboThreads, platform/os/web/main_loop.js,
// the runtime's pool), each loading the game's code: the page's thread hears that one is
// ready only when it is back in the browser, which it is not while it waits, and a thread started on a worker not yet ready
// would not run before then. So a thread is only ever started by the page's thread on a
// worker it knows is ready, and those threads never end (one that ends gives its worker back
// the same roundabout way): the work given to Beside goes to one of that fixed set, parked
// between pieces. With none free, work asked for on another of them runs there (as where
// there are no threads); work asked for on the page's thread waits in line for the first to
// come free (never on the page's thread: the scene preparer's work lasts as long as the
// renderer), and whoever joins work still in line takes it back and does it himself. A
// thread waits for no work in line, so the line moves: slower, never stuck.
#include "platform/os/main_loop.h"

#include <emscripten.h>
#include <emscripten/threading.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/core/log.h"

namespace {
std::function<bool()> g_frame;

EM_JS(void, plimbo_frame_done, (double ms), {
    Module.plimboFrames = (Module.plimboFrames || 0) + 1;
    var times = Module.plimboFrameMs || (Module.plimboFrameMs = []);
    times.push(ms);
    if (times.length > 600) times.shift();
    if (Module.plimboFrames == 1) {
        Module.plimboFirstFrameAt = performance.now();
        if (Module.plimboThreads) Module.plimboThreads.addLater();
        if (Module.onFirstFrame) Module.onFirstFrame();
    }
});

void startReadyThreads();

void oneFrame() {
    startReadyThreads();  // those made after the first frame, once they are up
    double t0 = emscripten_get_now();
    bool more = g_frame && g_frame();
    plimbo_frame_done(emscripten_get_now() - t0);
    if (more) return;
    emscripten_cancel_main_loop();
    g_frame = nullptr;
}

// What the page made room for (read on the page's own thread: a worker has a Module of its own).
struct Counts {
    unsigned cores = 1, helpers = 0, threads = 0;
};
const Counts& counts() {
    static const Counts c = [] {
        Counts k;
        k.cores = unsigned(MAIN_THREAD_EM_ASM_INT({ return Module.plimboThreads ? Module.plimboThreads.cores : 1; }));
        k.helpers = unsigned(MAIN_THREAD_EM_ASM_INT({ return Module.plimboThreads ? Module.plimboThreads.helpers : 0; }));
        k.threads = unsigned(MAIN_THREAD_EM_ASM_INT({ return Module.plimboThreads ? Module.plimboThreads.threads : 0; }));
        if (k.helpers == 0 || k.threads == 0) k.helpers = k.threads = 0;
        Log::engine("threads: " + std::to_string(k.helpers) + " to make pictures beside the page's own, " + std::to_string(k.threads) +
                    " in all (" + std::to_string(k.cores) + " cores)");
        return k;
    }();
    return c;
}

// A piece of work handed to a thread, and whether it has ended.
struct Task {
    std::function<void()> work;
    std::mutex m;
    std::condition_variable ended;
    bool done = false;
    void run() {
        work();
        work = nullptr;
        std::lock_guard<std::mutex> lock(m);
        done = true;
        ended.notify_all();
    }
};

// Makes the worker the runtime hands the next thread to one that is ready, if there is one.
EM_JS(int, plimbo_ready_worker_next, (), {
    var pool = PThread.unusedWorkers;
    for (var i = pool.length - 1; i >= 0; i--) {
        if (!pool[i].loaded) continue;
        var w = pool[i];
        pool.splice(i, 1);
        pool.push(w);  // the one taken next
        return 1;
    }
    return 0;
});

// The fixed set of threads, parked between pieces.
struct Threads {
    std::mutex m;
    std::condition_variable given;
    std::deque<std::shared_ptr<Task>> tasks;
    unsigned started = 0, busy = 0;  // started: parked or on their way to it, unless busy
    // Pieces of work run on these threads; of them, those the page's thread asked for while
    // none was free (they waited in line); those taken back out of the line by the page's
    // thread, which did them itself; and those run on another thread that asked, none free.
    std::atomic<unsigned> onThreads{0}, waited{0}, takenBack{0}, onTheAsker{0};

    void park() {
        std::unique_lock<std::mutex> lock(m);
        for (;;) {
            given.wait(lock, [&] { return !tasks.empty(); });
            auto t = std::move(tasks.front());
            tasks.pop_front();
            ++busy;
            lock.unlock();
            t->run();
            lock.lock();
            --busy;
        }
    }

    // On the page's thread: a thread for each ready worker, up to the count.
    void startReady() {
        std::lock_guard<std::mutex> lock(m);
        while (started < counts().threads && plimbo_ready_worker_next()) {
            try {
                std::thread([this] { park(); }).detach();
            } catch (const std::system_error& e) {
                Log::engine(std::string("threads: cannot start one: ") + e.what());
                return;
            }
            ++started;
        }
    }

    // False when it is to run on the thread that asks (another of these, none free).
    bool give(const std::shared_ptr<Task>& t) {
        bool page = emscripten_is_main_runtime_thread();
        if (page) startReady();
        std::lock_guard<std::mutex> lock(m);
        bool free = started - busy > tasks.size();  // one not yet parked takes it when it gets there
        if (!free && !page) return false;
        if (!free && waited++ == 0) Log::engine("threads: none free; the page's work waits in line");
        tasks.push_back(t);
        given.notify_one();
        return true;
    }

    // True when t was still in line: it is out of it now, for the caller to do.
    bool takeBack(const std::shared_ptr<Task>& t) {
        std::lock_guard<std::mutex> lock(m);
        for (auto it = tasks.begin(); it != tasks.end(); ++it)
            if (*it == t) {
                tasks.erase(it);
                ++takenBack;
                return true;
            }
        return false;
    }
};

Threads& threads() {
    static Threads* t = new Threads;  // never destroyed: its threads outlive every caller
    return *t;
}

void startReadyThreads() {
    if (counts().threads > 0) threads().startReady();
}
}  // namespace

// How the page's threads were used: "started,given to them,waited in line,taken back by the
// page's thread,run on another that asked".
extern "C" EMSCRIPTEN_KEEPALIVE const char* plimbo_threads() {
    static std::string out;
    Threads& t = threads();
    unsigned started = 0;
    {
        std::lock_guard<std::mutex> lock(t.m);
        started = t.started;
    }
    out = std::to_string(started) + "," + std::to_string(t.onThreads.load()) + "," + std::to_string(t.waited.load()) + "," +
          std::to_string(t.takenBack.load()) + "," + std::to_string(t.onTheAsker.load());
    return out.c_str();
}

void MainLoop::run(std::function<bool()> frame, bool) {
    g_frame = std::move(frame);
    // Never returns: the caller's stack stays as it is for the frames to come.
    emscripten_set_main_loop(oneFrame, 0, 1);
}

void MainLoop::holdMemoryLoosely() {}

void MainLoop::giveBackMemory() {}

bool MainLoop::mayQuit() { return false; }

unsigned MainLoop::helperThreads() { return counts().helpers; }

bool MainLoop::noGraphicsDevice() { return false; }  // the browser draws as it sees fit

// A page has no signals; it ends with its tab.
EndSignals::EndSignals() = default;
EndSignals::~EndSignals() = default;
int EndSignals::received() { return 0; }
void EndSignals::heard() {}
const char* EndSignals::name(int) { return "a signal"; }

struct Beside::State {
    std::shared_ptr<Task> task;  // null: it ran here
};

Beside::Beside(std::function<void()> work) : s_(std::make_unique<State>()) {
    auto t = std::make_shared<Task>();
    t->work = std::move(work);
    Threads& pool = threads();
    if (counts().threads > 0 && pool.give(t)) {
        ++pool.onThreads;
        s_->task = std::move(t);
        return;
    }
    if (counts().threads > 0) ++pool.onTheAsker;
    t->run();
}
Beside::~Beside() { join(); }
void Beside::join() {
    if (!s_->task) return;
    if (threads().takeBack(s_->task)) {  // no thread came for it: done here
        s_->task->run();
        s_->task.reset();
        return;
    }
    std::unique_lock<std::mutex> lock(s_->task->m);
    s_->task->ended.wait(lock, [&] { return s_->task->done; });
    lock.unlock();
    s_->task.reset();
}

// How the program runs where it runs: the frame loop, and work done beside it.
// The desktop form loops by itself and keeps to 60 frames a second by the clock (FramePacer);
// the browser form (platform/os/web/main_loop.cpp) hands every frame to the browser's
// animation timer and runs work "beside" on a fixed set of threads made at the page's start
// (at once where the page has one core).
#pragma once
#include <functional>
#include <memory>

class MainLoop {
public:
    // Calls frame() once a display frame until it returns false. On the desktop this returns
    // after the last frame. In the browser it returns at once and never runs the code after
    // it: the page keeps calling frame() (the caller's locals stay alive for it).
    // paced: the frames need no pace (a headless run's fixed steps go as fast as they can).
    static void run(std::function<bool()> frame, bool paced);
    // Large blocks (pictures) get memory of their own that goes back to the system when they
    // go, so that the heap does not stay at its largest after every change of scene.
    static void holdMemoryLoosely();
    // Hands the heap's free pages back to the system (after a change of scene).
    static void giveBackMemory();
    // False where the program cannot end by itself (a page in a browser tab).
    static bool mayQuit();
    // How many threads besides the main one may share a burst of work (0: none): one for
    // each core the process may run on, but the main thread's.
    static unsigned helperThreads();
    // True where a window could only be drawn in software (no graphics device to be seen):
    // OpenGL would then rasterise on the processor as well, after a slow start.
    static bool noGraphicsDevice();
};

// How a run is asked to end from outside: SIGTERM, SIGINT and SIGHUP. While one of these is
// alive (one a run, made first thing) such a signal only marks the run to end: the frame loop
// (MainLoop::run) and every step of the start look at received() and end the run as a window's
// close does. A start that cannot get to the next step (a file that never answers) ends
// anyway, kGraceMs after the signal, with a log line; a second signal ends it at once. Either
// way nothing is lost: preferences and photos are saved whole when they are set, and every
// log line is written out as it comes. A file-size limit (SIGXFSZ) and a closed pipe
// (SIGPIPE) never end the game: the write fails and is logged as any failed write is.
// The browser has none of these: received() stays 0.
class EndSignals {
public:
    static constexpr int kGraceMs = 2000;
    EndSignals();
    ~EndSignals();
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;
    static int received();                 // the signal that asked the run to end, 0 while none
    static void heard();                   // the run is ending as asked: no need to end it by force
    static const char* name(int signal);   // "SIGTERM"
};

// Work started beside the main thread; join() (or the destructor) waits for its end.
// The thread may use SDL: what SDL keeps for it goes when it ends.
// Where there are no threads it has already run when the constructor returns.
class Beside {
public:
    explicit Beside(std::function<void()> work);
    ~Beside();
    Beside(const Beside&) = delete;
    Beside& operator=(const Beside&) = delete;
    void join();

private:
    struct State;
    std::unique_ptr<State> s_;
};

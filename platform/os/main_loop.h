// How the program runs where it runs: the frame loop, and work done beside it.
// The desktop form loops by itself and keeps to 60 frames a second by the clock (FramePacer);
// the browser form (platform/os/web/main_loop.cpp) hands every frame to the browser's
// animation timer and has no threads, so work "beside" it runs at once.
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
    // Called by a frame that showed nothing new (a window at rest): with no present to wait
    // for, this frame still takes its share of a 60th of a second.
    static void notShown();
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

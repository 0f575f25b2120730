// The frames of a run, from the first to the last: the window's events, the replay's steps,
// the world's step, the screenshot asked for and the frame on the screen, until the options,
// the replay, the window or a failure end the run.
#pragma once
#include <chrono>

#include "platform/app/options.h"
#include "platform/os/frame_pacer.h"
#include "platform/core/math.h"

class Renderer;
class Replay;
class World;
struct SDL_Renderer;
struct SDL_Window;

class FrameLoop {
public:
    using Clock = std::chrono::steady_clock;
    // window: null when headless; replay: null without one; started: when the program
    // started, for the log line of the first frame.
    FrameLoop(const AppOptions& opt, World& world, Renderer& renderer, SDL_Renderer* drawTo, SDL_Window* window,
              Replay* replay, Clock::time_point started);
    // Runs the frames, a window's paced to the display or the clock; returns the exit code. In the
    // browser it never returns (see MainLoop::run): this loop and all it refers to must lie
    // where they stay, in runApp's own frame.
    int run();

private:
    bool frame();         // one frame; false when it was the last
    bool takeEvents();    // the window's events; false when it is to close
    Vec2 toCanvas(int x, int y);
    bool lastFrame() const;  // by the options' frames or seconds, or the replay's end
    void show();          // the frame on the screen, unless the picture held still
    void firstFrameDrawn();

    const AppOptions& opt_;
    World& world_;
    Renderer& renderer_;
    SDL_Renderer* drawTo_;
    SDL_Window* window_;
    Replay* replay_;
    Clock::time_point started_;
    FrameClock::Time last_;   // the previous frame, for a window's time step
    int winW_, winH_;         // the window's size in points, as last asked
    bool first_ = true;
    double longestMs_ = 0;  // the longest frame's work after the first (without the waits between frames)
    long long longestAt_ = 0;
    int longFrames_ = 0;  // frames over 33 ms, logged (the first 20)
    int code_ = 0;
};

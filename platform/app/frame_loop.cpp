#include "platform/app/frame_loop.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/app/replay.h"
#include "platform/app/window.h"
#include "platform/core/log.h"
#include "platform/os/frame_pacer.h"
#include "platform/os/main_loop.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"

FrameLoop::FrameLoop(const AppOptions& opt, World& world, Renderer& renderer, SDL_Renderer* drawTo, SDL_Window* window,
                     Replay* replay, Clock::time_point started)
    : opt_(opt), world_(world), renderer_(renderer), drawTo_(drawTo), window_(window), replay_(replay), started_(started),
      winW_(opt.width), winH_(opt.height) {}

int FrameLoop::run() {
    FrameClock& clock = FrameClock::current();
    last_ = clock.now();
    const auto began = last_;
    const double gameBegan = world_.clock();
    const long long framesBegan = world_.frame();
    // A headless run steps a 60th of a second a frame as fast as it can, unless it is to take
    // real time; every other run is paced (MainLoop, FramePacer).
    MainLoop::run([this] { return frame(); }, opt_.headless && !opt_.realTime);
    char buf[160];
    std::snprintf(buf, sizeof buf, "%lld frames: %.3f s of game time in %.3f s, the longest after the first %.1f ms (frame %lld)",
                  world_.frame() - framesBegan, world_.clock() - gameBegan, std::chrono::duration<double>(clock.now() - began).count(),
                  longestMs_, longestAt_);
    Log::engine(buf);
    return code_;
}

bool FrameLoop::frame() {
    struct Timed {  // the longest frame after the first, for the log line at the run's end
        FrameLoop& loop;
        bool first = loop.first_;  // the first frame's time is logged apart (firstFrameDrawn)
        Clock::time_point t0 = Clock::now();
        ~Timed() {
            if (first) return;
            double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            if (ms > loop.longestMs_) loop.longestMs_ = ms, loop.longestAt_ = loop.world_.frame();
            // A frame that a player sees stall (past two 60ths of a second).
            if (ms > 33.4 && loop.longFrames_++ < 20) {
                char buf[96];
                std::snprintf(buf, sizeof buf, "frame %lld took %.1f ms", loop.world_.frame(), ms);
                Log::engine(buf);
            }
        }
    } timed{*this};
    try {
        if (!takeEvents()) return false;
        if (replay_) replay_->beforeFrame(world_);
        double dt = 1.0 / 60.0;
        if (!opt_.headless) {
            // The time since the last frame, as the clock says, so that the game's time is
            // the player's; only a frame held up for long (the machine busy) loses time.
            auto now = FrameClock::current().now();
            dt = std::clamp(std::chrono::duration<double>(now - last_).count(), 0.0, 1.0 / 15.0);
            last_ = now;
        }
        world_.step(dt);
        auto saveShot = [&](const std::string& path) { return renderer_.savePng(path); };
        if (replay_) replay_->afterFrame(world_, saveShot);
        bool quitNow = lastFrame();
        if (quitNow && !opt_.screenshot.empty()) {
            if (!renderer_.savePng(opt_.screenshot)) {
                tellStarter("could not write " + opt_.screenshot);
                code_ = 1;
            }
        }
        show();
        if (first_) firstFrameDrawn();
        return !quitNow;
    } catch (const SceneError& e) {
        tellStarter(e.what());
        code_ = 2;
    } catch (const ReplayError& e) {
        tellStarter(e.what());
        code_ = 1;
    } catch (const std::exception& e) {
        tellStarter(std::string("unexpected error: ") + e.what());
        code_ = 1;
    }
    return false;
}

bool FrameLoop::takeEvents() {
    bool running = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: running = false; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) sizeWorldToScreen(world_, drawTo_);
                renderer_.redrawNext();  // uncovered, shown again, resized: draw it anew
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) world_.pointerDown(toCanvas(e.button.x, e.button.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT) world_.pointerUp(toCanvas(e.button.x, e.button.y));
                break;
            case SDL_MOUSEMOTION: world_.pointerMove(toCanvas(e.motion.x, e.motion.y)); break;
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_ESCAPE && !opt_.headless && MainLoop::mayQuit()) running = false;
                break;
            default: break;
        }
    }
    return running;
}

Vec2 FrameLoop::toCanvas(int x, int y) {
    if (window_) SDL_GetWindowSize(window_, &winW_, &winH_);
    return Vec2{float(x) * float(world_.screenWidth()) / float(std::max(1, winW_)),
                float(y) * float(world_.screenHeight()) / float(std::max(1, winH_))};
}

bool FrameLoop::lastFrame() const {
    return (opt_.frames > 0 && world_.frame() >= opt_.frames) || (opt_.seconds > 0 && world_.clock() + 1e-9 >= opt_.seconds) ||
           (replay_ && (replay_->quitRequested() || (opt_.headless && replay_->finished())));
}

void FrameLoop::show() {
    // A window whose picture holds still is not drawn again (nor shown again); the world
    // still steps every frame, so every timing stays as it is.
    // Either way the loop keeps the pace (FramePacer).
    if (renderer_.drewLastFrame()) SDL_RenderPresent(drawTo_);
}

void FrameLoop::firstFrameDrawn() {
    first_ = false;
    auto ms = std::chrono::duration<double, std::milli>(Clock::now() - started_).count();
    char buf[64];
    std::snprintf(buf, sizeof buf, "first frame drawn %.1f ms after start", ms);
    Log::engine(buf);
}

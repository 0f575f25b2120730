// How a frame uses what held still since the last one. One place decides, every frame, from
// where the frame is drawn:
//   - a window (restWhenStill, as the program sets it for every window, the browser's too):
//     a frame whose calls equal the last one's is not drawn at all (the window still shows
//     it); headless runs draw every frame;
//   - a screen that keeps its pixels (the software renderer's canvas: headless, or a window
//     on a machine without a graphics device): KeptScreen draws onto the screen as it is, only
//     where the frame changed or under what moves; nothing of the screen's size is held;
//   - a window drawn by a graphics device (keepFrames, as the program sets it for every
//     window: the desktop's OpenGL, the browser's WebGL): KeptFrame draws only the part that
//     changed into the frame it keeps, and through the StillLayer when much changed;
//   - a graphics device without keepFrames (tests and benchmarks): the StillLayer draws what
//     held still once into a picture of the screen and copies it while it stays;
//   - with the caches off, or where the StillLayer would be drawn while something else takes
//     its room (a photo's copy of the frame), the calls are played one by one; a screen that
//     keeps its pixels is then drawn whole too.
// Whatever is chosen, the pixels are those of playing the calls one by one.
#pragma once
#include <cstddef>
#include <memory>

#include "platform/render/draw_list.h"

struct SDL_Renderer;
class StillLayer;
class KeptFrame;
class KeptScreen;

class FrameReuse {
public:
    explicit FrameReuse(SDL_Renderer* r);
    ~FrameReuse();

    // The calls of the frame being built (cleared), and those of the frame shown last.
    DrawList& next();
    const DrawList& last() const { return *last_; }
    // Draws the frame built (unless it rests): `caches`, whether anything may be reused;
    // `room`, whether a picture of the screen's size may be held; `spare`, the bytes what is
    // kept aside under moving pictures may take. Then the frame built is the last one.
    void show(bool caches, bool room, std::size_t spare);
    // Nothing drawn before can be gone by any more (a picture it drew with went, a cut-out
    // changed a picture's pixels): the next frame is drawn whole.
    void forget();
    // A new scene: the last frame's calls are of the scene left.
    void sceneChanged();
    void clear();
    // Draws the last frame again where the window's back buffer no longer holds it (read back
    // after a frame that rested).
    void drawLastAgain() const;

    void restWhenStill(bool on) { rest_ = on; }
    void redrawNext() { force_ = true; }
    void keepFrames(bool on);
    void keepScreen(bool on) { keepScreen_ = on; }
    const KeptScreen& keptScreen() const { return *screen_; }
    bool drewLastFrame() const { return drew_; }
    long long framesDrawn() const { return framesDrawn_; }
    long long framesDrawnInPart() const;

private:
    SDL_Renderer* r_;
    std::unique_ptr<DrawList> list_, last_;  // this frame's calls, the last frame's
    std::unique_ptr<StillLayer> still_;
    std::unique_ptr<KeptFrame> kept_;
    std::unique_ptr<KeptScreen> screen_;
    bool keep_ = false, keepScreen_ = true;
    bool rest_ = false, force_ = true, drew_ = false;
    long long framesDrawn_ = 0;
};

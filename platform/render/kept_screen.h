// Drawing onto a screen that keeps its pixels from one frame to the next (the software
// renderer's canvas, headless or in a window), without a second picture of the screen's size.
//
// A frame that changes in a small part is drawn again only there, straight onto the screen.
// Otherwise what holds still since the last frame (the calls from the first on that did not
// change) stays on the screen, and only the screen under the calls after it is kept aside,
// before they are drawn: the next frame puts that part back and draws the moving calls again.
// Where the still calls change, the frame is drawn whole.
//
// What it keeps is the size of what moves, not the size of the screen: a turning flare keeps
// its square, a still scene nothing. The frames are those drawn whole, pixel for pixel.
#pragma once
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render/draw_list.h"

class KeptScreen {
public:
    explicit KeptScreen(SDL_Renderer* r) : r_(r) {}
    ~KeptScreen() { clear(); }
    KeptScreen(const KeptScreen&) = delete;
    KeptScreen& operator=(const KeptScreen&) = delete;

    // The pixels the renderer draws into, where they last from one frame to the next: an
    // offscreen canvas's, or a window's drawn by the software renderer; null elsewhere.
    static SDL_Surface* canvasOf(SDL_Renderer* r);

    // Draws the frame `now`; `last` is the frame before it (what the screen shows, unless
    // clear() was called since).
    void draw(const DrawList& now, const DrawList& last);
    // The screen shows nothing to go by (it was drawn otherwise, made anew, or the textures
    // the last frame's calls name may be gone): the next frame is drawn whole.
    void clear();

    long long inPart() const { return inPart_; }      // frames drawn only where they changed
    long long putBack() const { return putBack_; }    // frames drawn from the part kept aside
    std::size_t keptBytes() const { return under_.capacity(); }
    // At most this much is kept aside; what moves over more is drawn whole each frame.
    void setBudget(std::size_t bytes) { budget_ = bytes; }
    // A changed part larger than this share of the screen is not drawn by parts.
    static constexpr double kMost = 0.25;
    static constexpr std::size_t kLeast = 3;  // fewer still calls: the frame is drawn whole

private:
    void whole(const DrawList& now, std::size_t still, SDL_Surface* canvas);
    // The moving calls from `from` on: where they draw, kept aside, then drawn.
    void moving(const DrawList& now, std::size_t from, SDL_Surface* canvas);
    bool within(const DrawList& now, std::size_t from) const;
    // Where the calls from `from` on draw on the screen, in parts that do not touch.
    std::vector<SDL_Rect> partsOf(const DrawList& now, std::size_t from) const;
    // What is kept aside is far more than the moving calls now need.
    bool tooMuchKept(const DrawList& now) const;
    SDL_Renderer* r_;
    bool holds_ = false;  // the screen shows the last frame
    // The screen as the still calls (those before from_) leave it, in the parts at_ (one
    // after the other in under_): outside them the moving calls of the frame shown draw
    // nothing.
    std::vector<Uint8> under_;
    bool underValid_ = false;
    std::vector<SDL_Rect> at_;
    std::size_t from_ = 0;
    int w_ = 0, h_ = 0;
    long long inPart_ = 0, putBack_ = 0;
    std::size_t budget_ = SIZE_MAX;
};

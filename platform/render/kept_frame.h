// The frame last shown, kept in a picture of the screen's size, so that a frame that differs
// from it in a small part (a mascot that turns, a button that grows) is drawn again only in
// that part; the whole picture is then copied to the screen. A window's screen keeps nothing
// from one frame to the next, so the picture is what lets the rest be left as it is.
#pragma once
#include <SDL.h>

#include "platform/render/draw_list.h"

class StillLayer;

class KeptFrame {
public:
    // format: that of the screen, so that the picture blends exactly as the screen would.
    KeptFrame(SDL_Renderer* r, Uint32 format) : r_(r), format_(format) {}
    ~KeptFrame() { clear(); }
    KeptFrame(const KeptFrame&) = delete;
    KeptFrame& operator=(const KeptFrame&) = delete;

    // Draws the frame `now` (`last`: the frame before it, which the picture holds if the last
    // frame was drawn here), only where it differs when that is a small part, else all of it
    // through `still` (into the picture, or straight onto the screen when much changed).
    void draw(const DrawList& now, const DrawList& last, StillLayer& still);
    void clear();  // the picture holds nothing to go by any more
    long long inPart() const { return inPart_; }  // frames drawn only where they changed
    // A changed part larger than this share of the screen is drawn whole.
    static constexpr double kMost = 0.25;
    static constexpr int kBegin = 3;  // small changes in a row before the picture is begun

    // Where `now` differs from `last`, grown over every call that would draw otherwise if cut
    // there. False: everywhere (or not known).
    static bool changed(const DrawList& now, const DrawList& last, SDL_Rect& part);

private:
    bool ready();
    SDL_Renderer* r_;
    Uint32 format_;
    SDL_Texture* tex_ = nullptr;
    int w_ = 0, h_ = 0;
    bool holds_ = false;
    int smallRun_ = 0;
    long long inPart_ = 0;
};

// The part of a frame that holds still from one frame to the next (the backdrop and the props
// drawn before anything that moves) drawn once into a picture of the screen's size, and
// copied in one piece while it stays the same; the rest of the frame is drawn over it call
// by call. Drawn again as soon as one of its calls changes.
#pragma once
#include <SDL.h>

#include "platform/render/draw_list.h"

class StillLayer {
public:
    // format: that of the screen, so that the layer blends exactly as the screen would.
    StillLayer(SDL_Renderer* r, Uint32 format) : r_(r), format_(format) {}
    ~StillLayer() { clear(); }
    StillLayer(const StillLayer&) = delete;
    StillLayer& operator=(const StillLayer&) = delete;

    // Draws the frame `now` (`last`: the frame before it).
    void draw(const DrawList& now, const DrawList& last);
    void clear();
    std::size_t held() const { return held_; }  // calls in the layer
    long long made() const { return made_; }    // times the layer was drawn
    static constexpr std::size_t kLeast = 3;    // fewer still calls are drawn as they are

private:
    bool make(const DrawList& now, std::size_t n);
    SDL_Renderer* r_;
    Uint32 format_;
    SDL_Texture* tex_ = nullptr;
    int w_ = 0, h_ = 0;
    DrawList ops_;
    std::size_t held_ = 0;
    long long made_ = 0;
};

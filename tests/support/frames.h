// Frames read back from a renderer, and how two of them differ.
#pragma once
#include <SDL.h>

#include <vector>

class Renderer;

struct Frame {
    std::vector<unsigned char> px;  // RGBA, row by row
    int w = 0, h = 0;
    SDL_Color at(int x, int y) const {
        const unsigned char* p = &px[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

// The last frame the renderer drew (empty when it cannot be read).
Frame readFrame(const Renderer& r);
// A picture's pixels (empty for none); `weighted` multiplies each colour by its alpha, as it
// is seen once drawn over something.
Frame frameOf(const SDL_Surface* s, bool weighted = false);

struct FrameDifference {
    int pixels = 0;   // pixels that differ in any channel
    int largest = 0;  // the largest difference of one channel
};
FrameDifference compareFrames(const Frame& a, const Frame& b);

// A drawing target with no window: SDL's software renderer over a plain surface. Headless
// runs, tests and benchmarks draw into one.
#pragma once

struct SDL_Surface;
struct SDL_Renderer;

class Offscreen {
public:
    Offscreen(int width, int height);
    ~Offscreen();
    Offscreen(const Offscreen&) = delete;
    Offscreen& operator=(const Offscreen&) = delete;
    SDL_Renderer* renderer() const { return renderer_; }
    bool ok() const { return renderer_ != nullptr; }
    // The surface an offscreen canvas's renderer draws into (null for any other renderer).
    static SDL_Surface* surfaceOf(SDL_Renderer* r);

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

/*
 * Pairs a software renderer with the surface it draws into and records the pair in one shared map,
 * so code that holds only the renderer can reach its pixels. A mutex guards each access to the
 * map.
 */
#include "platform/render/offscreen.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <mutex>

namespace {
std::mutex g_lock;
std::map<SDL_Renderer*, SDL_Surface*>& canvases() {
    static std::map<SDL_Renderer*, SDL_Surface*> m;
    return m;
}
}  // namespace

SDL_Surface* Offscreen::surfaceOf(SDL_Renderer* r) {
    std::lock_guard<std::mutex> hold(g_lock);
    auto it = canvases().find(r);
    return it == canvases().end() ? nullptr : it->second;
}

Offscreen::Offscreen(int width, int height) {
    if (!TTF_WasInit()) TTF_Init();
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (renderer_) {
        std::lock_guard<std::mutex> hold(g_lock);
        canvases()[renderer_] = surface_;
    }
}

// The map entry goes first, so a lookup cannot return a freed surface; the renderer goes before
// the surface it draws into.
Offscreen::~Offscreen() {
    if (renderer_) {
        std::lock_guard<std::mutex> hold(g_lock);
        canvases().erase(renderer_);
    }
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

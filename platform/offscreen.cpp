/*
 * Sets up drawing without a window: a software renderer that paints into an RGBA surface in
 * memory.
 */
#include "offscreen.h"

#include <SDL.h>
#include <SDL_ttf.h>

Offscreen::Offscreen(int width, int height) {
    if (!TTF_WasInit()) TTF_Init();
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
}

Offscreen::~Offscreen() {
    // The renderer draws into the surface, so it goes first.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

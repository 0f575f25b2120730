// Textured triangles drawn straight into a plain surface, pixel for pixel as SDL's software
// renderer draws them (the same vertices rounded the same way, the same edge rule, texel and
// blend arithmetic), only faster: the texel position is stepped from pixel to pixel instead of
// divided out at each, and the colours are read and written for the one pixel layout at hand.
// A turned picture (a grid of triangles over much of the screen) is the frame's largest cost
// in software drawing. What it cannot draw exactly so (other layouts, blend modes, a pair of
// triangles SDL would draw as a rectangle) it leaves to SDL.
#pragma once
#include <SDL.h>

namespace soft_triangles {
// The surface a renderer draws into when it is one of our offscreen canvases drawing on the
// screen (no target texture), else null.
SDL_Surface* screenOf(SDL_Renderer* r);

// Draws the m triangles given by idx (n vertices) of `pixels` (the texture's own pixels, in its
// format; blended as `blend`, which must be SDL_BLENDMODE_BLEND) onto dst, inside clip (null: all of dst). False, having drawn
// nothing, when SDL must draw them.
bool draw(SDL_Surface* dst, const SDL_Rect* clip, const SDL_Surface* pixels, SDL_BlendMode blend, const SDL_Vertex* v, int n, const int* idx,
          int m);
}  // namespace soft_triangles

// A rectangle filled with a colour blended over a plain 32-bit surface, pixel for pixel as SDL's
// software renderer fills it (the rectangle cut to whole pixels the same way, the same blend
// arithmetic), only faster: the four bytes of a pixel are blended at once. SDL blends a fill
// over our canvases' layout one byte at a time through lookup tables, which for the dim behind
// a panel over the whole screen costs more than all the rest of the frame.
#pragma once
#include <SDL.h>

namespace soft_fill {
// Fills `at` (screen pixels, as given to SDL_RenderFillRectF) blended with `c`, inside clip
// (null: all of dst). False, having filled nothing, where dst is not a 32-bit surface.
bool blend(SDL_Surface* dst, const SDL_Rect* clip, const SDL_FRect& at, SDL_Color c);
}  // namespace soft_fill

// Plain filled shapes in screen pixels, drawn as triangles: discs, rings and arcs of rings,
// rounded rectangles and thick lines. Colours are straight RGBA from 0 to 1.
#pragma once
#include "platform/core/math.h"

struct SDL_Renderer;

namespace shapes {
// The part of the ring between radii r0 and r1 from angle a0 to a1 (turns, 0 at the top,
// clockwise); r0 = 0 fills a disc.
void arc(SDL_Renderer* r, Vec2 centre, float r0, float r1, float a0, float a1, Color c);
inline void disc(SDL_Renderer* r, Vec2 centre, float radius, Color c) { arc(r, centre, 0, radius, 0, 1, c); }
void roundRect(SDL_Renderer* r, float x, float y, float w, float h, float radius, Color c);
void line(SDL_Renderer* r, Vec2 a, Vec2 b, float width, Color c);
}  // namespace shapes

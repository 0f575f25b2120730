// A large SVG picture rasterised as upright strips side by side, so that several threads share
// one picture. Each strip is an SVG of its own: the picture's shapes moved left by the strip's
// place (through the viewBox) at the very scale the whole picture is drawn at, keeping only
// the shapes that reach into the strip. Rows stay where they are, so every edge is stepped
// down the picture as in the whole one; what differs is the rounding of a shape moved by the
// strip's place: a few levels on an anti-aliased edge pixel now and then (more along a
// slanted edge between strongly different colours). The
// filling-in of fully transparent pixels' colour from their neighbours is done again across
// the joins, as the whole picture does it.
#pragma once
#include <string>
#include <vector>

struct SDL_Surface;

class SvgStrips {
public:
    struct Strip {
        int x0 = 0, w = 0;  // its columns in the picture
        std::string svg;    // rasterised at (w, askH), it comes out w x height
    };
    struct Plan {
        // The picture as it is rasterised whole; set once the outer element is read, also
        // where plan() then says false (0 where the outer element is not one it can read).
        int width = 0, height = 0;
        int askH = 0;
        std::vector<Strip> strips;
    };
    // Pictures smaller than this (in pixels) are rasterised whole.
    static constexpr long long kLeastPixels = 400 * 400;
    static constexpr int kStripWidth = 64;
    // False where the picture is better rasterised whole: small, or a file whose outer element
    // this cannot move exactly (sizes in other units, its own viewBox, attributes it inherits).
    static bool plan(const std::string& svg, int w, int h, Plan& out);
    // One strip's pixels (null where it could not be drawn).
    static SDL_Surface* rasterise(const Plan& plan, std::size_t strip);
    // The strips side by side as the whole picture; null unless every strip came out its size.
    // The parts are not freed.
    static SDL_Surface* join(const Plan& plan, const std::vector<SDL_Surface*>& parts);
    // The same in steps, for threads that each place the strips they made as they finish:
    // a strip into the whole picture (RGBA32, the plan's size; false where the strip is not
    // its size), then, once every strip is in, the seams filled as join() fills them.
    static bool place(const Plan& plan, std::size_t strip, const SDL_Surface* part, SDL_Surface* whole);
    static void fillSeams(const Plan& plan, SDL_Surface* whole);
};

/*
 * Fills tinted, textured triangles straight into a surface's memory, using integer edge weights.
 * draw checks the layouts, blend mode, indices and rectangle pairs of the whole call before it
 * passes a single corner to triangle, so a refusal comes before any pixel is written. triangle
 * gives each pixel three weights, solves each row for the span where all three lie inside, and
 * walks that span with two Steppers that yield the texel; the same weights mix the corner colours.
 * screenOf yields a surface only where vertex positions already are its pixels.
 */
#include "platform/render/soft_triangles.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "platform/render/offscreen.h"

namespace soft_triangles {
namespace {
struct P {
    int x, y;
};

// Twice the signed area of a, b and (cx, cy): positive when they turn clockwise on the screen,
// where y grows downward, and zero when the point lies on the line through a and b.
int cross(const P& a, const P& b, int cx, int cy) { return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x); }

// Whether a to b is a top or left edge for the way the triangle turns. Clockwise, a top edge runs
// right and a left edge runs up; the other way round, both are reversed.
bool topLeft(const P& a, const P& b, bool clockwise) {
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

// Four bytes a pixel, eight bits a channel: the layouts both sides of a blit here take.
bool plain32(const SDL_PixelFormat* f) {
    return f->BytesPerPixel == 4 && f->Rloss == 0 && f->Gloss == 0 && f->Bloss == 0 && f->Rmask && f->Gmask && f->Bmask;
}

// Rounds toward minus infinity, with the remainder in [0, d).
void floorDiv(std::int64_t n, std::int64_t d, std::int64_t& q, std::int64_t& r) {
    q = n / d;
    r = n - q * d;
    if (r < 0) {
        r += d;
        --q;
    }
}

// The texel coordinate n / area rounded toward zero (as SDL divides), stepped by dn a pixel.
struct Stepper {
    std::int64_t q = 0, r = 0, dq = 0, dr = 0, area = 1;
    void start(std::int64_t n, std::int64_t dn, std::int64_t a) {
        area = a;
        floorDiv(n, a, q, r);
        floorDiv(dn, a, dq, dr);
    }
    // q is a floor, so a negative value with a remainder goes up by one to match a cut toward
    // zero: -7 / 4 is held as q = -2, r = 1 and gives -1.
    int value() const { return int(q < 0 && r != 0 ? q + 1 : q); }
    void next() {
        q += dq;
        r += dr;
        // Both remainders are below area, so their sum holds at most one whole area to carry.
        if (r >= area) {
            r -= area;
            ++q;
        }
    }
};

struct Layout {
    Uint32 rs, gs, bs, as;
    bool alpha;
    explicit Layout(const SDL_PixelFormat* f)
        : rs(f->Rshift), gs(f->Gshift), bs(f->Bshift), as(f->Ashift), alpha(f->Amask != 0 && f->Aloss == 0) {}
};

// One triangle, its corners as SDL's software renderer keeps them (fixed point with one bit
// of fraction on the screen, whole texels in the picture).
void triangle(SDL_Surface* dst, const SDL_Rect& bounds, const SDL_Surface* src, P d0, P d1, P d2, P s0, P s1, P s2,
              SDL_Color c0, SDL_Color c1, SDL_Color c2) {
    int area = cross(d0, d1, d2.x, d2.y);
    if (area == 0) return;
    bool uniform = c0.r == c1.r && c0.g == c1.g && c0.b == c1.b && c0.a == c1.a && c1.r == c2.r && c1.g == c2.g && c1.b == c2.b &&
                   c1.a == c2.a;
    int minX = std::min(d0.x, std::min(d1.x, d2.x)), maxX = std::max(d0.x, std::max(d1.x, d2.x));
    int minY = std::min(d0.y, std::min(d1.y, d2.y)), maxY = std::max(d0.y, std::max(d1.y, d2.y));
    // Halved back to pixels, with the right and bottom sides left out: corners at 10 and 30 give
    // columns 5 to 14.
    SDL_Rect box{minX >> 1, minY >> 1, (maxX - minX) >> 1, (maxY - minY) >> 1};
    {
        int sx = std::min(s0.x, std::min(s1.x, s2.x)), sw = std::max(s0.x, std::max(s1.x, s2.x)) - sx;
        int sy = std::min(s0.y, std::min(s1.y, s2.y)), sh = std::max(s0.y, std::max(s1.y, s2.y)) - sy;
        // Corners at the greatest texel coordinate move in by one, so that 0 and 64 become 0 and
        // 63 and a full-width picture is not read past its end. The maximum is taken before any
        // corner moves, so corners sharing it move alike.
        int mx = sx + sw, my = sy + sh;
        if (sw > 0) {
            if (s0.x == mx) s0.x--;
            if (s1.x == mx) s1.x--;
            if (s2.x == mx) s2.x--;
        }
        if (sh > 0) {
            if (s0.y == my) s0.y--;
            if (s1.y == my) s1.y--;
            if (s2.y == my) s2.y--;
        }
    }
    SDL_Rect r;
    if (!SDL_IntersectRect(&box, &bounds, &r)) return;
    bool clockwise = area > 0;
    area = std::abs(area);
    // How much each weight changes one pixel to the right, doubled because a pixel is two units
    // wide. The next line holds the same for one row down.
    int d2d1y = (d1.y - d2.y) * 2, d0d2y = (d2.y - d0.y) * 2, d1d0y = (d0.y - d1.y) * 2;
    int d1d2x = (d2.x - d1.x) * 2, d2d0x = (d0.x - d2.x) * 2, d0d1x = (d1.x - d0.x) * 2;
    // The weights add up to area, so a texel is s2 plus (w0 * (s0 - s2) + w1 * (s1 - s2)) / area,
    // and w2 is not needed for it.
    int s2s0x = s0.x - s2.x, s2s1x = s1.x - s2.x, s2s0y = s0.y - s2.y, s2s1y = s1.y - s2.y;
    int px = r.x * 2 + 1, py = r.y * 2 + 1;
    int w0row = cross(d1, d2, px, py), w1row = cross(d2, d0, px, py), w2row = cross(d0, d1, px, py);
    // Flipped so that inside means weights of zero or more for both turns; topLeft still needs the
    // real turn.
    if (!clockwise) {
        d2d1y = -d2d1y, d0d2y = -d0d2y, d1d0y = -d1d0y, d1d2x = -d1d2x, d2d0x = -d2d0x, d0d1x = -d0d1x;
        w0row = -w0row, w1row = -w1row, w2row = -w2row;
    }
    // A pixel centre exactly on an edge has weight 0, and a bias of -1 drops it unless the edge is
    // top or left. Triangles on either side of a shared edge thus draw such a pixel once instead
    // of blending it twice.
    int b0 = topLeft(d1, d2, clockwise) ? 0 : -1, b1 = topLeft(d2, d0, clockwise) ? 0 : -1, b2 = topLeft(d0, d1, clockwise) ? 0 : -1;
    // As SDL keeps them: in an int, wrapping as it wraps.
    int s2xArea = int(Uint32(s2.x) * Uint32(area)), s2yArea = int(Uint32(s2.y) * Uint32(area));
    bool modColour = c0.r != 255 || c1.r != 255 || c2.r != 255 || c0.g != 255 || c1.g != 255 || c2.g != 255 || c0.b != 255 ||
                     c1.b != 255 || c2.b != 255;
    bool modAlpha = c0.a != 255 || c1.a != 255 || c2.a != 255;
    Layout sl(src->format), dl(dst->format);
    const auto* sp = static_cast<const Uint8*>(src->pixels);
    auto* dp = static_cast<Uint8*>(dst->pixels) + std::ptrdiff_t(r.y) * dst->pitch + std::ptrdiff_t(r.x) * 4;
    const std::int64_t dnx = std::int64_t(d2d1y) * s2s0x + std::int64_t(d0d2y) * s2s1x;
    const std::int64_t dny = std::int64_t(d2d1y) * s2s0y + std::int64_t(d0d2y) * s2s1y;
    Stepper tx, ty;
    for (int y = 0; y < r.h; ++y, dp += dst->pitch, w0row += d1d2x, w1row += d2d0x, w2row += d0d1x) {
        // The pixels of the row inside all three edges: w + bias >= 0 for each.
        std::int64_t from = 0, to = r.w;  // [from, to)
        // Narrows [from, to) to the x where w + x * step + bias >= 0. With w = -7, step = 4 and
        // bias 0, need is 7 and from becomes 2; with w = 9, step = -4 and bias -1, the last x is 2
        // and to becomes 3. A step of 0 keeps or empties the whole row.
        auto within = [&](int w, int step, int bias) {
            std::int64_t need = -std::int64_t(bias) - w;  // x * step >= need
            if (step > 0) {
                std::int64_t q, rem;
                floorDiv(need, step, q, rem);
                from = std::max(from, rem ? q + 1 : q);
            } else if (step < 0) {
                std::int64_t q, rem;
                floorDiv(-need, -step, q, rem);  // x <= -need / -step
                to = std::min(to, q + 1);
            } else if (need > 0) {
                to = 0;
            }
        };
        within(w0row, d2d1y, b0);
        within(w1row, d0d2y, b1);
        within(w2row, d1d0y, b2);
        if (from >= to) continue;
        int x0 = int(from);
        int w0 = w0row + x0 * d2d1y, w1 = w1row + x0 * d0d2y, w2 = w2row + x0 * d1d0y;
        tx.start(std::int64_t(w0) * s2s0x + std::int64_t(w1) * s2s1x + s2xArea, dnx, area);
        ty.start(std::int64_t(w0) * s2s0y + std::int64_t(w1) * s2s1y + s2yArea, dny, area);
        auto* out = reinterpret_cast<Uint32*>(dp);
        for (int x = x0; x < int(to); ++x, w0 += d2d1y, w1 += d0d2y, w2 += d1d0y, tx.next(), ty.next()) {
            int sx = tx.value(), sy = ty.value();
            if (sx < 0 || sy < 0 || sx >= src->w || sy >= src->h) continue;  // outside the picture: nothing to read
            Uint32 s = *reinterpret_cast<const Uint32*>(sp + std::ptrdiff_t(sy) * src->pitch + std::ptrdiff_t(sx) * 4);
            Uint32 sR = (s >> sl.rs) & 255, sG = (s >> sl.gs) & 255, sB = (s >> sl.bs) & 255, sA = sl.alpha ? (s >> sl.as) & 255 : 255;
            if (!modAlpha && sA == 0) continue;  // blends to what is there
            if (!modAlpha && !modColour && sA == 255) {  // covers it
                Uint32 o = (sR << dl.rs) | (sG << dl.gs) | (sB << dl.bs);
                out[x] = dl.alpha ? o | (255u << dl.as) : o;
                continue;
            }
            Uint32 d = out[x];
            Uint32 dR = (d >> dl.rs) & 255, dG = (d >> dl.gs) & 255, dB = (d >> dl.bs) & 255, dA = dl.alpha ? (d >> dl.as) & 255 : 255;
            Uint32 mR = c0.r, mG = c0.g, mB = c0.b, mA = c0.a;
            // With one colour at all corners the mix would give that same colour, as the weights
            // add up to area, so the divisions are skipped.
            if (!uniform) {
                mR = Uint32((std::int64_t(w0) * c0.r + std::int64_t(w1) * c1.r + std::int64_t(w2) * c2.r) / area);
                mG = Uint32((std::int64_t(w0) * c0.g + std::int64_t(w1) * c1.g + std::int64_t(w2) * c2.g) / area);
                mB = Uint32((std::int64_t(w0) * c0.b + std::int64_t(w1) * c1.b + std::int64_t(w2) * c2.b) / area);
                mA = Uint32((std::int64_t(w0) * c0.a + std::int64_t(w1) * c1.a + std::int64_t(w2) * c2.a) / area);
            }
            if (modColour) sR = sR * mR / 255, sG = sG * mG / 255, sB = sB * mB / 255;
            if (modAlpha) sA = sA * mA / 255;
            // Each division cuts down, so changing the order of these steps changes pixels. A
            // channel of 200 at alpha 128 over 100 gives 100 + 49 = 149. The scaled channel is at
            // most sA and the rest at most 255 - sA, so no sum spills into the next byte.
            if (sA < 255) sR = sR * sA / 255, sG = sG * sA / 255, sB = sB * sA / 255;
            dR = sR + (255 - sA) * dR / 255;
            dG = sG + (255 - sA) * dG / 255;
            dB = sB + (255 - sA) * dB / 255;
            dA = sA + (255 - sA) * dA / 255;
            Uint32 o = (dR << dl.rs) | (dG << dl.gs) | (dB << dl.bs);
            if (dl.alpha) o |= dA << dl.as;
            out[x] = o;
        }
    }
}

// Whether SDL would take the triangle k (k0 k1 k2) with the one before it (prev) for a
// rectangle and copy it instead: two corners shared, an axis-aligned right angle at the
// third of each, one colour.
bool rectanglePair(const int prev[3], const int k[3], const SDL_Vertex* v) {
    int shared = 0;
    for (int j = 0; j < 3; ++j) shared += prev[j] == k[0] || prev[j] == k[1] || prev[j] == k[2];
    if (shared != 2) return false;
    auto x = [&](int i) { return v[i].position.x; };
    auto y = [&](int i) { return v[i].position.y; };
    int a, b;
    // a becomes the corner with the least x and y and b the one with the greatest, where there are
    // such corners; c and c2 are those left over. For (0,0), (10,0), (10,10), a is (0,0), b is
    // (10,10) and c is (10,0).
    if (x(k[0]) <= x(k[1]) && y(k[0]) <= y(k[1]))
        a = x(k[0]) <= x(k[2]) && y(k[0]) <= y(k[2]) ? k[0] : k[2];
    else
        a = x(k[1]) <= x(k[2]) && y(k[1]) <= y(k[2]) ? k[1] : k[2];
    if (x(k[0]) >= x(k[1]) && y(k[0]) >= y(k[1]))
        b = x(k[0]) >= x(k[2]) && y(k[0]) >= y(k[2]) ? k[0] : k[2];
    else
        b = x(k[1]) >= x(k[2]) && y(k[1]) >= y(k[2]) ? k[1] : k[2];
    int c = k[0] != a && k[0] != b ? k[0] : (k[1] != a && k[1] != b ? k[1] : k[2]);
    int c2 = prev[0] != a && prev[0] != b ? prev[0] : (prev[1] != a && prev[1] != b ? prev[1] : prev[2]);
    auto right = [&](int t) { return (x(a) == x(t) && y(b) == y(t)) || (y(a) == y(t) && x(b) == x(t)); };
    if (!right(c) || !right(c2)) return false;
    auto col = [&](int i) {
        const SDL_Color& q = v[i].color;
        return Uint32(q.r) | Uint32(q.g) << 8 | Uint32(q.b) << 16 | Uint32(q.a) << 24;
    };
    return col(a) == col(b) && col(a) == col(c) && col(a) == col(c2);
}
}  // namespace

SDL_Surface* screenOf(SDL_Renderer* r) {
    if (!r || SDL_GetRenderTarget(r)) return nullptr;
    float sx = 0, sy = 0;
    SDL_Rect view{};
    SDL_RenderGetScale(r, &sx, &sy);
    SDL_RenderGetViewport(r, &view);
    if (sx != 1.0f || sy != 1.0f || view.x != 0 || view.y != 0) return nullptr;  // SDL moves the corners first
    return Offscreen::surfaceOf(r);
}

bool draw(SDL_Surface* dst, const SDL_Rect* clip, const SDL_Surface* pixels, SDL_BlendMode blend, const SDL_Vertex* v, int n, const int* idx,
          int m) {
    if (!dst || !pixels || !idx || m % 3 || !plain32(dst->format) || !plain32(pixels->format)) return false;
    if (blend != SDL_BLENDMODE_BLEND) return false;
    // triangle reads and writes the pixels without locking, so surfaces that need a lock are left
    // to SDL.
    if (SDL_MUSTLOCK(dst) || SDL_MUSTLOCK(pixels)) return false;
    // Must come before rectanglePair and triangle look up vertices through idx; it also keeps -1
    // free to mark that there is no previous triangle.
    for (int i = 0; i < m; ++i)
        if (idx[i] < 0 || idx[i] >= n) return false;
    // SDL pairs each triangle with the one before it that it did not draw yet.
    int prev[3] = {-1, -1, -1};
    for (int i = 0; i < m; i += 3) {
        const int k[3] = {idx[i], idx[i + 1], idx[i + 2]};
        if (prev[0] != -1 && rectanglePair(prev, k, v)) return false;
        prev[0] = k[0], prev[1] = k[1], prev[2] = k[2];
    }
    SDL_Rect bounds{0, 0, dst->w, dst->h};
    if (clip && !SDL_IntersectRect(clip, &bounds, &bounds)) return true;  // all clipped away
    // Cut to a whole pixel before doubling: 10.7 becomes 10, then 20.
    auto screen = [](const SDL_Vertex& q) { return P{int(q.position.x) * 2, int(q.position.y) * 2}; };
    auto texel = [&](const SDL_Vertex& q) { return P{int(q.tex_coord.x * float(pixels->w)), int(q.tex_coord.y * float(pixels->h))}; };
    for (int i = 0; i < m; i += 3) {
        const SDL_Vertex &a = v[idx[i]], &b = v[idx[i + 1]], &c = v[idx[i + 2]];
        triangle(dst, bounds, pixels, screen(a), screen(b), screen(c), texel(a), texel(b), texel(c), a.color, b.color, c.color);
    }
    return true;
}
}  // namespace soft_triangles

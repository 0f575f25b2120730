#include "platform/render/soft_fill.h"

#include <algorithm>
#include <cstdint>

namespace soft_fill {
namespace {
// x / 255 for x up to 255 * 255 + 255, in each 16-bit half of a word at once.
inline std::uint32_t by255(std::uint32_t x) { return ((x + 0x00010001u + ((x >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu; }
}  // namespace

bool blend(SDL_Surface* dst, const SDL_Rect* clip, const SDL_FRect& at, SDL_Color c) {
    if (!dst || !dst->pixels) return false;
    const SDL_PixelFormat* f = dst->format;
    // Four whole bytes (red, green, blue and alpha or nothing, in any order).
    if (f->BytesPerPixel != 4 || f->Rloss || f->Gloss || f->Bloss || (f->Amask && f->Aloss)) return false;
    // As the software renderer queues it: cut towards zero, at least a pixel wide and high;
    // then cut to the clip and to the surface.
    SDL_Rect r{int(at.x), int(at.y), std::max(int(at.w), 1), std::max(int(at.h), 1)};
    SDL_Rect area{0, 0, dst->w, dst->h};
    if (clip && !SDL_IntersectRect(&area, clip, &area)) return true;
    if (!SDL_IntersectRect(&r, &area, &r)) return true;
    // Every byte of the pixel goes to inva * byte / 255 + the colour's byte (premultiplied by
    // its alpha; the alpha byte takes the alpha). A layout without alpha keeps its fourth byte 0.
    const unsigned inva = 255u - c.a;
    auto mul = [](unsigned v, unsigned a) { return v * a / 255u; };
    const std::uint32_t keep = f->Amask ? 0xffffffffu : (f->Rmask | f->Gmask | f->Bmask);
    const std::uint32_t add = SDL_MapRGBA(f, Uint8(mul(c.r, c.a)), Uint8(mul(c.g, c.a)), Uint8(mul(c.b, c.a)), c.a) & keep;
    if (SDL_MUSTLOCK(dst)) SDL_LockSurface(dst);
    for (int y = r.y; y < r.y + r.h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(dst->pixels) + std::size_t(y) * std::size_t(dst->pitch)) + r.x;
        for (int x = 0; x < r.w; ++x) {
            std::uint32_t p = row[x] & keep;
            std::uint32_t lo = by255((p & 0x00ff00ffu) * inva), hi = by255(((p >> 8) & 0x00ff00ffu) * inva);
            row[x] = ((lo | (hi << 8)) & keep) + add;
        }
    }
    if (SDL_MUSTLOCK(dst)) SDL_UnlockSurface(dst);
    return true;
}
}  // namespace soft_fill

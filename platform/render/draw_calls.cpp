#include "platform/render/draw_calls.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "platform/render/cut_surfaces.h"
#include "platform/render/draw_list.h"
#include "platform/render/picture_store.h"

void DrawCalls::clearScreen() {
    if (!mode_.finding) list_->clearScreen(r_);
}

namespace {
// A picture drawn far larger than the output is cut to the part on the output before it is
// drawn: the software renderer makes a scaled copy of all that it is given, which for a
// picture scaled out of all proportion would be gigabytes. Pictures of ordinary sizes are
// drawn as they are (`from` and `dst` untouched). False when nothing is to be drawn.
bool fitToOutput(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect*& from, SDL_Rect& cut, SDL_FRect& dst, int flip, double angle) {
    int ow = 0, oh = 0, tw = 0, th = 0;
    SDL_GetRendererOutputSize(r, &ow, &oh);
    if (std::abs(dst.w) <= 2.0f * float(ow) && std::abs(dst.h) <= 2.0f * float(oh)) return true;
    if (angle != 0 || !(dst.w > 0 && dst.h > 0)) return false;  // turned, or not a size at all
    SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
    SDL_Rect s = from ? *from : SDL_Rect{0, 0, tw, th};
    float x0 = std::max(dst.x, 0.0f), y0 = std::max(dst.y, 0.0f);
    float x1 = std::min(dst.x + dst.w, float(ow)), y1 = std::min(dst.y + dst.h, float(oh));
    if (!(x1 > x0 && y1 > y0)) return false;
    float kx = float(s.w) / dst.w, ky = float(s.h) / dst.h;  // texture pixels per drawn pixel
    // The texture part in whole pixels (mirrored where the picture is), and where it lands.
    int u0 = int(std::floor((x0 - dst.x) * kx)), u1 = int(std::ceil((x1 - dst.x) * kx));
    int v0 = int(std::floor((y0 - dst.y) * ky)), v1 = int(std::ceil((y1 - dst.y) * ky));
    dst = {dst.x + float(u0) / kx, dst.y + float(v0) / ky, float(u1 - u0) / kx, float(v1 - v0) / ky};
    if (flip & SDL_FLIP_HORIZONTAL) std::tie(u0, u1) = std::pair{s.w - u1, s.w - u0};
    if (flip & SDL_FLIP_VERTICAL) std::tie(v0, v1) = std::pair{s.h - v1, s.h - v0};
    cut = {s.x + u0, s.y + v0, u1 - u0, v1 - v0};
    from = &cut;
    return true;
}
}  // namespace

void DrawCalls::copy(SDL_Texture* t, const SDL_Rect* src, const SDL_FRect* dst) {
    if (mode_.finding) return;
    SDL_FRect d = *dst;
    SDL_Rect cut;
    if (!fitToOutput(r_, t, src, cut, d, SDL_FLIP_NONE, 0)) return;
    // An opaque picture drawn pixel for pixel, untinted, covers what is below it: copied, not
    // blended (the same pixels, a plain copy of rows in the software renderer).
    bool plain = false;
    if (mode_.caches && !src && store_.opaque(t)) {
        int tw = 0, th = 0;
        Uint8 cr = 0, cg = 0, cb = 0, ca = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
        SDL_GetTextureColorMod(t, &cr, &cg, &cb);
        SDL_GetTextureAlphaMod(t, &ca);
        plain = DrawList::pixelForPixel(d, tw, th) && (cr & cg & cb & ca) == 255;
    }
    if (plain) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    list_->copy(r_, t, src, d);
    if (plain) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
}
namespace {
// A picture turned upside down and drawn pixel for pixel (a backdrop mirrored into the band
// above or below the picture) is cut to the rows that land inside the clip before it is
// drawn: the software renderer makes a turned copy of all that it is given, every time, which
// for a full-screen backdrop is megabytes a frame. The pixels drawn are the same. False when
// none of it lands.
bool cutToClip(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect*& from, SDL_Rect& cut, SDL_FRect& dst, int flip) {
    int tw = 0, th = 0, ow = 0, oh = 0;
    if (flip != SDL_FLIP_VERTICAL || from) return true;
    SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
    SDL_GetRendererOutputSize(r, &ow, &oh);
    if (!DrawList::pixelForPixel(dst, tw, th)) return true;
    SDL_Rect area{0, 0, ow, oh}, at{int(dst.x), int(dst.y), tw, th}, seen;
    if (SDL_RenderIsClipEnabled(r)) {
        SDL_Rect clip;
        SDL_RenderGetClipRect(r, &clip);
        if (!SDL_IntersectRect(&area, &clip, &area)) return false;
    }
    if (!SDL_IntersectRect(&at, &area, &seen)) return false;
    if (seen.h == th) return true;  // every row shows
    // Whole rows: the columns stay as they are.
    int v = th - (seen.y - at.y) - seen.h;
    cut = {0, v, tw, seen.h};
    from = &cut;
    dst = {dst.x, float(seen.y), dst.w, float(seen.h)};
    return true;
}
}  // namespace

void DrawCalls::copyEx(SDL_Texture* t, const SDL_Rect* src, const SDL_FRect* dst, double angle, const SDL_FPoint* c, int f) {
    if (mode_.finding) return;
    SDL_FRect d = *dst;
    SDL_Rect cut;
    if (!fitToOutput(r_, t, src, cut, d, f, angle)) return;
    if (mode_.caches && angle == 0 && !c && !cutToClip(r_, t, src, cut, d, f)) return;
    // Upside down and pixel for pixel (a band's backdrop, cut to its rows), it goes row by row:
    // the software renderer would first copy the part out, turn that, and then draw it, three
    // passes over every pixel. The same pixels land.
    if (mode_.caches && mode_.soft && angle == 0 && !c && f == SDL_FLIP_VERTICAL) {
        int tw = 0, th = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
        SDL_Rect part = src ? *src : SDL_Rect{0, 0, tw, th};
        constexpr int kRowByRow = 512;  // a full-screen picture upside down stays one call
        if (part.h <= kRowByRow && DrawList::pixelForPixel(d, part.w, part.h)) {
            for (int k = 0; k < part.h; ++k) {
                SDL_Rect row{part.x, part.y + part.h - 1 - k, part.w, 1};
                list_->copy(r_, t, &row, SDL_FRect{d.x, d.y + float(k), d.w, 1});
            }
            return;
        }
    }
    list_->copyEx(r_, t, src, d, angle, c, f);
}
void DrawCalls::fill(const SDL_FRect* r) {
    if (!mode_.finding) list_->fill(r_, *r);
}
void DrawCalls::clipTo(const SDL_Rect* r) {
    if (!mode_.finding) SDL_RenderSetClipRect(r_, r);
}
void DrawCalls::drawColor(Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    if (!mode_.finding) SDL_SetRenderDrawColor(r_, r, g, b, a);
}

void DrawCalls::call(std::function<void()> draw) {
    if (!mode_.finding) list_->call(std::move(draw));
}

void DrawCalls::call(std::function<void()> draw, const SDL_FRect& bounds, std::vector<float> key) {
    if (!mode_.finding) list_->call(std::move(draw), bounds, std::move(key));
}

void DrawCalls::geometry(SDL_Texture* t, const ScreenQuad& q, unsigned rgba, const SDL_Surface* pixels) {
    if (mode_.finding) return;
    SDL_Color c{Uint8(rgba >> 24), Uint8(rgba >> 16), Uint8(rgba >> 8), Uint8(rgba)};
    // A grid of small cells rather than two big triangles: the software renderer's triangle
    // filler misbehaves on triangles a few hundred pixels across.
    float span = std::max(std::hypot(q.u.x, q.u.y), std::hypot(q.v.x, q.v.y));
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(r_, &ow, &oh);
    if (!(span <= 2.0f * float(std::max(ow, oh)))) return;  // turned and out of all proportion, as copyEx
    int n = std::clamp(int(std::ceil(span / 96.0f)), 1, 96);
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    v.reserve(std::size_t((n + 1) * (n + 1)));
    idx.reserve(std::size_t(6 * n * n));
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            float s = float(i) / float(n), tt = float(j) / float(n);
            Vec2 p = q.at(s, tt);
            v.push_back(SDL_Vertex{{p.x, p.y}, c, {s, tt}});
        }
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            int a = j * (n + 1) + i, b = a + 1, d = a + (n + 1), e = d + 1;
            idx.insert(idx.end(), {a, b, e, a, e, d});
        }
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    list_->geometry(r_, t, v.data(), int(v.size()), idx.data(), int(idx.size()), mode_.caches ? pixels : nullptr);
}

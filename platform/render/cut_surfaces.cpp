#include "platform/render/cut_surfaces.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/assets.h"
#include "platform/core/log.h"
#include "platform/render/picture_store.h"
#include "platform/scene/camera.h"
#include "platform/scene/cut_out.h"
#include "platform/scene/object.h"
#include "platform/scene/sprite_renderer.h"

ScreenQuad spriteQuad(const GameObject& o, const SpriteAsset& s, bool flipX, const Camera& cam, float& w, float& h) {
    float ppu = cam.pixelsPerUnit();
    Vec3 sc = o.lossyScale();
    float sw = s.width / 100.0f * sc.x * ppu * (flipX ? -1.0f : 1.0f), sh = s.height / 100.0f * sc.y * ppu;
    w = std::abs(sw);
    h = std::abs(sh);
    Quat r = o.rotation();
    Vec3 ax = r.rotate({1, 0, 0}) * sw, ay = r.rotate({0, 1, 0}) * sh;
    // Screen y grows downwards; the picture's t runs down, against the object's y.
    return {cam.worldToScreen(o.position()), {ax.x, -ax.y}, {-ay.x, ay.y}};
}

namespace {
float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Whether the screen rectangles around two quads meet.
bool overlaps(const ScreenQuad& a, const ScreenQuad& b) {
    auto box = [](const ScreenQuad& q, float& x0, float& y0, float& x1, float& y1) {
        float ex = std::abs(q.u.x) / 2 + std::abs(q.v.x) / 2, ey = std::abs(q.u.y) / 2 + std::abs(q.v.y) / 2;
        x0 = q.c.x - ex, x1 = q.c.x + ex, y0 = q.c.y - ey, y1 = q.c.y + ey;
    };
    float ax0, ay0, ax1, ay1, bx0, by0, bx1, by1;
    box(a, ax0, ay0, ax1, ay1);
    box(b, bx0, by0, bx1, by1);
    return ax0 <= bx1 && bx0 <= ax1 && ay0 <= by1 && by0 <= ay1;
}

SDL_Surface* asRgba(SDL_Surface* s) {
    if (!s) return nullptr;
    if (s->format->format == SDL_PIXELFORMAT_RGBA32) return s;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    return c;
}

// A picture of exactly w x h, RGBA32. A sprite scaled unevenly (a sauce stretched down a tall
// swirl) comes out of the rasteriser at its own shape, which fits inside w x h; the cut
// pictures are read row by row at w x h, so it is stretched to that.
SDL_Surface* exactly(SDL_Surface* s, int w, int h) {
    s = asRgba(s);
    if (!s || (s->w == w && s->h == h)) return s;
    SDL_Surface* fit = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (fit) {
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
        if (SDL_BlitScaled(s, nullptr, fit, nullptr) != 0) {
            SDL_FreeSurface(fit);
            fit = nullptr;
        }
    }
    SDL_FreeSurface(s);
    return fit;
}

// Clears the target picture's alpha where the mask picture lies. Both are RGBA32; tq and mq
// say where each lands on the screen. Returns the pixels touched (empty when none).
SDL_Rect stamp(SDL_Surface* dst, const ScreenQuad& tq, SDL_Surface* mask, const ScreenQuad& mq) {
    SDL_Rect none{0, 0, 0, 0};
    float dt = cross(tq.u, tq.v), dm = cross(mq.u, mq.v);
    if (std::abs(dt) < 1e-6f || std::abs(dm) < 1e-6f) return none;
    const int W = dst->w, H = dst->h, MW = mask->w, MH = mask->h;
    // Screen point to the target's pixel coordinates, and to the mask's.
    auto toTarget = [&](Vec2 p) {
        Vec2 d = p - tq.c;
        return Vec2{(cross(d, tq.v) / dt + 0.5f) * float(W), (cross(tq.u, d) / dt + 0.5f) * float(H)};
    };
    auto toMask = [&](Vec2 p) {
        Vec2 d = p - mq.c;
        return Vec2{(cross(d, mq.v) / dm + 0.5f) * float(MW), (cross(mq.u, d) / dm + 0.5f) * float(MH)};
    };
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (auto [s, t] : {std::pair{0.f, 0.f}, {1.f, 0.f}, {0.f, 1.f}, {1.f, 1.f}}) {
        Vec2 p = toTarget(mq.at(s, t));
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    int i0 = std::max(0, int(std::floor(x0))), j0 = std::max(0, int(std::floor(y0)));
    int i1 = std::min(W, int(std::ceil(x1)) + 1), j1 = std::min(H, int(std::ceil(y1)) + 1);
    if (i0 >= i1 || j0 >= j1) return none;
    // The centre of target pixel (i, j) on the screen is linear in i and j, so is its place
    // in the mask.
    auto screenOf = [&](float i, float j) { return tq.at((i + 0.5f) / float(W), (j + 0.5f) / float(H)); };
    Vec2 m0 = toMask(screenOf(float(i0), float(j0)));
    Vec2 mi = toMask(screenOf(float(i0 + 1), float(j0))) - m0, mj = toMask(screenOf(float(i0), float(j0 + 1))) - m0;
    auto* dp = static_cast<Uint8*>(dst->pixels);
    const auto* mp = static_cast<const Uint8*>(mask->pixels);
    bool touched = false;
    int tx0 = i1, ty0 = j1, tx1 = i0, ty1 = j0;
    for (int j = j0; j < j1; ++j) {
        Vec2 m = m0 + mj * float(j - j0);
        Uint8* row = dp + std::size_t(j) * std::size_t(dst->pitch);
        for (int i = i0; i < i1; ++i, m = m + mi) {
            int mx = int(std::floor(m.x)), my = int(std::floor(m.y));
            if (mx < 0 || my < 0 || mx >= MW || my >= MH) continue;
            unsigned a = mp[std::size_t(my) * std::size_t(mask->pitch) + std::size_t(mx) * 4 + 3];
            if (!a) continue;
            Uint8& da = row[std::size_t(i) * 4 + 3];
            da = Uint8((unsigned(da) * (255u - a) + 127u) / 255u);
            touched = true;
            tx0 = std::min(tx0, i), ty0 = std::min(ty0, j), tx1 = std::max(tx1, i), ty1 = std::max(ty1, j);
        }
    }
    if (!touched) return none;
    return {tx0, ty0, tx1 - tx0 + 1, ty1 - ty0 + 1};
}
}  // namespace

void CutSurfaces::begin(const std::vector<CutOut*>& masks, const Camera& cam) {
    cam_ = &cam;
    // Targets whose sprite went.
    for (auto it = targets_.begin(); it != targets_.end();) {
        if (!it->second.who) {
            free(it->second);
            it = targets_.erase(it);
        } else {
            ++it;
        }
    }
    bool same = masks.size() >= masks_.size();
    for (std::size_t i = 0; same && i < serials_.size(); ++i) same = masks[i]->serial() == serials_[i];
    if (same && masks.size() == masks_.size()) {
        masks_ = masks;
        return;
    }
    // New cut-outs came after the known ones: each target stamps them when it is drawn next.
    // Anything else (one hidden, destroyed or moved in the order) means stamping afresh.
    if (!same)
        for (auto& [k, t] : targets_) reset(t);
    masks_ = masks;
    serials_.resize(masks.size());
    ranges_.clear();
    for (std::size_t i = 0; i < masks.size(); ++i) {
        serials_[i] = masks[i]->serial();
        std::pair<int, int> r{masks[i]->backSortingOrder, masks[i]->frontSortingOrder};
        if (std::find(ranges_.begin(), ranges_.end(), r) == ranges_.end()) ranges_.push_back(r);
    }
}

void CutSurfaces::reset(Target& t) {
    if (t.applied > 0 && t.cut && t.pristine) {
        SDL_BlitSurface(t.pristine, nullptr, t.cut, nullptr);
        if (t.texture) SDL_UpdateTexture(t.texture, nullptr, t.cut->pixels, t.cut->pitch);
        ++changes_;
    }
    t.applied = 0;
}

void CutSurfaces::free(Target& t) {
    if (t.texture) SDL_DestroyTexture(t.texture);
    if (t.cut) SDL_FreeSurface(t.cut);
    if (t.pristine) SDL_FreeSurface(t.pristine);
    t.texture = nullptr;
    t.cut = t.pristine = nullptr;
}

void CutSurfaces::clear() {
    for (auto& [k, t] : targets_) free(t);
    targets_.clear();
    for (auto& [k, s] : maskPictures_) SDL_FreeSurface(s);
    maskPictures_.clear();
    masks_.clear();
    serials_.clear();
    ranges_.clear();
}

SDL_Surface* CutSurfaces::maskPicture(const SpriteAsset& s, int w, int h) {
    PictureKey key{s.name, w, h};
    auto it = maskPictures_.find(key);
    if (it != maskPictures_.end()) return it->second;
    SDL_Surface* m = exactly(store_.copyOf(s, w, h), w, h);
    if (!m) Log::error("engine: cannot draw the cut-out " + s.path);
    maskPictures_[key] = m;
    return m;
}

SDL_Texture* CutSurfaces::picture(SpriteRenderer* sr, const SpriteAsset& s, int pw, int ph, const ScreenQuad& q) {
    bool taken = false;
    for (auto& r : ranges_) taken = taken || (r.first <= sr->sortingOrder && sr->sortingOrder <= r.second);
    if (!taken || pw < 1 || ph < 1 || !r_) return nullptr;
    Target& t = targets_[sr];
    if (!t.who || t.sprite != s.name || t.pw != pw || t.ph != ph) {
        free(t);
        t.who = sr;
        t.sprite = s.name;
        t.pw = pw;
        t.ph = ph;
        t.applied = 0;
    }
    if (t.applied >= masks_.size()) return t.texture;
    auto applies = [&](CutOut* m) { return m->sprite && m->cuts(sr->sortingOrder) && m->owner() != sr->owner(); };
    auto quadOf = [&](CutOut* m, float& mw, float& mh) { return spriteQuad(*m->owner(), *m->sprite, false, *cam_, mw, mh); };
    std::size_t from = t.applied;
    if (!t.texture) {
        // A sprite gets a picture of its own only once a cut-out lies on it.
        bool hit = false;
        for (std::size_t i = from; i < masks_.size() && !hit; ++i) {
            float mw = 0, mh = 0;
            hit = applies(masks_[i]) && overlaps(quadOf(masks_[i], mw, mh), q);
        }
        t.applied = masks_.size();
        if (!hit) return nullptr;
        t.pristine = exactly(store_.copyOf(s, pw, ph), pw, ph);
        if (!t.pristine) return nullptr;
        SDL_SetSurfaceBlendMode(t.pristine, SDL_BLENDMODE_NONE);
        t.cut = SDL_ConvertSurfaceFormat(t.pristine, SDL_PIXELFORMAT_RGBA32, 0);
        t.texture = t.cut ? SDL_CreateTexture(r_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, pw, ph) : nullptr;
        if (!t.texture) {
            free(t);
            return nullptr;
        }
        SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
        SDL_UpdateTexture(t.texture, nullptr, t.cut->pixels, t.cut->pitch);
        from = 0;
    }
    SDL_Rect dirty{0, 0, 0, 0};
    for (std::size_t i = from; i < masks_.size(); ++i) {
        CutOut* m = masks_[i];
        if (!applies(m)) continue;
        float mw = 0, mh = 0;
        ScreenQuad mq = quadOf(m, mw, mh);
        if (!overlaps(mq, q)) continue;
        SDL_Surface* mp = maskPicture(*m->sprite, std::max(1, int(std::lround(mw))), std::max(1, int(std::lround(mh))));
        if (!mp) continue;
        SDL_Rect r = stamp(t.cut, q, mp, mq);
        ++stamps_;
        ++changes_;
        if (r.w > 0) {
            if (dirty.w == 0) dirty = r;
            else SDL_UnionRect(&dirty, &r, &dirty);
        }
    }
    t.applied = masks_.size();
    if (dirty.w > 0) {
        const auto* px = static_cast<const Uint8*>(t.cut->pixels) + std::size_t(dirty.y) * std::size_t(t.cut->pitch) + std::size_t(dirty.x) * 4;
        SDL_UpdateTexture(t.texture, &dirty, px, t.cut->pitch);
    }
    return t.texture;
}

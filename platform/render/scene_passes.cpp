/*
 * Turns the world's current state into one frame's draw calls, back to front: background, mirrored
 * side bands, sprites and particles, canvases, sprites and particles above the interface, the
 * overlay, then the canvases above it. A finding pass walks the same route with the overlay left
 * out, so that the store learns which pictures the frame needs and at what sizes. Each pass
 * collects its components afresh from the world, sorts them stably where order matters, asks the
 * store or text cache for a texture and hands the copy to the call list. The passes share the
 * picture's clip rectangle, which has to be set before the first sprite pass, and the cut-outs,
 * which that first pass prepares for both.
 */
#include "platform/render/scene_passes.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/gui/button.h"
#include "platform/gui/image.h"
#include "platform/gui/scroll_view.h"
#include "platform/gui/text.h"
#include "platform/render/cut_surfaces.h"
#include "platform/render/draw_calls.h"
#include "platform/render/particle_effect.h"
#include "platform/render/picture_store.h"
#include "platform/render/shapes.h"
#include "platform/render/text_cache.h"
#include "platform/scene/camera.h"
#include "platform/scene/canvas.h"
#include "platform/scene/cut_out.h"
#include "platform/scene/rect_transform.h"
#include "platform/scene/sprite_renderer.h"
#include "platform/scene/world.h"

namespace {
// Turns a colour part from 0..1 into a byte, rounded to nearest: 0.5 gives 127.5 + 0.5 = 128.
// Values outside the range are clamped first, so the cast cannot wrap around.
Uint8 u8(float v) { return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

void ScenePasses::draw() {
    spritesDrawn_ = 0;
    Camera* cam = Camera::mainCamera();
    Color bg = cam ? cam->background : Color{1, 0.94f, 0.96f, 1};
    ScreenRect v = world_.view();
    // Kept as a member because sprites() tests backdrop art against it; it must hold this frame's
    // picture before any sprite pass runs.
    SDL_Rect* clip = &viewClip_;
    *clip = {int(std::lround(v.x)), int(std::lround(v.y)), int(std::lround(v.w)), int(std::lround(v.h))};
    calls_.clipTo(nullptr);
    calls_.drawColor(u8(bg.r), u8(bg.g), u8(bg.b), 255);
    calls_.clearScreen();
    // A finding pass acts as if there were no overlay, so a full-screen one does not hide the
    // scene's art from the search.
    Overlay* over = mode_.finding ? nullptr : world_.overlay();
    if (over && over->coversScreen()) cam = nullptr;  // a full-screen advert: the game is not seen
    // Compared after rounding to pixels, so a view short of the screen by a fraction of a pixel
    // counts as filling it and gets no bands.
    bool whole = clip->x == 0 && clip->y == 0 && clip->w == world_.screenWidth() && clip->h == world_.screenHeight();
    if (cam && (!whole || (mode_.finding && mode_.everyBand))) bands();
    // Everything else stays inside the picture.
    calls_.clipTo(clip);
    if (cam) {
        // This pass has to come before sprites(true): only it sets up the cut-outs, which both
        // then draw with.
        sprites(false);
        bursts(false);
    }
    if (!over || !over->coversScreen()) canvases();
    calls_.clipTo(clip);
    if (cam) {
        sprites(true);
        bursts(true);
    }
    calls_.clipTo(nullptr);
    // r_ is null in a renderer that only prepares pictures, and the overlay has nothing to draw on
    // there.
    if (!mode_.finding && r_) {
        Overlay* ov = world_.overlay();
        if (!ov || !ov->onScreen()) store_.overlayGone();
        if (ov && ov->onScreen()) {  // in its place
            // Takes the two pointers by value, so the call holds no reference to this block's
            // locals. The store is told when the overlay's own drawing begins and ends.
            auto draw = [this, ov] {
                store_.overlayDraws(true);
                ov->draw(overlayTarget_);
                store_.overlayDraws(false);
            };
            SDL_FRect within;
            std::vector<float> look;
            // If the overlay can name the rectangle it draws within and the values its look
            // depends on, they go along with the call; otherwise the call is made without them.
            if (ov->drawnAs(within, look))
                calls_.call(draw, within, std::move(look));
            else
                calls_.call(draw);
        }
    }
    // Not guarded by coversScreen(): these canvases are drawn even over a full-screen overlay, and
    // their art is found in a finding pass too.
    canvases(true);
}

namespace {
// Whether a rectangle meets a rectangle of the screen by more than float rounding.
bool meets(const SDL_FRect& a, const SDL_Rect& r) {
    // A box ending at x = 100.005 does not meet a rectangle starting at 100, because it has to
    // pass 100.01.
    constexpr float kTouch = 0.01f;
    return a.x + a.w > r.x + kTouch && a.x < r.x + r.w - kTouch && a.y + a.h > r.y + kTouch && a.y < r.y + r.h - kTouch;
}

// Whether the rectangle around a quad meets a rectangle of the screen.
// Art that only touches the rectangle's edge (the sky above a picture that ends there) does
// not meet it: no pixel of it would show.
bool meets(const ScreenQuad& q, const SDL_Rect& r) {
    // u and v are the quad's whole edge vectors, so half of each part, added up, gives the half
    // size of the upright box around it. A square of side 100 turned by 45 degrees has parts of
    // about 70.7, so ex is 35.35 + 35.35 = 70.7 and the box is about 141 wide.
    float ex = std::abs(q.u.x) / 2 + std::abs(q.v.x) / 2, ey = std::abs(q.u.y) / 2 + std::abs(q.v.y) / 2;
    SDL_FRect box{q.c.x - ex, q.c.y - ey, 2 * ex, 2 * ey};
    return meets(box, r);
}
}  // namespace

// Needs a main camera and a view of non-zero size, since it divides by the view's width and
// height; draw() calls it only when there is a camera. It leaves the clip lifted, and the caller
// sets it again.
void ScenePasses::bands() {
    // The bands beside the picture show the backdrop mirrored at the picture's edges, copy by
    // copy, so that its pattern runs on without a seam (each sprite's band picture where it
    // has one, the backdrop without its props); a light veil keeps the picture ahead.
    Camera* cam = Camera::mainCamera();
    float ppu = cam->pixelsPerUnit();
    ScreenRect v = world_.view();
    const float sw = float(world_.screenWidth()), sh = float(world_.screenHeight());
    std::vector<SpriteRenderer*> list;
    for (auto* c : world_.activeComponents()) {
        // The kind bit is what makes the static_cast below valid, so it has to be tested first.
        if (!(c->kind() & Component::SpriteKind)) continue;
        auto* sr = static_cast<SpriteRenderer*>(c);
        if (sr->enabled() && sr->sprite && sr->backdrop) list.push_back(sr);
    }
    // Stable, so sprites with equal sortingOrder keep the world's order and do not swap from frame
    // to frame.
    std::stable_sort(list.begin(), list.end(), [](auto* a, auto* b) { return a->sortingOrder < b->sortingOrder; });
    // Copies needed on each side: enough to reach the screen's edges.
    int left = int(std::ceil(v.x / v.w)), right = int(std::ceil((sw - v.x - v.w) / v.w));
    // Rounded up, so a partly filled cell still gets its copy: a gap of 600 beside a view of 400
    // gives ceil(1.5) = 2 copies, and no gap gives none.
    int up = int(std::ceil(v.y / v.h)), down = int(std::ceil((sh - v.y - v.h) / v.h));
    // Rounds towards minus infinity, where plain integer division rounds towards zero. Copies left
    // of or above the picture have negative indices: for i = -3, floorDiv(-2, 2) is -1.
    auto floorDiv = [](int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
    for (SpriteRenderer* sr : list) {
        GameObject* o = sr->owner();
        Vec3 sc = o->lossyScale();
        if (sc.x == 0 || sc.y == 0 || sr->color.a <= 0) continue;
        const SpriteAsset& s = sr->band ? *sr->band : *sr->sprite;
        // Art counts 100 of its pixels to a world unit: 200 wide at scale 1.5 with 50 screen
        // pixels per unit is 2 * 1.5 * 50 = 150 pixels.
        float w = s.width / 100.0f * std::abs(sc.x) * ppu, h = s.height / 100.0f * std::abs(sc.y) * ppu;
        Vec2 c = cam->worldToScreen(o->position());
        SDL_FRect dst{c.x - w / 2, c.y - h / 2, w, h};
        int baseFlip = SDL_FLIP_NONE;
        // A flipX and a negative scale cancel each other out, so only one of the two alone mirrors
        // the sprite. The XORs for odd copies below cancel in the same way.
        if (sr->flipX != (sc.x < 0)) baseFlip |= SDL_FLIP_HORIZONTAL;
        if (sc.y < 0) baseFlip |= SDL_FLIP_VERTICAL;
        // Where each copy lands, and the band it shows in.
        auto copyOf = [&](int i, int j, const SDL_FRect& from, SDL_Rect& cell, int& flip) {
            cell = {int(std::lround(v.x + i * v.w)), int(std::lround(v.y + j * v.h)), int(std::lround(v.w)), int(std::lround(v.h))};
            SDL_FRect d = from;
            flip = baseFlip;
            // An odd copy is the picture mirrored at the edge between it and its neighbour.
            if (i % 2) {
                // Mirroring at an edge E sends x to 2E - x, so the new left side comes from the
                // old right side. With the view at x = 100, 400 wide, copy 1 mirrors at 500: a
                // picture from 450 to 480 lands at 1000 - 480 = 520. Copy -1 mirrors at the view's
                // left edge, 100.
                d.x = 2 * (v.x + floorDiv(i + 1, 2) * v.w) - (from.x + from.w);
                flip ^= SDL_FLIP_HORIZONTAL;
            } else {
                // An even copy has been mirrored an even number of times, which leaves a plain
                // shift by whole views.
                d.x = from.x + i * v.w;
            }
            if (j % 2) {
                d.y = 2 * (v.y + floorDiv(j + 1, 2) * v.h) - (from.y + from.h);
                flip ^= SDL_FLIP_VERTICAL;
            } else {
                d.y = from.y + j * v.h;
            }
            return d;
        };
        // The box is widened to whole pixels, so it may let through a copy that barely misses but
        // does not drop one that shows: x = 10.6 and width 5.2 become 10 to 17, while the copy
        // ends at 15.8.
        auto seenIn = [](const SDL_FRect& d, const SDL_Rect& cell) {
            SDL_Rect at{int(std::floor(d.x)), int(std::floor(d.y)), int(std::ceil(d.w)) + 1, int(std::ceil(d.h)) + 1}, seen;
            return SDL_IntersectRect(&at, &cell, &seen) == SDL_TRUE;
        };
        // A picture no band shows is not made (art beyond the picture, on this screen's shape),
        // unless every band is looked for.
        bool shown = mode_.finding && mode_.everyBand && sr->band;
        for (int i = -left; i <= right && !shown; ++i)
            for (int j = -up; j <= down && !shown; ++j) {
                // Copy 0,0 is the picture itself, which sprites() draws.
                if (i == 0 && j == 0) continue;
                SDL_Rect cell;
                int flip;
                SDL_FRect d = copyOf(i, j, dst, cell, flip);
                shown = meets(d, cell);
            }
        if (!shown) continue;
        // One texture serves every copy, because shifting and mirroring leave the size as it is.
        SDL_Texture* t = store_.sized(sr, s, dst, s.width * ppu / 100.0f, s.height * ppu / 100.0f);
        if (!t) continue;
        // The tint belongs to the texture, not to the call, and a texture may be shared, so it is
        // set anew before each sprite's copies.
        SDL_SetTextureColorMod(t, u8(sr->color.r), u8(sr->color.g), u8(sr->color.b));
        SDL_SetTextureAlphaMod(t, u8(sr->color.a));
        for (int i = -left; i <= right; ++i)
            for (int j = -up; j <= down; ++j) {
                if (i == 0 && j == 0) continue;
                SDL_Rect cell;
                int flip;
                SDL_FRect d = copyOf(i, j, dst, cell, flip);
                if (!seenIn(d, cell)) continue;  // this copy misses its band
                // Keeps a copy that crosses its cell's edge from spilling into the next cell or
                // into the picture.
                calls_.clipTo(&cell);
                if (flip == SDL_FLIP_NONE)
                    calls_.copy(t, nullptr, &d);
                else
                    calls_.copyEx(t, nullptr, &d, 0, nullptr, flip);
            }
    }
    calls_.clipTo(nullptr);
    if (mode_.finding) return;
    calls_.drawColor(40, 20, 40, 64);
    // The side strips take the full height and the upper and lower ones only the view's width, so
    // no two overlap; the veil is translucent and would darken a shared corner twice. Strips of no
    // size are skipped below.
    SDL_FRect bands[4] = {{0, 0, v.x, sh}, {v.x + v.w, 0, sw - v.x - v.w, sh}, {v.x, 0, v.w, v.y}, {v.x, v.y + v.h, v.w, sh - v.y - v.h}};
    for (auto& b : bands)
        if (b.w > 0 && b.h > 0) calls_.fill(&b);
}

void ScenePasses::sprites(bool overUi) {
    Camera* cam = Camera::mainCamera();
    float ppu = cam->pixelsPerUnit();
    std::vector<std::pair<SpriteRenderer*, std::size_t>> list;
    std::vector<CutOut*> masks;
    std::size_t i = 0;
    for (auto* c : world_.activeComponents()) {
        // Cut-outs are set aside as masks and never drawn as sprites. One that is disabled or has
        // no sprite cuts nothing.
        if (c->kind() & Component::CutOutKind) {
            if (c->enabled() && static_cast<CutOut*>(c)->sprite) masks.push_back(static_cast<CutOut*>(c));
            continue;
        }
        if (!(c->kind() & Component::SpriteKind)) continue;
        auto* sr = static_cast<SpriteRenderer*>(c);
        if (sr->enabled() && sr->sprite && sr->overlay == overUi) list.push_back({sr, i++});
    }
    // Only the second pass may leave early. The first has to reach cuts_.begin() even with no
    // sprites, so that the cut-outs match this frame.
    if (overUi && list.empty()) return;
    if (!mode_.finding && !overUi) cuts_.begin(masks, *cam);
    std::stable_sort(list.begin(), list.end(), [](auto& a, auto& b) { return a.first->sortingOrder < b.first->sortingOrder; });
    for (auto& [sr, idx] : list) {
        GameObject* o = sr->owner();
        Vec3 sc = o->lossyScale();
        if (sc.x == 0 || sc.y == 0 || sr->color.a <= 0) continue;
        const SpriteAsset& s = *sr->sprite;
        float w = 0, h = 0;
        ScreenQuad q = spriteQuad(*o, s, sr->flipX, *cam, w, h);
        float base = std::max(std::abs(sc.x), std::abs(sc.y));
        // The rasterising step follows the larger scale but stays between 1 and 4: 0.5 gives 1,
        // 1.2 gives 1, 1.5 gives min(2, 1.5) = 1.5, 2.4 gives 2 and 6 gives 4. Small changes
        // around a step therefore ask for the same raster size.
        float b = base <= 1.25f ? 1.0f : (base <= 2.5f ? 2.0f : 4.0f);
        float rasterScale = ppu / 100.0f * std::min(b, std::max(1.0f, base));
        SDL_FRect dst{q.c.x - w / 2, q.c.y - h / 2, w, h};
        // Backdrop art that lies beyond the picture (the extra sky and floor a taller or wider
        // screen shows) is not seen here: its picture is not made at all (the bands draw their
        // own copies of it, where they show it).
        if (sr->backdrop && !meets(q, viewClip_)) {
            store_.sizedAt(sr, dst.w, dst.h);
            continue;
        }
        int pw = 0, ph = 0;
        SDL_Texture* t = store_.sized(sr, s, dst, s.width * rasterScale, s.height * rasterScale, &pw, &ph);
        if (!t) continue;
        // In the plane (turned about z only, or mirrored) the picture is a turned rectangle;
        // turned about x or y it is foreshortened and drawn as a grid of triangles.
        bool flat = std::abs(o->rotation().rotate({0, 0, 1}).z) > 0.99999f;
        double angle = 0;
        int flip = SDL_FLIP_NONE;
        if (flat) {
            angle = std::atan2(q.u.y, q.u.x) * 180.0 / 3.14159265358979;
            // The cross product of the edges is positive for an unmirrored picture and negative
            // for a mirrored one. A turn alone cannot tell: a sprite mirrored left to right has u
            // pointing left, which atan2 reads as 180 degrees.
            bool mirrored = q.u.x * q.v.y - q.u.y * q.v.x < 0;
            if (std::abs(angle) < 1e-3) {
                angle = 0;
                flip = mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
            } else if (std::abs(std::abs(angle) - 180.0) < 1e-3) {
                angle = 0;
                // Half turns are written as flips with no angle: mirrored plus 180 degrees is a
                // horizontal flip, and a true half turn is both flips.
                flip = mirrored ? SDL_FLIP_HORIZONTAL : (SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL);
            } else {
                flip = mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
            }
            // The picture lands on dst (rounded for the pixel-for-pixel path).
            auto along = [](Vec2 v, float len) {
                // Stretches an edge to a given length and keeps its direction: (60, 80) to length
                // 101 becomes (60.6, 80.8). A zero edge is returned as it is, which avoids
                // dividing by zero.
                float n = std::sqrt(v.x * v.x + v.y * v.y);
                return n > 0 ? v * (len / n) : v;
            };
            // The cut-outs are placed by q, so it has to follow the dst that is really drawn, or
            // the holes would sit slightly off the picture.
            q = {{dst.x + dst.w / 2, dst.y + dst.h / 2}, along(q.u, dst.w), along(q.v, dst.h)};
        }
        // Remembered to tell later whether t is still the store's picture or was replaced by a cut
        // one.
        SDL_Texture* own = t;
        if (!mode_.finding && cuts_.any())
            if (SDL_Texture* cut = cuts_.picture(sr, s, pw, ph, q)) t = cut;
        if (flat) {
            SDL_SetTextureColorMod(t, u8(sr->color.r), u8(sr->color.g), u8(sr->color.b));
            SDL_SetTextureAlphaMod(t, u8(sr->color.a));
            if (angle == 0 && flip == SDL_FLIP_NONE)
                calls_.copy(t, nullptr, &dst);
            else
                calls_.copyEx(t, nullptr, &dst, angle, nullptr, SDL_RendererFlip(flip));
        } else {
            // The tint is packed as 0xRRGGBBAA, so (1, 0.5, 0, 1) becomes 0xFF8000FF. The store's
            // pixels are passed only for its own picture; for a cut one they would lack the holes.
            calls_.geometry(t, q, (unsigned(u8(sr->color.r)) << 24) | (unsigned(u8(sr->color.g)) << 16) | (unsigned(u8(sr->color.b)) << 8) |
                               unsigned(u8(sr->color.a)), t == own && mode_.caches ? store_.pixelsOf(s, pw, ph, t) : nullptr);
        }
        ++spritesDrawn_;
    }
}

void ScenePasses::bursts(bool overlay) {
    Camera* cam = Camera::mainCamera();
    float ppu = cam->pixelsPerUnit();
    for (auto* c : world_.activeComponents()) {
        if (!(c->kind() & Component::ParticleKind)) continue;
        auto* pe = static_cast<ParticleEffect*>(c);
        if (pe->overlay != overlay || !pe->isPlaying()) continue;
        SDL_Texture* t = nullptr;
        if (pe->sprite) {
            // One texture, sized from the starting size and at least 8 pixels, serves the whole
            // burst; each particle scales it to its own size.
            int px = PictureStore::bucketed(std::max(8.0f, pe->startSize * ppu));
            t = store_.texture(*pe->sprite, px, px);
        }
        // Also the fallback when the effect's sprite gives no texture.
        if (!t) t = store_.dot();
        for (auto& p : pe->particles()) {
            float k = std::min(1.0f, p.age / p.life);
            // Opaque for the first 70 percent of its life, then fading evenly to nothing: k = 0.85
            // gives 1 - 0.15 / 0.3 = 0.5. k is capped at 1, so an overdue particle stays invisible
            // and alpha does not go negative.
            float alpha = k < 0.7f ? 1.0f : 1.0f - (k - 0.7f) / 0.3f;
            float size = p.size * ppu;
            Vec2 s = cam->worldToScreen(p.pos);
            SDL_FRect dst{s.x - size / 2, s.y - size / 2, size, size};
            // All particles of a burst share t, so each one's tint must be set just before its own
            // copy.
            SDL_SetTextureColorMod(t, u8(p.color.r), u8(p.color.g), u8(p.color.b));
            SDL_SetTextureAlphaMod(t, u8(p.color.a * alpha));
            calls_.copyEx(t, nullptr, &dst, p.angle, nullptr, SDL_FLIP_NONE);
        }
    }
}

namespace {
// Whether a rectangle covers another one (to the pixel).
bool coversWhole(const SDL_FRect& a, const SDL_Rect& b) {
    // Allows one pixel of slack on each side for rounding: a rectangle from 1 to 99 still covers
    // one from 0 to 100. An empty b is never covered.
    return b.w > 0 && b.h > 0 && a.x <= b.x + 1 && a.y <= b.y + 1 && a.x + a.w >= b.x + b.w - 1 && a.y + a.h >= b.y + b.h - 1;
}
}  // namespace

// The flag splits the canvases into two groups, so that each canvas belongs to just one of
// draw()'s two calls.
void ScenePasses::canvases(bool aboveOverlay) {
    std::vector<Canvas*> canvases = world_.findAll<Canvas>();
    std::erase_if(canvases, [&](Canvas* c) { return c->aboveOverlay != aboveOverlay; });
    std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
    for (Canvas* cv : canvases) {
        float k = cv->scaleFactor();
        ScreenRect a = cv->area();
        SDL_Rect area{int(std::lround(a.x)), int(std::lround(a.y)), int(std::lround(a.w)), int(std::lround(a.h))};
        // Draws an object before its children, which therefore lie on top of it. It is a
        // std::function so that it can call itself, and it may capture by reference because it
        // does not outlive this canvas's turn in the loop. clip is never null: it starts as the
        // canvas's area and is only ever narrowed.
        std::function<void(GameObject*, const SDL_Rect*)> walk = [&](GameObject* o, const SDL_Rect* clip) {
            // Leaves out the whole subtree, not just this object.
            if (!o->activeSelf() || o->destroyRequested()) return;
            SDL_Rect myClip;
            const SDL_Rect* childClip = clip;
            // An object without a RectTransform draws nothing itself, but its children are still
            // walked with the same clip.
            if (auto* rt = o->get<RectTransform>()) {
                Rect r = rt->canvasRect();
                // Canvas y runs upwards and screen y downwards, so the top left corner is at r.y +
                // r.h.
                Vec2 tl = cv->canvasToScreen({r.x, r.y + r.h});
                SDL_FRect dst{tl.x, tl.y, r.w * k, r.h * k};
                if (auto* b = o->get<Button>(); b && b->held() && b->enabled()) {
                    float f = b->pressScale;
                    // Shrinks about the centre: 200 by 100 at (0, 0) with pressScale 0.9 becomes
                    // 180 by 90 at (10, 5). Children take their rectangles from their own
                    // transforms, so they do not follow this.
                    dst = {dst.x + dst.w * (1 - f) / 2, dst.y + dst.h * (1 - f) / 2, dst.w * f, dst.h * f};
                }
                // Set again for every object, because the subtree of the sibling before may have
                // left a narrower clip.
                calls_.clipTo(clip);
                if (auto* img = o->get<Image>(); img && img->enabled() && img->color.a > 0 && dst.w > 0 && dst.h > 0) {
                    if (img->sprite) {
                        const SpriteAsset& s = *img->sprite;
                        SDL_FRect d = dst;
                        if (img->preserveAspect && s.width > 0 && s.height > 0) {
                            // The smaller ratio fits the whole picture inside: 100 by 50 in a 200
                            // by 200 rectangle gives min(2, 4) = 2, so it is 200 by 100, centred
                            // with 50 pixels free above and below.
                            float fit = std::min(dst.w / s.width, dst.h / s.height);
                            d = {dst.x + (dst.w - s.width * fit) / 2, dst.y + (dst.h - s.height * fit) / 2, s.width * fit, s.height * fit};
                        }
                        float rs = std::max(d.w / s.width, d.h / s.height);
                        // Up to a quarter above the canvas's scale the picture is asked for at
                        // that scale, beyond it at its real one. With k = 2, a picture stretched
                        // 2.2 times uses 2 and one stretched 3 times uses 3.
                        float b = rs <= k * 1.25f ? k : rs;
                        store_.firstDrawHoldsStill(img, d.w, d.h);
                        SDL_Texture* t = store_.sized(img, s, d, s.width * b, s.height * b);
                        if (t) {
                            SDL_SetTextureColorMod(t, u8(img->color.r), u8(img->color.g), u8(img->color.b));
                            SDL_SetTextureAlphaMod(t, u8(img->color.a));
                            calls_.copy(t, nullptr, &d);
                            ++spritesDrawn_;
                        }
                    } else {
                        if (img->cornerRadius > 0) {
                            if (!mode_.finding) {
                                // The call gets copies, so it does not depend on the Image still
                                // being there or unchanged when it runs.
                                SDL_Renderer* to = r_;
                                float radius = img->cornerRadius * k;
                                Color c = img->color;
                                // Drawn straight through SDL, in its place among the kept calls.
                                calls_.call([to, dst, radius, c] { shapes::roundRect(to, dst.x, dst.y, dst.w, dst.h, radius, c); }, dst,
                                            {radius, c.r, c.g, c.b, c.a});
                            }
                        } else {
                            calls_.drawColor(u8(img->color.r), u8(img->color.g), u8(img->color.b), u8(img->color.a));
                            // A plain colour over the whole picture of its canvas (the dim
                            // behind a panel; one above an advert has the picture without the
                            // banner's strip) reaches into the bands beside it too.
                            if (const SDL_Rect* d = clip; d && coversWhole(dst, *d) && coversWhole(dst, area)) {
                                SDL_FRect all{0, 0, float(world_.screenWidth()), float(world_.screenHeight())};
                                // The clip has to be lifted for the fill to reach the bands, and
                                // put back for this object's text.
                                calls_.clipTo(nullptr);
                                calls_.fill(&all);
                                calls_.clipTo(clip);
                            } else {
                                calls_.fill(&dst);
                            }
                        }
                    }
                }
                if (auto* tx = o->get<Text>(); tx && tx->enabled() && !tx->text.empty()) {
                    // fontSize 24 at a canvas scale of 1.5 and an object scale of 1 gives 36
                    // pixels; the result is never below 6.
                    int px = std::max(6, int(std::lround(tx->fontSize * k * rt->canvasScaleY())));
                    auto pack = [](Color c) {
                        return (unsigned(u8(c.r)) << 24) | (unsigned(u8(c.g)) << 16) | (unsigned(u8(c.b)) << 8) | unsigned(u8(c.a));
                    };
                    int w = 0, h = 0;
                    auto place = [&](int tw, int th) {
                        // Any align other than "left" or "right" centres the text. Vertically it
                        // is always centred.
                        float x = tx->align == "left" ? dst.x : tx->align == "right" ? dst.x + dst.w - tw : dst.x + (dst.w - tw) / 2;
                        return SDL_FRect{x, dst.y + (dst.h - th) / 2, float(tw), float(th)};
                    };
                    bool outlined = tx->outline.a > 0 && tx->outlineWidth > 0;
                    // An outline thinner than a pixel still gets one: width 0.5 at scale 1
                    // truncates to 0 and is raised to 1.
                    int ow = outlined ? std::max(1, int(tx->outlineWidth * k)) : 0;
                    if (mode_.finding) {
                        // text makes no art to find
                    } else if (mode_.caches) {
                        // The label and its outline as one picture.
                        if (auto* l = text_.get(text_.font(px, tx->bold), tx->text, px, tx->bold, pack(tx->color), pack(tx->outline), ow)) {
                            SDL_FRect d = place(l->w, l->h);
                            // The label is placed by its text alone and then widened by its
                            // padding, so an outline does not move the text: 80 wide at x = 100
                            // with pad 3 is drawn at 97, 86 wide.
                            SDL_FRect e{d.x - float(l->pad), d.y - float(l->pad), float(l->w + 2 * l->pad), float(l->h + 2 * l->pad)};
                            calls_.copy(l->texture, nullptr, &e);
                        }
                    } else {
                        // The plain way: the outline as eight copies of the text, the text over them.
                        if (outlined)
                            if (SDL_Texture* t = text_.plain(tx->text, px, tx->bold, pack(tx->outline), w, h)) {
                                SDL_FRect d = place(w, h);
                                for (int dy = -1; dy <= 1; ++dy)
                                    for (int dx = -1; dx <= 1; ++dx) {
                                        // The middle copy would lie wholly under the text drawn
                                        // next.
                                        if (!dx && !dy) continue;
                                        SDL_FRect e{d.x + dx * ow, d.y + dy * ow, d.w, d.h};
                                        calls_.copy(t, nullptr, &e);
                                    }
                            }
                        if (SDL_Texture* t = text_.plain(tx->text, px, tx->bold, pack(tx->color), w, h)) {
                            SDL_FRect d = place(w, h);
                            calls_.copy(t, nullptr, &d);
                        }
                    }
                }
                if (auto* sv = o->get<ScrollView>(); sv && sv->clip) {
                    myClip = {int(dst.x), int(dst.y), int(std::ceil(dst.w)), int(std::ceil(dst.h))};
                    SDL_Rect both;
                    // Cut to the clip handed down, so a scroll view inside another can only narrow
                    // it. With nothing in common, the children get an empty rectangle instead of
                    // an unset one.
                    if (!SDL_IntersectRect(&myClip, clip, &both)) both = {0, 0, 0, 0};
                    myClip = both;
                    // Points at this call's local, which lives until the children below have been
                    // walked.
                    childClip = &myClip;
                }
                calls_.clipTo(clip);
            }
            for (auto* ch : o->children()) walk(ch, childClip);
        };
        walk(cv->owner(), &area);
    }
    calls_.clipTo(nullptr);
}

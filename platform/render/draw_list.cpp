/*
 * Records the drawing of a frame as a list of ops, compares it with another list and plays it
 * through SDL, whole or in part. Each op takes down the renderer or texture state it needs when it
 * is added, so callers may change that state straight afterwards. Vertices, indices, drawing
 * functions and their keys lie in arrays beside the ops, which refer to them by offset. To redraw
 * little, changedParts compares two lists and turns the ops that differ into screen rectangles;
 * play can then be held to one such rectangle. Textures and pixel surfaces are kept as bare
 * pointers, so they must outlive the list's last play.
 */
#include "platform/render/draw_list.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/soft_fill.h"
#include "platform/render/soft_triangles.h"

namespace {
bool same(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
// Exact comparison, with no tolerance: a move by a fraction of a pixel counts as a change, and a
// NaN never equals itself.
bool same(const SDL_FRect& a, const SDL_FRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
bool same(const SDL_Vertex& a, const SDL_Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && a.tex_coord.x == b.tex_coord.x &&
           a.tex_coord.y == b.tex_coord.y && std::memcmp(&a.color, &b.color, sizeof a.color) == 0;
}
}  // namespace

// The offsets first and firstIndex are left out on purpose: the same triangles may lie elsewhere
// in another list's arrays. Their contents are compared in sameCall. A source, clip or centre
// counts only where its flag is set.
bool DrawList::Op::operator==(const Op& o) const {
    return kind == o.kind && texture == o.texture && hasSrc == o.hasSrc && clipped == o.clipped && (!hasSrc || same(src, o.src)) &&
           (!clipped || same(clip, o.clip)) && same(dst, o.dst) && angle == o.angle && flip == o.flip && r == o.r && g == o.g &&
           b == o.b && a == o.a && blend == o.blend && count == o.count && indices == o.indices && hasCentre == o.hasCentre &&
           (!hasCentre || (centre.x == o.centre.x && centre.y == o.centre.y));
}

// All five go together: offsets kept in ops would otherwise point into emptied or foreign data.
void DrawList::clear() {
    ops_.clear();
    vertices_.clear();
    indices_.clear();
    calls_.clear();
    keys_.clear();
}

// Does not go through add, so no clip is taken down. The empty key keeps keys_ in step with
// calls_, as op.first indexes both; it also marks the call as one that equals no other and whose
// place is unknown.
void DrawList::call(std::function<void()> draw) {
    Op& op = ops_.emplace_back();
    op.kind = Op::Call;
    op.first = calls_.size();
    calls_.push_back(std::move(draw));
    keys_.emplace_back();
}

// With bounds and a key the call can be compared between frames and skipped when it lands outside
// the part drawn. The key must therefore hold whatever changes the look of what is drawn.
void DrawList::call(std::function<void()> draw, const SDL_FRect& bounds, std::vector<float> key) {
    call(std::move(draw));
    ops_.back().dst = bounds;
    keys_.back() = std::move(key);
    // Even a caller's key of {} becomes {1}, and so stays distinct from the empty key of a call
    // without one.
    keys_.back().push_back(1);  // never empty
}

// The clip is read from the renderer itself, so it has to be set there while recording, not just
// at play. The reference returned holds until the next op is added.
DrawList::Op& DrawList::add(SDL_Renderer* r, Op::Kind k) {
    Op& op = ops_.emplace_back();
    op.kind = k;
    if (SDL_RenderIsClipEnabled(r)) {
        op.clipped = true;
        SDL_RenderGetClipRect(r, &op.clip);
    }
    return op;
}

void DrawList::clearScreen(SDL_Renderer* r) {
    Op& op = add(r, Op::Clear);
    op.clipped = false;  // a clear ignores the clip
    SDL_GetRenderDrawColor(r, &op.r, &op.g, &op.b, &op.a);
}

// For a texture found opaque after its copies were recorded: they are switched to plain copying in
// place. The caller vouches for the opacity. A copy qualifies if it takes the whole texture,
// unscaled and untinted; the bitwise and gives 255 only when all four values are 255.
void DrawList::copiesAreOpaque(SDL_Texture* t) {
    int tw = 0, th = 0;
    if (!t || SDL_QueryTexture(t, nullptr, nullptr, &tw, &th) != 0) return;
    for (Op& op : ops_)
        if (op.kind == Op::Copy && op.texture == t && !op.hasSrc && op.blend == SDL_BLENDMODE_BLEND && (op.r & op.g & op.b & op.a) == 255 &&
            pixelForPixel(op.dst, tw, th))
            op.blend = SDL_BLENDMODE_NONE;
}

void DrawList::copy(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_FRect& dst) {
    // The flip of -1 marks a plain copy. A flip of 0 would be recorded as CopyEx, which bounds,
    // cutByClip and play treat differently.
    copyEx(r, t, src, dst, 0, nullptr, -1);
}

void DrawList::copyEx(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_FRect& dst, double angle, const SDL_FPoint* centre,
                      int flip) {
    Op& op = add(r, flip < 0 ? Op::Copy : Op::CopyEx);
    op.texture = t;
    if (src) {
        op.hasSrc = true;
        op.src = *src;
    }
    op.dst = dst;
    if (centre) {
        op.hasCentre = true;
        op.centre = *centre;
    }
    op.angle = angle;
    op.flip = std::max(0, flip);
    // Tint and blend mode are read now, not at play: DrawCalls::copy sets the blend mode just
    // around this call and puts it back at once.
    SDL_GetTextureColorMod(t, &op.r, &op.g, &op.b);
    SDL_GetTextureAlphaMod(t, &op.a);
    SDL_GetTextureBlendMode(t, &op.blend);
}

void DrawList::fill(SDL_Renderer* r, const SDL_FRect& dst) {
    Op& op = add(r, Op::Fill);
    op.dst = dst;
    SDL_GetRenderDrawColor(r, &op.r, &op.g, &op.b, &op.a);
}

// Vertices and indices are copied, so the caller's arrays may go afterwards; pixels is not.
// Indices count from the op's own first vertex, which lets them be compared and played wherever
// the vertices end up.
void DrawList::geometry(SDL_Renderer* r, SDL_Texture* t, const SDL_Vertex* v, int n, const int* idx, int m, const SDL_Surface* pixels) {
    Op& op = add(r, Op::Geometry);
    op.texture = t;
    op.pixels = t ? pixels : nullptr;
    // An offset rather than a pointer, since the arrays may move as they grow.
    op.first = vertices_.size();
    op.count = std::size_t(std::max(0, n));
    op.firstIndex = indices_.size();
    op.indices = idx ? std::size_t(std::max(0, m)) : 0;
    vertices_.insert(vertices_.end(), v, v + op.count);
    if (idx) indices_.insert(indices_.end(), idx, idx + op.indices);
    if (t) {
        SDL_GetTextureColorMod(t, &op.r, &op.g, &op.b);
        SDL_GetTextureAlphaMod(t, &op.a);
        SDL_GetTextureBlendMode(t, &op.blend);
    }
}

// Compares op i here with op j of o; the two positions may differ, which changedParts needs when
// ops were added or removed before them.
bool DrawList::sameCall(std::size_t i, const DrawList& o, std::size_t j) const {
    const Op &a = ops_[i], &b = o.ops_[j];
    if (a.kind == Op::Call)
        return b.kind == Op::Call && !keys_[a.first].empty() && keys_[a.first] == o.keys_[b.first] && same(a.dst, b.dst);
    if (!(a == b)) return false;
    if (a.kind != Op::Geometry) return true;
    // Both counts were found equal above, so neither this loop nor the index comparison runs past
    // the other op's range.
    for (std::size_t k = 0; k < a.count; ++k)
        if (!same(vertices_[a.first + k], o.vertices_[b.first + k])) return false;
    return std::equal(indices_.begin() + long(a.firstIndex), indices_.begin() + long(a.firstIndex + a.indices), o.indices_.begin() + long(b.firstIndex));
}

bool DrawList::operator==(const DrawList& o) const { return ops_.size() == o.ops_.size() && commonPrefix(o) == ops_.size(); }

// The number of ops at the start that are alike in both lists, which is also the index of the
// first that differs.
std::size_t DrawList::commonPrefix(const DrawList& o) const {
    std::size_t n = std::min(ops_.size(), o.ops_.size()), i = 0;
    while (i < n && sameOp(i, o)) ++i;
    return i;
}

// The side arrays are copied whole, so the offsets in the ops that are kept stay valid. An n
// beyond the end takes every op.
DrawList DrawList::prefix(std::size_t n) const {
    DrawList out;
    out.ops_.assign(ops_.begin(), ops_.begin() + long(std::min(n, ops_.size())));
    out.vertices_ = vertices_;
    out.indices_ = indices_;
    out.calls_ = calls_;
    out.keys_ = keys_;
    return out;
}

// The pixels op i may touch, rounded outwards. False means the place is unknown or the whole
// target: play then makes the call anyway, and changedParts gives up. True with an empty rectangle
// means that nothing lands.
bool DrawList::bounds(std::size_t i, SDL_Rect& out) const {
    const Op& op = ops_[i];
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    switch (op.kind) {
        case Op::Clear: return false;
        case Op::Call:
            if (keys_[op.first].empty()) return false;
            [[fallthrough]];
        case Op::Copy:
        case Op::Fill:
            x0 = op.dst.x, y0 = op.dst.y, x1 = op.dst.x + op.dst.w, y1 = op.dst.y + op.dst.h;
            break;
        case Op::CopyEx: {
            // Turned about its centre of turning: within the circle through its farthest corner.
            float cx = op.dst.x + (op.hasCentre ? op.centre.x : op.dst.w / 2), cy = op.dst.y + (op.hasCentre ? op.centre.y : op.dst.h / 2);
            // Distances to the farther side on each axis, as the centre need not be the middle. A
            // 30 x 40 picture turned about its middle has rx 15 and ry 20, so a radius of 25.
            float rx = std::max(std::abs(cx - op.dst.x), std::abs(op.dst.x + op.dst.w - cx));
            float ry = std::max(std::abs(cy - op.dst.y), std::abs(op.dst.y + op.dst.h - cy));
            float radius = op.angle == 0 ? 0 : std::sqrt(rx * rx + ry * ry);
            if (op.angle == 0)
                x0 = op.dst.x, y0 = op.dst.y, x1 = op.dst.x + op.dst.w, y1 = op.dst.y + op.dst.h;
            else
                x0 = cx - radius, y0 = cy - radius, x1 = cx + radius, y1 = cy + radius;
            break;
        }
        case Op::Geometry:
            if (!op.count) {
                out = {0, 0, 0, 0};
                return true;
            }
            x0 = x1 = vertices_[op.first].position.x;
            y0 = y1 = vertices_[op.first].position.y;
            for (std::size_t k = op.first; k < op.first + op.count; ++k) {
                x0 = std::min(x0, vertices_[k].position.x), x1 = std::max(x1, vertices_[k].position.x);
                y0 = std::min(y0, vertices_[k].position.y), y1 = std::max(y1, vertices_[k].position.y);
            }
            break;
    }
    // A NaN fails the comparison with itself. The limit also keeps the conversions to int below
    // within range.
    if (!(x0 == x0 && y0 == y0 && x1 == x1 && y1 == y1) || std::abs(x0) > 1e6f || std::abs(y0) > 1e6f || std::abs(x1) > 1e6f ||
        std::abs(y1) > 1e6f)
        return false;  // not a place on any screen
    // Whole pixels, with room for the rounding of each way of drawing.
    int ix = int(std::floor(std::min(x0, x1))) - 2, iy = int(std::floor(std::min(y0, y1))) - 2;
    // A fill from x 10.5, 20 wide, gives ix = 10 - 2 = 8 and a right edge of 31 + 2 = 33, so a
    // width of 25. The min and max put a negative size the right way round.
    out = {ix, iy, int(std::ceil(std::max(x0, x1))) + 2 - ix, int(std::ceil(std::max(y0, y1))) + 2 - iy};
    if (op.clipped) {
        SDL_Rect both;
        if (!SDL_IntersectRect(&out, &op.clip, &both)) both = {0, 0, 0, 0};
        out = both;
    }
    return true;
}

// Tells which pictures growOverCuts takes into a part whole instead of redrawing a slice: those
// drawn by CopyEx and those scaled.
bool DrawList::cutByClip(std::size_t i) const {
    const Op& op = ops_[i];
    if (op.kind == Op::CopyEx) return true;
    if (op.kind != Op::Copy) return false;
    int tw = 0, th = 0;
    if (op.hasSrc)
        tw = op.src.w, th = op.src.h;
    else
        SDL_QueryTexture(op.texture, nullptr, nullptr, &tw, &th);
    // Sizes are compared in whole pixels: a 64 pixel picture drawn 64.5 wide still counts as
    // unscaled.
    return tw != int(op.dst.w) || th != int(op.dst.h);
}

// Joins rectangles where one around both costs little more than the two apart. Every join removes
// one entry and starts the search again, since the grown rectangle may now suit one already passed
// over.
std::vector<SDL_Rect> DrawList::merged(std::vector<SDL_Rect> parts) {
    auto area = [](const SDL_Rect& r) { return double(r.w) * double(r.h); };
    for (bool more = true; more;) {
        more = false;
        for (std::size_t i = 0; i < parts.size() && !more; ++i)
            for (std::size_t j = i + 1; j < parts.size(); ++j) {
                SDL_Rect both, around;
                double shared = SDL_IntersectRect(&parts[i], &parts[j], &both) ? area(both) : 0;
                SDL_UnionRect(&parts[i], &parts[j], &around);
                // Up to a fifth of wasted area is accepted. Two 10 x 10 parts at x 0 and 12 need
                // 220 against a limit of 240 and are joined; at x 0 and 20 they need 300 and stay
                // apart.
                if (area(around) > 1.2 * (area(parts[i]) + area(parts[j]) - shared)) continue;
                parts[i] = around;
                parts.erase(parts.begin() + long(j));
                more = true;
                break;
            }
    }
    return parts;
}

// Widens part until each picture of known place that it touches, and that cutByClip names, lies in
// it whole. One pass is not enough: growing over a later op can make the part reach an earlier
// one.
bool DrawList::growOverCuts(SDL_Rect& part) const {
    bool grew = false;
    for (bool more = true; more;) {
        more = false;
        for (std::size_t i = 0; i < ops_.size(); ++i) {
            SDL_Rect r, both, whole;
            if (!cutByClip(i) || !bounds(i, r) || !SDL_IntersectRect(&r, &part, &both)) continue;
            SDL_UnionRect(&part, &r, &whole);
            if (!SDL_RectEquals(&whole, &part)) {
                part = whole;
                more = grew = true;
            }
        }
    }
    return grew;
}

// Finds the parts of area to redraw to get from last to this list. False means they cannot be
// told, and parts is then not to be used; true with no parts means nothing visible changed.
bool DrawList::changedParts(const DrawList& last, const SDL_Rect& area, std::vector<SDL_Rect>& parts) const {
    const auto& a = ops_;
    const auto& b = last.ops_;
    parts.clear();
    // Both frames must begin with a clear, so that a part can be rebuilt from its background up
    // without relying on old pixels.
    if (a.empty() || b.empty() || a[0].kind != Op::Clear || b[0].kind != Op::Clear) return false;
    // Ops alike at the start and at the end are set aside, leaving the middle. From clear, A, C to
    // clear, A, X, C: p is 2 and s is 1, so X alone is changed.
    std::size_t n = a.size(), m = b.size(), p = commonPrefix(last), s = 0;
    while (s < n - p && s < m - p && sameCall(n - 1 - s, last, m - 1 - s)) ++s;
    SDL_Rect r, seen;
    for (std::size_t i = p; i < n - s; ++i) {
        if (!bounds(i, r)) return false;
        if (SDL_IntersectRect(&r, &area, &seen)) parts.push_back(seen);
    }
    // The old places count as well: where something moved away or vanished, what lay beneath has
    // to be drawn again.
    for (std::size_t j = p; j < m - s; ++j) {
        if (!last.bounds(j, r)) return false;
        if (SDL_IntersectRect(&r, &area, &seen)) parts.push_back(seen);
    }
    parts = merged(std::move(parts));
    for (bool more = true; more;) {
        more = false;
        // growOverCuts stands before the || so that it runs for every part, even once more is
        // true. Merging can make a part touch further pictures, hence the outer loop.
        for (SDL_Rect& part : parts) more = growOverCuts(part) || more;
        if (more) parts = merged(std::move(parts));
    }
    return true;
}

// Looks at the textures named by ops; one drawn inside a recorded function is not seen.
bool DrawList::uses(const SDL_Texture* t) const {
    return std::any_of(ops_.begin(), ops_.end(), [t](const Op& op) { return op.texture == t; });
}

// Makes the ops from `from` up to but not including `until`, held to `within` if given. clipOn and
// clip mirror the clip last set for an op, so SDL is told only of changes. The renderer is left
// without a clip.
void DrawList::play(SDL_Renderer* r, std::size_t from, const SDL_Rect* within, std::size_t until) const {
    bool clipOn = false;
    SDL_Rect clip{};
    made_ = 0;
    SDL_RenderSetClipRect(r, within);
    for (std::size_t i = from; i < ops_.size() && i < until; ++i) {
        const Op& op = ops_[i];
        // A call that lands nowhere it may draw (wholly beyond its clip, or outside the part
        // being drawn) is not made: the software renderer would turn or scale its whole
        // picture first, for no pixel.
        if (SDL_Rect b, seen; bounds(i, b) && (SDL_RectEmpty(&b) || (within && !SDL_IntersectRect(&b, within, &seen)))) continue;
        ++made_;
        if (op.kind == Op::Call) {
            if (within) SDL_RenderSetClipRect(r, within);
            calls_[op.first]();
            clipOn = false;  // it may have left any clip
            SDL_RenderSetClipRect(r, within);
            continue;
        }
        if (op.kind == Op::Clear && within) {
            // A clear clears all of the target whatever the clip: the part is filled instead.
            SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
            SDL_GetRenderDrawBlendMode(r, &mode);
            // Without blending, a translucent clear colour replaces the old pixels as a real clear
            // does, instead of mixing with them.
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(r, op.r, op.g, op.b, op.a);
            SDL_RenderSetClipRect(r, within);
            SDL_RenderFillRect(r, within);
            SDL_SetRenderDrawBlendMode(r, mode);
            // The renderer's clip is now the whole part, not `clip`; this makes the next op set
            // its own.
            clipOn = false;
            continue;
        }
        if (within) {
            // The op's own clip is narrowed to the part: a clip of 100 x 100 at (50, 50) in a part
            // of 100 x 100 at (0, 0) leaves 50 x 50 at (50, 50).
            SDL_Rect want = *within;
            if (op.clipped && !SDL_IntersectRect(&op.clip, within, &want)) continue;  // nothing of it in the part
            if (!clipOn || !same(want, clip)) {
                clipOn = true;
                clip = want;
                SDL_RenderSetClipRect(r, &clip);
            }
        } else if (op.kind != Op::Clear && (op.clipped != clipOn || (op.clipped && !same(op.clip, clip)))) {
            clipOn = op.clipped;
            clip = op.clip;
            SDL_RenderSetClipRect(r, clipOn ? &clip : nullptr);
        }
        const SDL_Rect* src = op.hasSrc ? &op.src : nullptr;
        switch (op.kind) {
            case Op::Clear:
                SDL_SetRenderDrawColor(r, op.r, op.g, op.b, op.a);
                SDL_RenderClear(r);
                break;
            case Op::Fill:
                SDL_SetRenderDrawColor(r, op.r, op.g, op.b, op.a);
                if (SDL_Surface* screen = soft_triangles::screenOf(r)) {
                    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
                    SDL_GetRenderDrawBlendMode(r, &mode);
                    if (mode == SDL_BLENDMODE_BLEND) {
                        // SDL may still hold earlier calls in its batch; writing to the surface
                        // before they land would put this fill beneath them. The clip is passed
                        // along because SDL's own does not apply to direct writes.
                        SDL_RenderFlush(r);  // what was drawn before it lands first
                        if (soft_fill::blend(screen, clipOn ? &clip : nullptr, op.dst, SDL_Color{op.r, op.g, op.b, op.a})) break;
                    }
                }
                SDL_RenderFillRectF(r, &op.dst);
                break;
            case Op::Copy:
            case Op::CopyEx:
                // Set for each op, as one texture may be drawn several times in a frame with
                // different tints.
                SDL_SetTextureColorMod(op.texture, op.r, op.g, op.b);
                SDL_SetTextureAlphaMod(op.texture, op.a);
                SDL_SetTextureBlendMode(op.texture, op.blend);
                if (op.kind == Op::Copy)
                    SDL_RenderCopyF(r, op.texture, src, &op.dst);
                else
                    SDL_RenderCopyExF(r, op.texture, src, &op.dst, op.angle, op.hasCentre ? &op.centre : nullptr, SDL_RendererFlip(op.flip));
                if (op.blend != SDL_BLENDMODE_BLEND) SDL_SetTextureBlendMode(op.texture, SDL_BLENDMODE_BLEND);  // as the others find it
                break;
            case Op::Geometry:
                // Triangles are drawn straight from the pixels where there is a surface to write
                // to; if that is refused, SDL draws them below. The texture's tint is not passed
                // on here: DrawCalls::geometry keeps it at 255 and puts the colour in the
                // vertices.
                if (op.pixels && op.indices)
                    if (SDL_Surface* screen = soft_triangles::screenOf(r)) {
                        SDL_BlendMode blend = SDL_BLENDMODE_NONE;
                        SDL_GetTextureBlendMode(op.texture, &blend);
                        SDL_RenderFlush(r);  // what was drawn before it lands first
                        if (soft_triangles::draw(screen, clipOn ? &clip : nullptr, op.pixels, blend, vertices_.data() + op.first, int(op.count),
                                                 indices_.data() + op.firstIndex, int(op.indices)))
                            break;
                    }
                // Geometry may come without a texture, in which case the vertex colours alone are
                // drawn.
                if (op.texture) {
                    SDL_SetTextureColorMod(op.texture, op.r, op.g, op.b);
                    SDL_SetTextureAlphaMod(op.texture, op.a);
                }
                SDL_RenderGeometry(r, op.texture, vertices_.data() + op.first, int(op.count),
                                   op.indices ? indices_.data() + op.firstIndex : nullptr, int(op.indices));
                break;
            case Op::Call: break;  // made above
        }
    }
    SDL_RenderSetClipRect(r, nullptr);
}

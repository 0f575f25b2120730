/*
 * Records drawing as a list of operations, each with the renderer state it depends on (clip, draw
 * colour or texture tint), so that the list can be compared with another and replayed later.
 * Geometry and calls keep their data in side arrays shared by the whole list, which an operation
 * refers to by offset. commonPrefix tells how far two lists agree, and play can start from such an
 * index. Textures and pixel surfaces are held by pointer, so they have to live until the replay.
 */
#include "draw_list.h"

#include <algorithm>
#include <cstring>

#include "soft_triangles.h"

namespace {
bool same(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
bool same(const SDL_FRect& a, const SDL_FRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
// The colour is four bytes with no padding, so memcmp compares its channels exactly.
bool same(const SDL_Vertex& a, const SDL_Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && a.tex_coord.x == b.tex_coord.x &&
           a.tex_coord.y == b.tex_coord.y && std::memcmp(&a.color, &b.color, sizeof a.color) == 0;
}
}  // namespace

bool DrawList::Op::operator==(const Op& o) const {
    // src, clip and centre count only when their flags are set. first and firstIndex are left out
    // on purpose: they are places in a list's own arrays, and the same drawing may sit at other
    // offsets in another list.
    return kind == o.kind && texture == o.texture && hasSrc == o.hasSrc && clipped == o.clipped && (!hasSrc || same(src, o.src)) &&
           (!clipped || same(clip, o.clip)) && same(dst, o.dst) && angle == o.angle && flip == o.flip && r == o.r && g == o.g &&
           b == o.b && a == o.a && count == o.count && indices == o.indices && hasCentre == o.hasCentre &&
           (!hasCentre || (centre.x == o.centre.x && centre.y == o.centre.y));
}

void DrawList::clear() {
    ops_.clear();
    vertices_.clear();
    indices_.clear();
    calls_.clear();
}

void DrawList::call(std::function<void()> draw) {
    Op& op = ops_.emplace_back();
    op.kind = Op::Call;
    // Taken before the push, so it is the index of the new entry: with two calls stored, the third
    // gets 2.
    op.first = calls_.size();
    calls_.push_back(std::move(draw));
}

// Notes the clip in force at recording time, since the renderer may have a different one by the
// time of the replay. The reference points into ops_, so callers finish filling it in before they
// append another operation.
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

void DrawList::copy(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_FRect& dst) {
    copyEx(r, t, src, dst, 0, nullptr, -1);
}

void DrawList::copyEx(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_FRect& dst, double angle, const SDL_FPoint* centre,
                      int flip) {
    // A flip of -1, which copy() passes, marks a plain copy; 0 or more makes a CopyEx, even at
    // angle 0. The clamp below then stores -1 as 0, SDL's value for no flip.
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
    // The tint belongs to the texture and can change between two draws of it, so each operation
    // keeps the values it was recorded with.
    SDL_GetTextureColorMod(t, &op.r, &op.g, &op.b);
    SDL_GetTextureAlphaMod(t, &op.a);
}

void DrawList::fill(SDL_Renderer* r, const SDL_FRect& dst) {
    Op& op = add(r, Op::Fill);
    op.dst = dst;
    SDL_GetRenderDrawColor(r, &op.r, &op.g, &op.b, &op.a);
}

void DrawList::geometry(SDL_Renderer* r, SDL_Texture* t, const SDL_Vertex* v, int n, const int* idx, int m, const SDL_Surface* pixels) {
    Op& op = add(r, Op::Geometry);
    op.texture = t;
    op.pixels = t ? pixels : nullptr;
    // Both offsets are read before the data is appended. With 4 vertices and 6 indices stored, the
    // next shape gets first 4 and firstIndex 6. Its index values stay relative to its own first
    // vertex, because play passes a pointer to that vertex. Negative counts become 0.
    op.first = vertices_.size();
    op.count = std::size_t(std::max(0, n));
    op.firstIndex = indices_.size();
    op.indices = idx ? std::size_t(std::max(0, m)) : 0;
    vertices_.insert(vertices_.end(), v, v + op.count);
    if (idx) indices_.insert(indices_.end(), idx, idx + op.indices);
    if (t) {
        SDL_GetTextureColorMod(t, &op.r, &op.g, &op.b);
        SDL_GetTextureAlphaMod(t, &op.a);
    }
}

bool DrawList::sameOp(std::size_t i, const DrawList& o) const {
    const Op &a = ops_[i], &b = o.ops_[i];
    // Two std::function objects cannot be compared, so a call counts as different even from
    // itself. A common prefix therefore ends before the first call, and a list holding one is
    // unequal to its own copy.
    if (a.kind == Op::Call || !(a == b)) return false;
    if (a.kind != Op::Geometry) return true;
    // The comparison above has matched count and indices, so both ranges have equal lengths and
    // one bound serves for both lists.
    for (std::size_t k = 0; k < a.count; ++k)
        if (!same(vertices_[a.first + k], o.vertices_[b.first + k])) return false;
    return std::equal(indices_.begin() + long(a.firstIndex), indices_.begin() + long(a.firstIndex + a.indices), o.indices_.begin() + long(b.firstIndex));
}

bool DrawList::operator==(const DrawList& o) const { return ops_.size() == o.ops_.size() && commonPrefix(o) == ops_.size(); }

std::size_t DrawList::commonPrefix(const DrawList& o) const {
    std::size_t n = std::min(ops_.size(), o.ops_.size()), i = 0;
    while (i < n && sameOp(i, o)) ++i;
    return i;
}

DrawList DrawList::prefix(std::size_t n) const {
    DrawList out;
    out.ops_.assign(ops_.begin(), ops_.begin() + long(std::min(n, ops_.size())));
    // The side arrays are copied whole, not trimmed, so the offsets in the kept operations still
    // hold. An n beyond the end gives the full list.
    out.vertices_ = vertices_;
    out.indices_ = indices_;
    out.calls_ = calls_;
    return out;
}

bool DrawList::uses(const SDL_Texture* t) const {
    return std::any_of(ops_.begin(), ops_.end(), [t](const Op& op) { return op.texture == t; });
}

void DrawList::play(SDL_Renderer* r, std::size_t from) const {
    // clipOn and clip mirror what the renderer has been told, so the clip is sent only when it
    // changes. They start as "no clip", which the reset below makes true.
    bool clipOn = false;
    SDL_Rect clip{};
    SDL_RenderSetClipRect(r, nullptr);
    for (std::size_t i = from; i < ops_.size(); ++i) {
        const Op& op = ops_[i];
        if (op.kind == Op::Call) {
            calls_[op.first]();
            clipOn = false;  // it may have left any clip
            SDL_RenderSetClipRect(r, nullptr);
            continue;
        }
        // A clear leaves the tracked clip alone: a clipped operation after it with the same
        // rectangle needs no new call.
        if (op.kind != Op::Clear && (op.clipped != clipOn || (op.clipped && !same(op.clip, clip)))) {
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
                SDL_RenderFillRectF(r, &op.dst);
                break;
            case Op::Copy:
            case Op::CopyEx:
                SDL_SetTextureColorMod(op.texture, op.r, op.g, op.b);
                SDL_SetTextureAlphaMod(op.texture, op.a);
                if (op.kind == Op::Copy)
                    SDL_RenderCopyF(r, op.texture, src, &op.dst);
                else
                    SDL_RenderCopyExF(r, op.texture, src, &op.dst, op.angle, op.hasCentre ? &op.centre : nullptr, SDL_RendererFlip(op.flip));
                break;
            case Op::Geometry:
                // Indexed triangles with known pixels are first offered to the software
                // rasteriser, if the renderer has a screen surface for it. When draw returns true,
                // the break leaves the switch; otherwise control falls to SDL_RenderGeometry
                // below, which draws the same vertices.
                if (op.pixels && op.indices)
                    if (SDL_Surface* screen = soft_triangles::screenOf(r)) {
                        SDL_BlendMode blend = SDL_BLENDMODE_NONE;
                        SDL_GetTextureBlendMode(op.texture, &blend);
                        SDL_RenderFlush(r);  // what was drawn before it lands first
                        if (soft_triangles::draw(screen, clipOn ? &clip : nullptr, op.pixels, blend, vertices_.data() + op.first, int(op.count),
                                                 indices_.data() + op.firstIndex, int(op.indices)))
                            break;
                    }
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
    // The renderer is left without a clip, whatever it had before the replay.
    SDL_RenderSetClipRect(r, nullptr);
}

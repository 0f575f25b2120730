#include "kept_frame.h"

#include "still_layer.h"

namespace {
void grow(SDL_Rect& into, const SDL_Rect& r, bool& any) {
    if (r.w <= 0 || r.h <= 0) return;
    if (!any)
        into = r;
    else
        SDL_UnionRect(&into, &r, &into);
    any = true;
}
}  // namespace

bool KeptFrame::changed(const DrawList& now, const DrawList& last, SDL_Rect& part) {
    const auto& a = now.ops();
    const auto& b = last.ops();
    if (a.empty() || b.empty() || a[0].kind != DrawList::Op::Clear || b[0].kind != DrawList::Op::Clear) return false;
    std::size_t n = a.size(), m = b.size(), p = now.commonPrefix(last), s = 0;
    while (s < n - p && s < m - p && now.sameCall(n - 1 - s, last, m - 1 - s)) ++s;
    bool any = false;
    part = {0, 0, 0, 0};
    SDL_Rect r;
    for (std::size_t i = p; i < n - s; ++i) {
        if (!now.bounds(i, r)) return false;
        grow(part, r, any);
    }
    for (std::size_t j = p; j < m - s; ++j) {
        if (!last.bounds(j, r)) return false;
        grow(part, r, any);
    }
    if (!any) return true;
    // A call the part would cut through that draws otherwise when cut is drawn whole.
    for (bool more = true; more;) {
        more = false;
        for (std::size_t i = 0; i < n; ++i) {
            SDL_Rect both, whole;
            if (!now.cutByClip(i) || !now.bounds(i, r) || !SDL_IntersectRect(&r, &part, &both)) continue;
            SDL_UnionRect(&part, &r, &whole);
            if (!SDL_RectEquals(&whole, &part)) {
                part = whole;
                more = true;
            }
        }
    }
    return true;
}

void KeptFrame::clear() {
    if (tex_) SDL_DestroyTexture(tex_);
    tex_ = nullptr;
    holds_ = false;
}

bool KeptFrame::ready() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(r_, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    if (tex_ && w == w_ && h == h_) return true;
    clear();
    tex_ = SDL_CreateTexture(r_, format_, SDL_TEXTUREACCESS_TARGET, w, h);
    w_ = w;
    h_ = h;
    if (tex_) SDL_SetTextureBlendMode(tex_, SDL_BLENDMODE_NONE);
    return tex_ != nullptr;
}

void KeptFrame::draw(const DrawList& now, const DrawList& last, StillLayer& still) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r_, &w, &h);
    SDL_Rect part{0, 0, w, h}, screen{0, 0, w, h};
    bool some = changed(now, last, part);
    if (some) SDL_IntersectRect(&part, &screen, &part);
    bool small = some && double(part.w) * part.h <= kMost * double(w) * h;
    // A frame that changes in much of the screen is drawn straight onto it, as without the
    // kept picture: copying the picture as well would cost more than it saves.
    // Nor is the picture begun for one small change between large ones.
    smallRun_ = small ? smallRun_ + 1 : 0;
    if (!small || (!holds_ && smallRun_ < kBegin) || SDL_GetRenderTarget(r_) || !ready() || SDL_SetRenderTarget(r_, tex_) != 0) {
        holds_ = false;
        still.draw(now, last);
        return;
    }
    if (!holds_) {
        still.draw(now, last);  // into the picture, all of it, to go by from now on
    } else {
        if (part.w > 0 && part.h > 0) now.play(r_, 0, &part);
        ++inPart_;
    }
    SDL_SetRenderTarget(r_, nullptr);
    SDL_RenderSetClipRect(r_, nullptr);
    SDL_RenderCopy(r_, tex_, nullptr, nullptr);
    holds_ = true;
}

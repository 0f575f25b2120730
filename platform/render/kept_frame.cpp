#include "platform/render/kept_frame.h"

#include "platform/render/still_layer.h"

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
    std::vector<SDL_Rect> parts;
    const SDL_Rect anywhere{-(1 << 28), -(1 << 28), 1 << 29, 1 << 29};
    if (!now.changedParts(last, anywhere, parts)) return false;
    bool any = false;
    part = {0, 0, 0, 0};
    for (const SDL_Rect& r : parts) grow(part, r, any);
    if (any) now.growOverCuts(part);  // the parts together may cut others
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

/*
 * Draws a frame as one copy of a picture holding its first held_ calls, which ops_ remembers, and
 * plays the rest over it; draw decides for each frame whether make must redraw that picture.
 */
#include "platform/render/still_layer.h"

void StillLayer::clear() {
    if (tex_) SDL_DestroyTexture(tex_);
    tex_ = nullptr;
    ops_.clear();
    held_ = 0;
}

bool StillLayer::make(const DrawList& now, std::size_t n) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(r_, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    if (!tex_ || w != w_ || h != h_) {
        if (tex_) SDL_DestroyTexture(tex_);
        tex_ = SDL_CreateTexture(r_, format_, SDL_TEXTUREACCESS_TARGET, w, h);
        w_ = w;
        h_ = h;
        if (!tex_) return false;
        SDL_SetTextureBlendMode(tex_, SDL_BLENDMODE_NONE);  // opaque: it begins with a clear
    }
    ops_ = now.prefix(n);
    // Stays zero until the picture is complete, so a failed switch of target leaves no layer to
    // copy.
    held_ = 0;
    SDL_Texture* before = SDL_GetRenderTarget(r_);
    if (SDL_SetRenderTarget(r_, tex_) != 0) return false;
    ops_.play(r_);
    SDL_SetRenderTarget(r_, before);
    held_ = n;
    ++made_;
    return true;
}

void StillLayer::draw(const DrawList& now, const DrawList& last) {
    const auto& ops = now.ops();
    bool opaque = !ops.empty() && ops[0].kind == DrawList::Op::Clear;
    // A frame without a leading clear has no still part. With 10 calls held and still fitting, 12
    // still calls keep the layer and 13 make a new one.
    std::size_t still = opaque ? now.commonPrefix(last) : 0;
    bool holds = held_ && now.commonPrefix(ops_) >= held_;
    // A new layer when the old one no longer fits, or when far more of the frame holds still.
    if (opaque && (!holds || still >= held_ + kLeast) && still >= kLeast) holds = make(now, still);
    if (!holds || !held_) {
        now.play(r_);
        return;
    }
    SDL_RenderSetClipRect(r_, nullptr);
    SDL_RenderCopy(r_, tex_, nullptr, nullptr);
    now.play(r_, held_);
}

/*
 * Turns text into textures and keeps them by text, size, weight and colours, so a label is
 * rendered once and then only looked up. get() renders the text and, where there is an outline,
 * the same text again in the outline's colour; compose() blends the two into one surface, and the
 * texture made from it goes into labels_. font() hands out a typeface already set to a size, so it
 * is called right before the get() that uses it, as plain() does. endFrame() moves the frame
 * counter on, which tells labels drawn lately from old ones.
 */
#include "platform/render/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "platform/core/log.h"

namespace {
// A wrap width of 0 breaks lines only at newlines, and the alignment set on the font centres those
// lines. The colour is 0xRRGGBBAA: 0xFF800040 is red 255, green 128, blue 0, alpha 64.
SDL_Surface* render(TTF_Font* f, const std::string& text, unsigned rgba) {
    SDL_Color c{Uint8(rgba >> 24), Uint8(rgba >> 16), Uint8(rgba >> 8), Uint8(rgba)};
    TTF_SetFontWrappedAlign(f, TTF_WRAPPED_ALIGN_CENTER);
    return TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), c, 0);
}

// Premultiplied colour, 0 to 1.
struct Px {
    float r = 0, g = 0, b = 0, a = 0;
};

// v / 255 for every byte v, as the division gives it.
struct Fractions {
    float of[256];
    Fractions() {
        for (int v = 0; v < 256; ++v) of[v] = float(v) / 255.0f;
    }
};
const Fractions kByte;

// Lays `c` (RGBA32) over `out` (width `ow`) with its top left corner at (x, y).
void over(std::vector<Px>& out, int ow, const SDL_Surface* c, int x, int y) {
    // Nothing is clipped here: the caller must have made `out` large enough for the whole of `c`
    // at (x, y).
    const float* f = kByte.of;
    for (int j = 0; j < c->h; ++j) {
        const Uint8* row = static_cast<const Uint8*>(c->pixels) + std::size_t(j) * std::size_t(c->pitch);
        Px* dst = &out[std::size_t(y + j) * std::size_t(ow) + std::size_t(x)];
        for (int i = 0; i < c->w; ++i) {
            const Uint8* p = row + i * 4;
            if (p[3] == 0) continue;
            float a = f[p[3]];
            Px& d = dst[i];
            // What lies below shows through by the share the new layer leaves: two layers of alpha
            // 128 give 0.502, then 0.502 + 0.502 * 0.498 = 0.752.
            float keep = 1 - a;
            d.r = f[p[0]] * a + d.r * keep;
            d.g = f[p[1]] * a + d.g * keep;
            d.b = f[p[2]] * a + d.b * keep;
            d.a = a + d.a * keep;
        }
    }
}

const char* fontPath(bool bold) {
    static const char* boldPaths[] = {"/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
                                      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
    static const char* regPaths[] = {"/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf",
                                     "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
    // The first file that exists wins, so the second path is only a fallback.
    for (const char* p : bold ? boldPaths : regPaths)
        if (std::filesystem::exists(p)) return p;
    return nullptr;
}

// `s` in RGBA32 (null when it cannot be converted).
SDL_Surface* rgba(SDL_Surface* s) { return s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0) : nullptr; }
}  // namespace

// The caller keeps both surfaces and must free them, as well as the new one returned. The fill
// sets the size where there is one, so the outline has to be the same text in the same font.
SDL_Surface* TextCache::compose(SDL_Surface* fill, SDL_Surface* outline, int pad) {
    SDL_Surface* size = fill ? fill : outline;
    if (!size) return nullptr;
    pad = std::max(0, pad);
    int w = size->w + 2 * pad, h = size->h + 2 * pad;
    std::vector<Px> px(std::size_t(w) * std::size_t(h));
    if (SDL_Surface* o = outline && pad > 0 ? rgba(outline) : nullptr) {  // converted once for its eight copies
        // With pad 2 the copies lie at 0, 2 or 4 each way and the text at (2, 2). The middle place
        // is left out because the text itself goes there.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (dx || dy) over(px, w, o, pad + dx * pad, pad + dy * pad);
        SDL_FreeSurface(o);
    }
    if (SDL_Surface* f = rgba(fill)) {
        over(px, w, f, pad, pad);
        SDL_FreeSurface(f);
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) return nullptr;
    auto u8 = [](float v) { return Uint8(std::clamp(std::lround(v * 255.0f), 0L, 255L)); };
    for (int j = 0; j < h; ++j) {
        Uint8* row = static_cast<Uint8*>(out->pixels) + std::size_t(j) * std::size_t(out->pitch);
        for (int i = 0; i < w; ++i) {
            const Px& p = px[std::size_t(j) * std::size_t(w) + std::size_t(i)];
            Uint8* o = row + i * 4;
            // No layer touched this pixel, and the divisions below need an alpha above 0.
            if (p.a <= 0) {
                o[0] = o[1] = o[2] = o[3] = 0;
                continue;
            }
            // Dividing by alpha gives back the straight colour that SDL_BLENDMODE_BLEND works
            // with: red 0.25 at alpha 0.5 becomes 0.5, stored as 128.
            o[0] = u8(p.r / p.a);
            o[1] = u8(p.g / p.a);
            o[2] = u8(p.b / p.a);
            o[3] = u8(p.a);
        }
    }
    return out;
}

const TextCache::Label* TextCache::get(TTF_Font* f, const std::string& text, int px, bool bold, unsigned fill, unsigned outline,
                                       int outlinePx) {
    if (!f || text.empty() || !r_) return nullptr;
    // An outline of alpha 0 and one of width 0 both end as colour 0 and width 0, so they share one
    // entry with the plain text.
    if ((outline & 0xff) == 0) outlinePx = 0;
    if (outlinePx <= 0) outline = 0;
    // The font is not part of the key, so `f` must be the one that belongs to `px` and `bold`.
    Key key{text, px, bold, fill, outline, outlinePx};
    auto it = labels_.find(key);
    if (it != labels_.end()) {
        it->second.used = frame_;
        return it->second.texture ? &it->second : nullptr;
    }
    Label l;
    l.used = frame_;
    l.pad = outlinePx;
    SDL_Surface* s = render(f, text, fill);
    SDL_Surface* o = outlinePx > 0 ? render(f, text, outline) : nullptr;
    if (s) {
        l.w = s->w;
        l.h = s->h;
        SDL_Surface* both = outlinePx > 0 ? compose(s, o, outlinePx) : s;
        if (both) {
            l.texture = SDL_CreateTextureFromSurface(r_, both);
            if (l.texture) SDL_SetTextureBlendMode(l.texture, SDL_BLENDMODE_BLEND);
        }
        // Without an outline `both` is `s` itself, which is freed just below; freeing it here too
        // would free it twice.
        if (both != s) SDL_FreeSurface(both);
    }
    if (s) SDL_FreeSurface(s);
    if (o) SDL_FreeSurface(o);
    // A label that failed is stored as well, with a null texture, so it is not rendered again at
    // each call. The pointer returned holds until endFrame() or clear() drops the entry, since a
    // map does not move its nodes.
    auto& kept = labels_[key] = l;
    return kept.texture ? &kept : nullptr;
}

void TextCache::endFrame() {
    ++frame_;
    if (labels_.size() <= kKept) return;
    // Those drawn in the last frames stay; of the others the least lately drawn go first.
    std::vector<std::pair<long long, Key>> old;
    // With frame_ now at 10, labels last used in frame 7 or before may go; those of 8 and 9 stay
    // even if that leaves more than kKept.
    for (auto& [k, l] : labels_)
        if (l.used < frame_ - 2) old.push_back({l.used, k});
    std::sort(old.begin(), old.end());
    for (std::size_t i = 0; i < old.size() && labels_.size() > kKept; ++i) {
        auto it = labels_.find(old[i].second);
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        labels_.erase(it);
    }
}

TTF_Font* TextCache::font(int px, bool bold) {
    // One font a weight, set to the size asked for before each use (every text is drawn once
    // and kept): a font opened for every size would hold the typeface again each time.
    auto it = fonts_.find(bold);
    // A font that cannot be opened is stored as null, so the search and the error come once for
    // each weight.
    if (it == fonts_.end()) {
        if (!TTF_WasInit()) TTF_Init();
        const char* p = fontPath(bold);
        TTF_Font* f = p ? TTF_OpenFont(p, px) : nullptr;
        if (!f) Log::error("engine: no font to draw text with");
        it = fonts_.emplace(bold, std::make_pair(f, px)).first;
    }
    auto& [f, size] = it->second;
    // The size is noted only when the change worked, so a failed one is tried again at the next
    // call. All sizes of a weight share this one pointer, and a later call may resize it.
    if (f && size != px && TTF_SetFontSize(f, px) == 0) size = px;
    return f;
}

SDL_Texture* TextCache::plain(const std::string& text, int px, bool bold, unsigned rgba, int& w, int& h) {
    const Label* l = get(font(px, bold), text, px, bold, rgba, 0, 0);
    if (!l) return nullptr;
    w = l->w;
    h = l->h;
    return l->texture;
}

// Has to run while the renderer and SDL_ttf are still up, as the textures and fonts depend on
// them. Labels and fonts handed out before are dead afterwards, but the cache can be used again:
// font() opens the typefaces anew.
void TextCache::clear() {
    for (auto& [k, l] : labels_)
        if (l.texture) SDL_DestroyTexture(l.texture);
    labels_.clear();
    for (auto& [k, f] : fonts_)
        if (f.first) TTF_CloseFont(f.first);
    fonts_.clear();
}

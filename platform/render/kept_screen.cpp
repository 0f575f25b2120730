#include "platform/render/kept_screen.h"

#include <cstring>

#include "platform/render/offscreen.h"

namespace {
std::size_t bytesOf(const SDL_Rect& r) { return std::size_t(r.w) * std::size_t(r.h) * 4; }

// The pixels of `r` from the canvas into `to`, row after row, or back (4 bytes a pixel).
void keep(const SDL_Surface* canvas, const SDL_Rect& r, Uint8* to) {
    for (int y = 0; y < r.h; ++y)
        std::memcpy(to + std::size_t(y) * std::size_t(r.w) * 4,
                    static_cast<const Uint8*>(canvas->pixels) + std::size_t(r.y + y) * std::size_t(canvas->pitch) + std::size_t(r.x) * 4,
                    std::size_t(r.w) * 4);
}
// The part `only` (inside `r`) of what was kept of `r` back onto the canvas.
void restore(const Uint8* from, const SDL_Rect& r, const SDL_Rect& only, SDL_Surface* canvas) {
    for (int y = only.y; y < only.y + only.h; ++y)
        std::memcpy(static_cast<Uint8*>(canvas->pixels) + std::size_t(y) * std::size_t(canvas->pitch) + std::size_t(only.x) * 4,
                    from + (std::size_t(y - r.y) * std::size_t(r.w) + std::size_t(only.x - r.x)) * 4, std::size_t(only.w) * 4);
}
}  // namespace

SDL_Surface* KeptScreen::canvasOf(SDL_Renderer* r) {
    if (!r || SDL_GetRenderTarget(r)) return nullptr;
    // Calls are placed in the canvas's own pixels only without a scale or a moved viewport.
    float sx = 0, sy = 0;
    SDL_Rect view{};
    SDL_RenderGetScale(r, &sx, &sy);
    SDL_RenderGetViewport(r, &view);
    if (sx != 1.0f || sy != 1.0f || view.x != 0 || view.y != 0) return nullptr;
    SDL_Surface* s = Offscreen::surfaceOf(r);
    if (!s) {
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(r, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE)) return nullptr;
        SDL_Window* win = SDL_RenderGetWindow(r);
        s = win ? SDL_GetWindowSurface(win) : nullptr;
    }
    if (!s || SDL_MUSTLOCK(s) || s->format->BytesPerPixel != 4) return nullptr;
    return s;
}

void KeptScreen::clear() {
    std::vector<Uint8>().swap(under_);
    at_.clear();
    underValid_ = false;
    holds_ = false;
    from_ = 0;
}

bool KeptScreen::within(const DrawList& now, std::size_t from) const {
    SDL_Rect screen{0, 0, w_, h_};
    for (std::size_t i = from; i < now.size(); ++i) {
        SDL_Rect b, seen;
        if (!now.bounds(i, b)) return false;
        if (!SDL_IntersectRect(&b, &screen, &seen)) continue;  // off the screen: draws nothing
        bool in = false;
        for (const SDL_Rect& a : at_) {
            SDL_Rect both;
            in = in || (SDL_IntersectRect(&seen, &a, &both) && SDL_RectEquals(&both, &seen));
        }
        if (!in) return false;
    }
    return true;
}

std::vector<SDL_Rect> KeptScreen::partsOf(const DrawList& now, std::size_t from) const {
    SDL_Rect screen{0, 0, w_, h_};
    std::vector<SDL_Rect> parts;
    for (std::size_t i = from; i < now.size(); ++i) {
        SDL_Rect b, seen;
        if (!now.bounds(i, b)) return {screen};  // anywhere
        if (SDL_IntersectRect(&b, &screen, &seen)) parts.push_back(seen);
    }
    return DrawList::merged(std::move(parts));
}

bool KeptScreen::tooMuchKept(const DrawList& now) const {
    std::size_t need = 0;
    for (const SDL_Rect& r : partsOf(now, from_)) need += bytesOf(r);
    return 2 * need < under_.size();
}

void KeptScreen::moving(const DrawList& now, std::size_t from, SDL_Surface* canvas) {
    at_ = partsOf(now, from);
    std::size_t bytes = 0;
    for (const SDL_Rect& r : at_) bytes += bytesOf(r);
    if (bytes > budget_) {
        // More than may be kept: nothing is, and the frames are drawn whole meanwhile.
        std::vector<Uint8>().swap(under_);
        at_.clear();
        underValid_ = false;
        now.play(r_, from);
        return;
    }
    // Room for the parts, given back when far more than they need.
    if (under_.capacity() > 4 * bytes) std::vector<Uint8>().swap(under_);
    if (under_.capacity() < bytes) {
        std::vector<Uint8>().swap(under_);
        under_.reserve(bytes);
    }
    under_.resize(bytes);
    SDL_RenderFlush(r_);  // the still calls are on the screen before it is read
    std::size_t offset = 0;
    for (const SDL_Rect& r : at_) {
        keep(canvas, r, under_.data() + offset);
        offset += bytesOf(r);
    }
    from_ = from;
    underValid_ = true;
    now.play(r_, from);
}

void KeptScreen::whole(const DrawList& now, std::size_t still, SDL_Surface* canvas) {
    holds_ = true;
    if (still < kLeast) {
        // Little holds still: nothing is kept aside.
        std::vector<Uint8>().swap(under_);
        at_.clear();
        underValid_ = false;
        now.play(r_);
        return;
    }
    now.play(r_, 0, nullptr, still);
    moving(now, still, canvas);
}

void KeptScreen::draw(const DrawList& now, const DrawList& last) {
    SDL_Surface* canvas = canvasOf(r_);
    const auto& ops = now.ops();
    if (!canvas || ops.empty() || ops[0].kind != DrawList::Op::Clear) {
        // Not a frame that covers the screen, or not a screen that keeps it.
        clear();
        now.play(r_);
        return;
    }
    if (canvas->w != w_ || canvas->h != h_) {
        clear();
        w_ = canvas->w;
        h_ = canvas->h;
    }
    std::size_t still = now.commonPrefix(last);
    if (holds_) {
        SDL_Rect screen{0, 0, w_, h_};
        std::vector<SDL_Rect> parts;
        if (now.changedParts(last, screen, parts)) {
            if (parts.empty()) return;  // the screen shows it
            double area = 0;
            for (const SDL_Rect& p : parts) area += double(p.w) * p.h;
            if (underValid_ && still >= from_ && still < from_ + kLeast && within(now, from_) && !tooMuchKept(now)) {
                // Only the moving calls changed, and inside what was kept aside: that is put
                // back where they changed, and they are drawn again there.
                SDL_RenderFlush(r_);
                for (const SDL_Rect& part : parts) {
                    std::size_t offset = 0;
                    for (const SDL_Rect& r : at_) {
                        SDL_Rect both;
                        if (SDL_IntersectRect(&r, &part, &both)) restore(under_.data() + offset, r, both, canvas);
                        offset += bytesOf(r);
                    }
                    now.play(r_, from_, &part);
                    SDL_RenderFlush(r_);  // drawn before the next part is put back
                }
                ++putBack_;
                return;
            }
            if (area <= kMost * double(w_) * h_) {
                for (const SDL_Rect& part : parts) now.play(r_, 0, &part);
                ++inPart_;
                // What is kept aside still holds if the still calls did not change and the
                // moving ones stayed inside its part.
                if (underValid_ && !(still >= from_ && within(now, from_))) underValid_ = false;
                return;
            }
        }
        if (underValid_ && still >= from_) {
            SDL_RenderFlush(r_);
            std::size_t offset = 0;
            for (const SDL_Rect& r : at_) {
                restore(under_.data() + offset, r, r, canvas);
                offset += bytesOf(r);
            }
            std::size_t from = from_;
            if (still >= from_ + kLeast) {
                // More holds still now: those calls go onto the screen for good.
                now.play(r_, from_, nullptr, still);
                from = still;
            }
            moving(now, from, canvas);
            ++putBack_;
            return;
        }
    }
    whole(now, still, canvas);
}

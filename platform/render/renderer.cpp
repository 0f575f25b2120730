#include "platform/render/renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <tuple>
#include <cmath>
#include <filesystem>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>
#include <optional>
#include <mutex>
#include <condition_variable>
#include <utility>

#include "platform/core/log.h"
#include "platform/gui/button.h"
#include "platform/gui/image.h"
#include "platform/gui/scroll_view.h"
#include "platform/gui/text.h"
#include "platform/os/main_loop.h"
#include "platform/render/cut_surfaces.h"
#include "platform/render/draw_list.h"
#include "platform/render/kept_frame.h"
#include "platform/render/kept_screen.h"
#include "platform/render/offscreen.h"
#include "platform/render/particle_effect.h"
#include "platform/render/picture_raster.h"
#include "platform/render/scene_preparer.h"
#include "platform/render/shapes.h"
#include "platform/render/still_layer.h"
#include "platform/render/text_cache.h"
#include "platform/scene/camera.h"
#include "platform/scene/canvas.h"
#include "platform/scene/cut_out.h"
#include "platform/scene/rect_transform.h"
#include "platform/scene/scene.h"
#include "platform/scene/sprite_renderer.h"
#include "platform/scene/world.h"
#include "platform/scene/world_part.h"

namespace {
// Frame step 9: the world's renderer, when it has one, draws.
struct Drawing : WorldPart {
    explicit Drawing(World& w) : world(w) {}
    void step(bool) override {
        if (auto* r = world.renderer()) r->draw();
    }
    World& world;
};
WORLD_PART(Draw, Drawing);

Uint8 u8(float v) { return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// No picture is rasterised larger than this on a side; a larger one is drawn scaled up.
constexpr int kMaxRaster = 4096;

// Rasterise once per size bucket so growing and shrinking tweens do not re-rasterise.
int bucketed(float px) {
    int p = int(std::ceil(std::min(std::max(1.0f, px), float(kMaxRaster))));  // NaN and huge sizes too
    if (p <= 64) return (p + 3) / 4 * 4;
    // steps of about 12 percent above 64 px
    float step = std::pow(1.125f, std::ceil(std::log(float(p) / 64.0f) / std::log(1.125f)));
    return std::min(kMaxRaster, int(std::ceil(64.0f * step)));
}

// The pixel format of what the renderer draws on: a window's, or the plain surface of a
// headless canvas.
Uint32 screenFormat(SDL_Renderer* r) {
    SDL_Window* w = r ? SDL_RenderGetWindow(r) : nullptr;
    Uint32 f = w ? SDL_GetWindowPixelFormat(w) : Uint32(SDL_PIXELFORMAT_RGBA32);
    return f == SDL_PIXELFORMAT_UNKNOWN ? Uint32(SDL_PIXELFORMAT_ARGB8888) : f;
}

const char* fontPath(bool bold) {
    static const char* boldPaths[] = {"/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
                                      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
    static const char* regPaths[] = {"/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf",
                                     "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
    for (const char* p : bold ? boldPaths : regPaths)
        if (std::filesystem::exists(p)) return p;
    return nullptr;
}
}  // namespace

Renderer::Renderer(SDL_Renderer* r, World& w)
    : r_(r),
      world_(w),
      textCache_(std::make_unique<TextCache>(r)),
      list_(std::make_unique<DrawList>()),
      last_(std::make_unique<DrawList>()),
      still_(std::make_unique<StillLayer>(r, screenFormat(r))),
      kept_(std::make_unique<KeptFrame>(r, screenFormat(r))),
      screen_(std::make_unique<KeptScreen>(r)),
      cuts_(std::make_unique<CutSurfaces>(r)) {
    if (!TTF_WasInit()) TTF_Init();
    if (r_) SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    soft_ = r_ && SDL_GetRendererInfo(r_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

struct Renderer::Batch {
    std::vector<std::tuple<std::string, int, int>> keys;
    std::vector<PictureRaster::Request> asked;
    std::vector<SDL_Surface*> out;  // once joined; taken ones are null
    std::optional<Beside> work;
    // The size each picture comes out, known before its pixels ({0, 0}: only once drawn).
    std::mutex m;
    std::condition_variable cv;
    bool sized = false;
    std::vector<std::pair<int, int>> sizes;
    bool placing = false;  // asks where its pictures go
    void join() {
        if (placing) placeRest();  // none is waited for any longer
        if (work) work->join();
    }
    std::pair<int, int> sizeOf(std::size_t i) {
        std::unique_lock lock(m);
        cv.wait(lock, [&] { return sized; });
        return i < sizes.size() ? sizes[i] : std::pair{0, 0};
    }
    void setSizes(std::vector<std::pair<int, int>> s) {
        {
            std::lock_guard lock(m);
            if (sized) return;
            sizes = std::move(s);
            sized = true;
        }
        cv.notify_all();
    }
    // Where each picture read back goes (the pixels of its texture, or a surface of its own),
    // decided on the main thread while the batch waits for it.
    std::vector<PictureRaster::Place> places;
    std::vector<bool> placed;
    bool allPlaced = false;
    void place(std::size_t i, PictureRaster::Place at) {
        {
            std::lock_guard lock(m);
            if (places.size() < keys.size()) places.resize(keys.size()), placed.resize(keys.size());
            if (i < places.size() && !placed[i]) places[i] = at, placed[i] = true;
        }
        cv.notify_all();
    }
    void placeRest() {  // those not given a place read into surfaces of their own
        {
            std::lock_guard lock(m);
            allPlaced = true;
        }
        cv.notify_all();
    }
    PictureRaster::Place placeOf(std::size_t i) {
        std::unique_lock lock(m);
        cv.wait(lock, [&] { return allPlaced || (i < placed.size() && placed[i]); });
        return i < placed.size() && placed[i] ? places[i] : PictureRaster::Place{};
    }
    ~Batch() {
        join();
        for (SDL_Surface* s : out)
            if (s) SDL_FreeSurface(s);
    }
};

Renderer::Prepared Renderer::prepareAhead(World& w) {
    Renderer ahead(nullptr, w);
    ahead.preparedFor_ = w.scenes().activeHandle();
    ahead.prepare();
    Prepared p;
    p.sceneHandle = ahead.preparedFor_;
    p.width = w.screenWidth();
    p.height = w.screenHeight();
    p.pictures = std::move(ahead.batches_);
    p.sizes = std::move(ahead.lastSize_);
    ahead.batches_.clear();
    return p;
}

void Renderer::adopt(Prepared p) {
    if (p.width != world_.screenWidth() || p.height != world_.screenHeight()) return;  // the batches go with p
    for (auto& b : p.pictures) batches_.push_back(std::move(b));
    for (auto& [k, v] : p.sizes) lastSize_[k] = v;
    // The first frame still looks for art of its own: what the scene's start showed was not
    // there to be found ahead (what was found is taken from the batches).
}

std::pair<Renderer::Batch*, std::size_t> Renderer::inFlight(const std::tuple<std::string, int, int>& key) const {
    for (auto& b : batches_)
        for (std::size_t i = 0; i < b->keys.size(); ++i)
            if (b->keys[i] == key) return {b.get(), i};
    return {nullptr, 0};
}

void Renderer::finishBatches() {
    for (auto& b : batches_) {
        b->join();
        for (std::size_t i = 0; i < b->keys.size(); ++i) {
            SDL_Surface* s = std::exchange(b->out[i], nullptr);
            auto w = awaiting_.find(b->keys[i]);
            if (w == awaiting_.end()) {
                if (s && !rasterised_.emplace(b->keys[i], s).second) SDL_FreeSurface(s);
                continue;
            }
            auto [t, path] = w->second;
            awaiting_.erase(w);
            auto own = own_.find(t);
            if (own != own_.end() && b->placing) SDL_UnlockTexture(t);  // locked while it was written
            SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
            if (s && SDL_GetSurfaceBlendMode(s, &mode) == 0 && mode == SDL_BLENDMODE_NONE && opaque_.insert(t).second && caches_)
                list_->copiesAreOpaque(t);  // the frame being built drew it before this was known
            if (s && own != own_.end() && s->pixels == own->second.pixels) {  // read straight into it
                SDL_FreeSurface(s);
                continue;
            }
            int tw = 0, th = 0;
            SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
            if (!s) {
                opaque_.erase(t);
                Log::error("engine: cannot draw " + path);
                // Its texture is cleared (one handed over from the scene left holds its
                // pixels): nothing is drawn, as without a picture.
                if (SDL_Surface* clear = SDL_CreateRGBSurfaceWithFormat(0, tw, th, 32, SDL_PIXELFORMAT_RGBA32)) {
                    SDL_UpdateTexture(t, nullptr, clear->pixels, clear->pitch);
                    SDL_FreeSurface(clear);
                }
                continue;
            }
            SDL_Surface* c = s;
            if (s->format->format != SDL_PIXELFORMAT_RGBA32 || s->w != tw || s->h != th) {  // not as asked: made to fit
                c = SDL_CreateRGBSurfaceWithFormat(0, tw, th, 32, SDL_PIXELFORMAT_RGBA32);
                if (c) {
                    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
                    SDL_BlitScaled(s, nullptr, c, nullptr);
                }
            }
            if (c) SDL_UpdateTexture(t, nullptr, c->pixels, c->pitch);
            if (c != s && c) SDL_FreeSurface(c);
            SDL_FreeSurface(s);
        }
    }
    batches_.clear();
    awaiting_.clear();
}

void Renderer::dropSpare() {
    for (auto& [size, t] : spare_) destroy(t);
    spare_.clear();
}

SDL_Texture* Renderer::pictureTexture(int w, int h) {
    // In the software renderer a streaming texture's pixels are its own (no second copy), and
    // stay where they are for its life: pictures are read straight into them. Elsewhere
    // (OpenGL) streaming keeps a copy beside, so pictures are handed over instead.
    SDL_Texture* t = SDL_CreateTexture(r_, SDL_PIXELFORMAT_RGBA32, soft_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, w, h);
    if (t && soft_) {
        PictureRaster::Place at;
        if (SDL_LockTexture(t, nullptr, &at.pixels, &at.pitch) == 0) {
            SDL_UnlockTexture(t);
            own_[t] = at;
        }
    }
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

void Renderer::destroy(SDL_Texture* t) {
    forgetPixels(t);
    own_.erase(t);
    opaque_.erase(t);
    SDL_DestroyTexture(t);
}

Renderer::~Renderer() {
    ahead_.reset();
    clearCache();
}

std::vector<ScenePreparer::Picture> Renderer::picturesOf(World& w) {
    Renderer looking(nullptr, w);
    looking.collecting_ = true;
    looking.drawPasses();
    looking.collecting_ = false;
    std::vector<ScenePreparer::Picture> out;
    for (auto& [k, path] : looking.wanted_) out.push_back({k, path});
    return out;
}

void Renderer::prepareNextScenes(bool on) {
    prepareNext_ = on && r_;
    if (!prepareNext_) ahead_.reset();
}

long long Renderer::cutOutsStamped() const { return cuts_->stamps(); }

void Renderer::keepFrames(bool on) {
    keep_ = on;
    kept_->clear();
}

long long Renderer::framesDrawnInPart() const { return kept_->inPart() + screen_->inPart(); }

void Renderer::clearCache() {
    finishBatches();
    dropSpare();
    for (auto& [k, t] : textures_)
        if (t) destroy(t);
    textures_.clear();
    textureUsed_.clear();
    for (auto& [k, t] : texts_) SDL_DestroyTexture(std::get<0>(t));
    texts_.clear();
    textCache_->clear();
    last_->clear();  // its textures are gone
    still_->clear();
    kept_->clear();
    force_ = true;
    for (auto& [k, f] : fonts_)
        if (f.first) TTF_CloseFont(f.first);
    fonts_.clear();
    if (dot_) SDL_DestroyTexture(dot_);
    dot_ = nullptr;
    for (auto& [k, s] : rasterised_) SDL_FreeSurface(s);
    rasterised_.clear();
    lastSize_.clear();
    bucketOf_.clear();
    overlayDrew_.clear();
    if (cuts_) cuts_->clear();
    preparedFor_ = -1;
}

SDL_Surface* rasteriseSprite(const std::string& path, int pw, int ph) { return PictureRaster::rasterise(path, pw, ph); }

SDL_Texture* Renderer::texture(const SpriteAsset& s, int pw, int ph) {
    auto key = std::make_tuple(s.name, pw, ph);
    if (overlayDrawing_) overlayDrew_.insert(key);
    auto it = textures_.find(key);
    if (it != textures_.end()) {
        if (collecting_)
            stillWanted_.insert(key);
        else
            textureUsed_[key] = draws_;
        return it->second;
    }
    if (collecting_) {
        wanted_[key] = s.path;
        return nullptr;
    }
    if (auto [b, i] = inFlight(key); b) {
        // Where the size the picture comes out is known ahead of its pixels, the frame is built
        // with a texture of that size, filled once the picture is ready, before the frame is
        // drawn.
        auto [w, h] = b->sizeOf(i);
        SDL_Texture* t = nullptr;
        if (auto sp = spare_.find({w, h}); sp != spare_.end()) {
            t = sp->second;  // filled whole before it is drawn, as a new one
            spare_.erase(sp);
            opaque_.erase(t);
        } else if (w > 0 && h > 0) {
            t = pictureTexture(w, h);
        }
        if (t) {
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            awaiting_[key] = {t, s.path};
            textures_[key] = t;
            textureUsed_[key] = draws_;
            return t;
        }
        finishBatches();  // wanted now
    }
    SDL_Surface* surf = nullptr;
    auto ready = rasterised_.find(key);
    if (ready != rasterised_.end()) {
        surf = ready->second;
        rasterised_.erase(ready);
    } else {
        // Read back from the cache folder where it was kept (made and kept there otherwise),
        // as the pictures of a scene's first frame are, unless the caches are off.
        surf = caches_ ? PictureRaster::rasteriseAll({{s.path, pw, ph}}, MainLoop::helperThreads() + 1, true)[0] : rasteriseSprite(s.path, pw, ph);
        ++madeOnTheSpot_;
    }
    SDL_Texture* t = nullptr;
    if (!surf) {
        Log::error("engine: cannot draw " + s.path + ": " + IMG_GetError());
    } else {
        if (surf->format->format == SDL_PIXELFORMAT_RGBA32) {
            if ((t = pictureTexture(surf->w, surf->h))) SDL_UpdateTexture(t, nullptr, surf->pixels, surf->pitch);
        } else {
            t = SDL_CreateTextureFromSurface(r_, surf);
        }
        SDL_FreeSurface(surf);
        if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    }
    textures_[key] = t;
    textureUsed_[key] = draws_;
    return t;
}

_TTF_Font* Renderer::font(int px, bool bold) {
    // One font a weight, set to the size asked for before each use (every line of text is
    // drawn once and kept): a font opened for every size would hold the typeface again each time.
    auto it = fonts_.find(bold);
    if (it == fonts_.end()) {
        const char* p = fontPath(bold);
        TTF_Font* f = p ? TTF_OpenFont(p, px) : nullptr;
        if (!f) Log::error("engine: no font to draw text with");
        it = fonts_.emplace(bold, std::make_pair(f, px)).first;
    }
    auto& [f, size] = it->second;
    if (f && size != px && TTF_SetFontSize(f, px) == 0) size = px;
    return f;
}

SDL_Texture* Renderer::textTexture(const std::string& text, int px, bool bold, unsigned rgba, int& w, int& h) {
    auto key = std::make_tuple(text, px, bold, rgba);
    auto it = texts_.find(key);
    if (it != texts_.end()) {
        w = std::get<1>(it->second);
        h = std::get<2>(it->second);
        return std::get<0>(it->second);
    }
    if (collecting_) return nullptr;
    TTF_Font* f = font(px, bold);
    if (!f || text.empty()) return nullptr;
    SDL_Color c{Uint8(rgba >> 24), Uint8(rgba >> 16), Uint8(rgba >> 8), Uint8(rgba)};
    TTF_SetFontWrappedAlign(f, TTF_WRAPPED_ALIGN_CENTER);
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), c, 0);
    if (!s) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(r_, s);
    w = s->w;
    h = s->h;
    SDL_FreeSurface(s);
    texts_[key] = {t, w, h};
    return t;
}

SDL_Texture* Renderer::dotTexture() {
    if (dot_ || !r_) return dot_;
    const int n = 64;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_RGBA32);
    auto* px = static_cast<Uint32*>(s->pixels);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
            float d = std::sqrt(dx * dx + dy * dy);
            float a = std::clamp((1.0f - d) * 4.0f, 0.0f, 1.0f);
            px[y * (s->pitch / 4) + x] = SDL_MapRGBA(s->format, 255, 255, 255, Uint8(a * 255));
        }
    dot_ = SDL_CreateTextureFromSurface(r_, s);
    SDL_SetTextureBlendMode(dot_, SDL_BLENDMODE_BLEND);
    SDL_FreeSurface(s);
    return dot_;
}

// Drawing calls; the pass that only looks for missing art draws nothing.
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

void Renderer::copy(SDL_Texture* t, const SDL_Rect* src, const SDL_FRect* dst) {
    if (collecting_) return;
    SDL_FRect d = *dst;
    SDL_Rect cut;
    if (!fitToOutput(r_, t, src, cut, d, SDL_FLIP_NONE, 0)) return;
    // An opaque picture drawn pixel for pixel, untinted, covers what is below it: copied, not
    // blended (the same pixels, a plain copy of rows in the software renderer).
    bool plain = false;
    if (caches_ && !src && opaque_.count(t)) {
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

void Renderer::copyEx(SDL_Texture* t, const SDL_Rect* src, const SDL_FRect* dst, double angle, const SDL_FPoint* c, int f) {
    if (collecting_) return;
    SDL_FRect d = *dst;
    SDL_Rect cut;
    if (!fitToOutput(r_, t, src, cut, d, f, angle)) return;
    if (caches_ && angle == 0 && !c && !cutToClip(r_, t, src, cut, d, f)) return;
    // Upside down and pixel for pixel (a band's backdrop, cut to its rows), it goes row by row:
    // the software renderer would first copy the part out, turn that, and then draw it, three
    // passes over every pixel. The same pixels land.
    if (caches_ && soft_ && angle == 0 && !c && f == SDL_FLIP_VERTICAL) {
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
void Renderer::fill(const SDL_FRect* r) {
    if (!collecting_) list_->fill(r_, *r);
}
void Renderer::clipTo(const SDL_Rect* r) {
    if (!collecting_) SDL_RenderSetClipRect(r_, r);
}
void Renderer::drawColor(Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    if (!collecting_) SDL_SetRenderDrawColor(r_, r, g, b, a);
}

SDL_Texture* Renderer::picture(const void* who, const SpriteAsset& s, SDL_FRect& dst, float bucketW, float bucketH, int* pw, int* ph) {
    // A picture that holds still is rasterised at exactly the size it is drawn and drawn
    // pixel for pixel (the quick path); one that grows or shrinks uses a size bucket, scaled,
    // so that it is not rasterised again every frame.
    auto& last = lastSize_[who];
    bool still = collecting_ || (std::abs(last.first - dst.w) < 0.01f && std::abs(last.second - dst.h) < 0.01f);
    last = {dst.w, dst.h};
    bool fits = dst.w >= 1 && dst.h >= 1 && dst.w <= kMaxRaster && dst.h <= kMaxRaster;
    if (!still || !fits) {
        if (pw) *pw = bucketed(bucketW), *ph = bucketed(bucketH);
        if (!collecting_) bucketOf_[who] = std::make_tuple(s.name, bucketed(bucketW), bucketed(bucketH));
        return texture(s, bucketed(bucketW), bucketed(bucketH));
    }
    dst = {std::round(dst.x), std::round(dst.y), std::round(dst.w), std::round(dst.h)};
    if (pw) *pw = int(dst.w), *ph = int(dst.h);
    if (auto b = bucketOf_.find(who); b != bucketOf_.end() && !collecting_) {
        // Come to rest after growing or shrinking: the size bucket it was drawn from is left
        // over. Unless something else drew it this frame it goes, before the picture of the
        // size it rests at is made (a large one would be held twice meanwhile), when the
        // pictures are over their bound; else with the stale pictures.
        if (auto u = textureUsed_.find(b->second); u != textureUsed_.end() && u->second < draws_) {
            u->second = draws_ - kStaleDraws - 1;
            if (textureBytes() > kTextureBytes) dropTexture(b->second);
        }
        bucketOf_.erase(b);
    }
    return texture(s, int(dst.w), int(dst.h));
}

const SDL_Surface* Renderer::pixelsOf(const SpriteAsset& s, int pw, int ph, SDL_Texture* t) {
    if (collecting_ || !t || !Offscreen::surfaceOf(r_)) return nullptr;
    auto it = pixels_.find(t);
    if (it != pixels_.end()) return it->second;
    SDL_Surface* out = nullptr;
    Uint32 format = 0;
    int tw = 0, th = 0;
    bool fits = SDL_QueryTexture(t, &format, nullptr, &tw, &th) == 0 && tw == pw && th == ph;
    if (auto own = own_.find(t); own != own_.end()) {
        // The texture's own pixels, as they are (no copy).
        if (fits) out = SDL_CreateRGBSurfaceWithFormatFrom(own->second.pixels, tw, th, 32, own->second.pitch, format);
        pixels_[t] = out;
        return out;
    }
    // The picture again, in the texture's format.
    if (fits)
        if (SDL_Surface* surf = rasteriseSprite(s.path, pw, ph)) {
            out = SDL_ConvertSurfaceFormat(surf, format, 0);
            SDL_FreeSurface(surf);
            if (out && (out->w != tw || out->h != th)) {
                SDL_FreeSurface(out);
                out = nullptr;
            }
        }
    pixels_[t] = out;
    return out;
}

void Renderer::forgetPixels(SDL_Texture* t) {
    auto it = pixels_.find(t);
    if (it == pixels_.end()) return;
    if (it->second) SDL_FreeSurface(it->second);
    pixels_.erase(it);
}

void Renderer::geometry(SDL_Texture* t, const ScreenQuad& q, unsigned rgba, const SDL_Surface* pixels) {
    if (collecting_) return;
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
    list_->geometry(r_, t, v.data(), int(v.size()), idx.data(), int(idx.size()), caches_ ? pixels : nullptr);
}

void Renderer::prepare() {
    // A new scene brings art that is not rasterised yet: find it all with a pass that draws
    // nothing, then rasterise it on every core at once.
    collecting_ = true;
    wanted_.clear();
    stillWanted_.clear();
    drawPasses();
    collecting_ = false;
    // The pictures of the scene before that this one does not draw go first (a later visit
    // reads them back from the cache folder), so that two scenes' art is never held at once;
    // those of a size the new scene asks for are handed to it instead. What the overlay drew
    // (a banner shown over every scene) stays: its frame draws it again straight away.
    std::map<std::pair<int, int>, int> asked;
    for (auto& [k, path] : wanted_) ++asked[{std::get<1>(k), std::get<2>(k)}];
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second && !stillWanted_.count(it->first) && !overlayDrew_.count(it->first)) {
            forgetPixels(it->second);
            int tw = 0, th = 0;
            SDL_QueryTexture(it->second, nullptr, nullptr, &tw, &th);
            if (auto a = asked.find({tw, th}); a != asked.end() && a->second > 0) {
                --a->second;
                spare_.emplace(a->first, it->second);
            } else {
                destroy(it->second);
            }
            textureUsed_.erase(it->first);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = rasterised_.begin(); it != rasterised_.end();) {
        if (wanted_.count(it->first)) {
            wanted_.erase(it->first);  // made ahead
            ++it;
        } else {
            SDL_FreeSurface(it->second);
            it = rasterised_.erase(it);
        }
    }
    last_->clear();  // it drew with some of them
    still_->clear();
    std::erase_if(wanted_, [&](const auto& w) { return inFlight(w.first).first != nullptr; });  // found ahead
    if (ahead_) {
        std::vector<ScenePreparer::Picture> drawn;
        for (auto& [k, path] : wanted_) drawn.push_back({k, path});
        ahead_->firstDrawn(world_.scenes().activeName(), drawn);
    }
    if (ahead_)  // made while the scene before played
        for (auto it = wanted_.begin(); it != wanted_.end();) {
            if (SDL_Surface* s = ahead_->take(it->first)) {
                if (auto [at, fresh] = rasterised_.emplace(it->first, s); !fresh) SDL_FreeSurface(s);
                it = wanted_.erase(it);
            } else {
                ++it;
            }
        }
    kept_->clear();
    screen_->clear();
    if (wanted_.empty()) return;
    // Rasterised beside while the frame is built (finishBatches waits for them before it is
    // drawn); kept in the cache folder (and read back from it), unless the caches are off.
    auto b = std::make_shared<Batch>();
    for (auto& [key, path] : wanted_) {
        b->keys.push_back(key);
        b->asked.push_back({path, std::get<1>(key), std::get<2>(key)});
    }
    b->out.assign(b->keys.size(), nullptr);
    Batch* raw = b.get();
    bool kept = caches_;
    // In the software renderer the textures are made now, at the sizes told ahead, and the
    // pictures read back from the cache folder go straight into them.
    raw->placing = soft_;
    PictureRaster::Into into;
    if (raw->placing) into = [raw](std::size_t i) { return raw->placeOf(i); };
    b->work.emplace([raw, kept, into] {
        auto t0 = std::chrono::steady_clock::now();
        raw->out = PictureRaster::rasteriseAll(
            raw->asked, MainLoop::helperThreads() + 1, kept, [raw](const std::vector<std::pair<int, int>>& s) { raw->setSizes(s); }, into);
        raw->setSizes({});  // (where they were not told) no texture waits in vain
        char buf[96];
        std::snprintf(buf, sizeof buf, "%zu pictures rasterised in %.1f ms", raw->asked.size(),
                      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        Log::engine(buf);
    });
    batches_.push_back(std::move(b));
    if (raw->placing) placeBatch(*raw);
}

void Renderer::placeBatch(Batch& b) {
    // The largest first: it takes longest to read. A texture of the scene left of that size
    // is taken where there is one (its pixels are all read anew).
    std::vector<std::size_t> order(b.keys.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::vector<std::pair<int, int>> sizes(order.size());
    for (std::size_t i : order) sizes[i] = b.sizeOf(i);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t c) {
        return (long long)sizes[a].first * sizes[a].second > (long long)sizes[c].first * sizes[c].second;
    });
    for (std::size_t i : order) {
        auto [w, h] = sizes[i];
        if (w <= 0 || h <= 0 || textures_.count(b.keys[i])) continue;  // made when it is drawn
        SDL_Texture* t = nullptr;
        auto range = spare_.equal_range({w, h});
        auto sp = std::find_if(range.first, range.second, [&](const auto& e) { return own_.count(e.second) > 0; });
        if (sp == range.second) sp = range.first;
        if (sp != range.second) {
            t = sp->second;
            spare_.erase(sp);
            opaque_.erase(t);  // another picture
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        } else {
            t = pictureTexture(w, h);
        }
        if (!t) continue;
        awaiting_[b.keys[i]] = {t, b.asked[i].path};
        textures_[b.keys[i]] = t;
        textureUsed_[b.keys[i]] = draws_;
        PictureRaster::Place at;
        if (own_.count(t) && SDL_LockTexture(t, nullptr, &at.pixels, &at.pitch) == 0) b.place(i, at);
    }
    b.placeRest();
}

void Renderer::draw() {
    int handle = world_.scenes().activeHandle();
    bool shown = handle != preparedFor_;
    if (shown) {
        preparedFor_ = handle;
        if (prepareNext_ && !ahead_)  // a thread beside the frames (one picture at a time), none where there are none
            ahead_ = std::make_unique<ScenePreparer>(world_, &Renderer::picturesOf, std::min(1u, MainLoop::helperThreads()), caches_);
        prepare();
        if (ahead_) ahead_->sceneShown(world_.scenes().activeName());
    }
    list_->clear();
    drawPasses();
    if (!batches_.empty()) finishBatches();  // the pictures the frame was built with
    if (!spare_.empty()) dropSpare();
    textCache_->endFrame();
    // A cut-out stamped into a sprite's picture (or stamped out afresh) changes its pixels,
    // not the calls: draw anew.
    if (long long stamps = cuts_->changes(); stamps != stampsSeen_) {
        stampsSeen_ = stamps;
        force_ = true;
        still_->clear();
        kept_->clear();
        screen_->clear();
    }
    // A frame that would draw just what the last one drew is not drawn again where resting is
    // allowed (the window still shows it).
    bool same = rest_ && !force_ && *list_ == *last_;
    if (!same) {
        // What holds still since the last frame from one picture of the screen's size, unless
        // a photo's copy of the frame is held (it takes the layer's room meanwhile). The heavy
        // scenes keep it too: drawn call by call they cost as much as drawing naively.
        bool room = !(roomTaken_ && roomTaken_());
        // A screen that keeps its pixels is drawn on as it is: only where the frame changed,
        // or under what moves; nothing of the screen's size is held beside it.
        bool onScreen = caches_ && room && keepScreen_ && KeptScreen::canvasOf(r_);
        if (force_ || !onScreen) screen_->clear();
        if (onScreen) {
            // What is kept aside and the pictures together stay within kPictureBytes.
            unsigned long long pictures = textureBytes();
            screen_->setBudget(pictures < kPictureBytes ? std::size_t(kPictureBytes - pictures) : 0);
            screen_->draw(*list_, *last_);
            if (still_->held()) still_->clear();
        } else if (caches_ && keep_) {
            kept_->draw(*list_, *last_, *still_);  // only where it changed, if that is a small part
        } else if (caches_ && room) {
            still_->draw(*list_, *last_);
        } else {
            if (still_->held()) still_->clear();
            list_->play(r_);
        }
        if (!caches_ || !keep_ || onScreen) kept_->clear();
        ++framesDrawn_;
    }
    drew_ = !same;
    force_ = false;
    std::swap(list_, last_);
    if (shown) trimAt_ = draws_ + 2;  // what the scene before held is gone by then
    ++draws_;
    boundTextures();
    if (draws_ == trimAt_) MainLoop::giveBackMemory();
    if (ahead_) ahead_->frame(!world_.pointerHeld());
}

unsigned long long Renderer::textureBytes() const {
    unsigned long long total = 0;
    for (auto& [k, t] : textures_)
        if (t) total += 4ull * unsigned(std::get<1>(k)) * unsigned(std::get<2>(k));
    return total;
}

void Renderer::dropTexture(const std::tuple<std::string, int, int>& key) {
    auto it = textures_.find(key);
    if (it == textures_.end()) return;
    if (it->second) destroy(it->second);
    textures_.erase(it);
    textureUsed_.erase(key);
    // The last frame drew with it: nothing drawn before may be gone by any more.
    still_->clear();
    kept_->clear();
    screen_->clear();
    force_ = true;
}

void Renderer::boundTextures() {
    // Pictures the scene has not drawn for a while go once all of them together pass the
    // bound, those left longest first; one drawn again is made again (from the cache folder
    // where there is one). What the scene draws now always stays.
    auto bytes = [](const std::tuple<std::string, int, int>& k) { return 4ull * unsigned(std::get<1>(k)) * unsigned(std::get<2>(k)); };
    unsigned long long total = textureBytes();
    std::vector<std::pair<long long, std::tuple<std::string, int, int>>> stale;
    for (auto& [k, t] : textures_) {
        // What the overlay drew last stays while it shows: a frame that leaves its part as it
        // was does not draw it (nor use its pictures) again.
        if (!t || overlayDrew_.count(k)) continue;
        long long used = textureUsed_.count(k) ? textureUsed_[k] : 0;
        if (used < draws_ - kStaleDraws) stale.push_back({used, k});
    }
    if (total <= kTextureBytes || stale.empty()) return;
    std::sort(stale.begin(), stale.end());
    for (auto& [used, k] : stale) {
        if (total <= kTextureBytes) break;
        total -= bytes(k);
        // Nothing drawn lately used it; what holds still is drawn anew all the same, so that
        // no call kept can point at a texture that went.
        dropTexture(k);
    }
    MainLoop::giveBackMemory();  // the smaller ones leave holes in the heap
}

void Renderer::drawPasses() {
    spritesDrawn_ = 0;
    Camera* cam = Camera::mainCamera();
    Color bg = cam ? cam->background : Color{1, 0.94f, 0.96f, 1};
    ScreenRect v = world_.view();
    SDL_Rect* clip = &viewClip_;
    *clip = {int(std::lround(v.x)), int(std::lround(v.y)), int(std::lround(v.w)), int(std::lround(v.h))};
    clipTo(nullptr);
    drawColor(u8(bg.r), u8(bg.g), u8(bg.b), 255);
    if (!collecting_) list_->clearScreen(r_);
    Overlay* over = collecting_ ? nullptr : world_.overlay();
    if (over && over->coversScreen()) cam = nullptr;  // a full-screen advert: the game is not seen
    bool whole = clip->x == 0 && clip->y == 0 && clip->w == world_.screenWidth() && clip->h == world_.screenHeight();
    if (cam && !whole) drawBands();
    // Everything else stays inside the picture.
    clipTo(clip);
    if (cam) {
        drawWorld();
        drawParticles(false);
    }
    if (!over || !over->coversScreen()) drawUi();
    clipTo(clip);
    if (cam) drawParticles(true);
    clipTo(nullptr);
    if (!collecting_ && r_) {
        Overlay* ov = world_.overlay();
        if (!ov || !ov->onScreen()) overlayDrew_.clear();
        if (ov && ov->onScreen()) {  // in its place
            auto draw = [this, ov] {
                overlayDrew_.clear();
                overlayDrawing_ = true;
                ov->draw(*this);
                overlayDrawing_ = false;
            };
            SDL_FRect within;
            std::vector<float> look;
            if (ov->drawnAs(within, look))
                list_->call(draw, within, std::move(look));
            else
                list_->call(draw);
        }
    }
    drawUi(true);
}

namespace {
// Whether a rectangle meets a rectangle of the screen by more than float rounding.
bool meets(const SDL_FRect& a, const SDL_Rect& r) {
    constexpr float kTouch = 0.01f;
    return a.x + a.w > r.x + kTouch && a.x < r.x + r.w - kTouch && a.y + a.h > r.y + kTouch && a.y < r.y + r.h - kTouch;
}

// Whether the rectangle around a quad meets a rectangle of the screen.
// Art that only touches the rectangle's edge (the sky above a picture that ends there) does
// not meet it: no pixel of it would show.
bool meets(const ScreenQuad& q, const SDL_Rect& r) {
    float ex = std::abs(q.u.x) / 2 + std::abs(q.v.x) / 2, ey = std::abs(q.u.y) / 2 + std::abs(q.v.y) / 2;
    SDL_FRect box{q.c.x - ex, q.c.y - ey, 2 * ex, 2 * ey};
    return meets(box, r);
}
}  // namespace

void Renderer::drawBands() {
    // The bands beside the picture show the backdrop mirrored at the picture's edges, copy by
    // copy, so that its pattern runs on without a seam; a light veil keeps the picture ahead.
    Camera* cam = Camera::mainCamera();
    float ppu = cam->pixelsPerUnit();
    ScreenRect v = world_.view();
    const float sw = float(world_.screenWidth()), sh = float(world_.screenHeight());
    std::vector<SpriteRenderer*> list;
    for (auto* c : world_.activeComponents()) {
        if (!(c->kind() & Component::SpriteKind)) continue;
        auto* sr = static_cast<SpriteRenderer*>(c);
        if (sr->enabled() && sr->sprite && sr->backdrop) list.push_back(sr);
    }
    std::stable_sort(list.begin(), list.end(), [](auto* a, auto* b) { return a->sortingOrder < b->sortingOrder; });
    // Copies needed on each side: enough to reach the screen's edges.
    int left = int(std::ceil(v.x / v.w)), right = int(std::ceil((sw - v.x - v.w) / v.w));
    int up = int(std::ceil(v.y / v.h)), down = int(std::ceil((sh - v.y - v.h) / v.h));
    auto floorDiv = [](int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
    for (SpriteRenderer* sr : list) {
        GameObject* o = sr->owner();
        Vec3 sc = o->lossyScale();
        if (sc.x == 0 || sc.y == 0 || sr->color.a <= 0) continue;
        const SpriteAsset& s = *sr->sprite;
        float w = s.width / 100.0f * std::abs(sc.x) * ppu, h = s.height / 100.0f * std::abs(sc.y) * ppu;
        Vec2 c = cam->worldToScreen(o->position());
        SDL_FRect dst{c.x - w / 2, c.y - h / 2, w, h};
        int baseFlip = SDL_FLIP_NONE;
        if (sr->flipX != (sc.x < 0)) baseFlip |= SDL_FLIP_HORIZONTAL;
        if (sc.y < 0) baseFlip |= SDL_FLIP_VERTICAL;
        // Where each copy lands, and the band it shows in.
        auto copyOf = [&](int i, int j, const SDL_FRect& from, SDL_Rect& cell, int& flip) {
            cell = {int(std::lround(v.x + i * v.w)), int(std::lround(v.y + j * v.h)), int(std::lround(v.w)), int(std::lround(v.h))};
            SDL_FRect d = from;
            flip = baseFlip;
            // An odd copy is the picture mirrored at the edge between it and its neighbour.
            if (i % 2) {
                d.x = 2 * (v.x + floorDiv(i + 1, 2) * v.w) - (from.x + from.w);
                flip ^= SDL_FLIP_HORIZONTAL;
            } else {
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
        auto seenIn = [](const SDL_FRect& d, const SDL_Rect& cell) {
            SDL_Rect at{int(std::floor(d.x)), int(std::floor(d.y)), int(std::ceil(d.w)) + 1, int(std::ceil(d.h)) + 1}, seen;
            return SDL_IntersectRect(&at, &cell, &seen) == SDL_TRUE;
        };
        // A picture no band shows is not made (art beyond the picture, on this screen's shape).
        bool shown = false;
        for (int i = -left; i <= right && !shown; ++i)
            for (int j = -up; j <= down && !shown; ++j) {
                if (i == 0 && j == 0) continue;
                SDL_Rect cell;
                int flip;
                SDL_FRect d = copyOf(i, j, dst, cell, flip);
                shown = meets(d, cell);
            }
        if (!shown) continue;
        SDL_Texture* t = picture(sr, s, dst, s.width * ppu / 100.0f, s.height * ppu / 100.0f);
        if (!t) continue;
        SDL_SetTextureColorMod(t, u8(sr->color.r), u8(sr->color.g), u8(sr->color.b));
        SDL_SetTextureAlphaMod(t, u8(sr->color.a));
        for (int i = -left; i <= right; ++i)
            for (int j = -up; j <= down; ++j) {
                if (i == 0 && j == 0) continue;
                SDL_Rect cell;
                int flip;
                SDL_FRect d = copyOf(i, j, dst, cell, flip);
                if (!seenIn(d, cell)) continue;  // this copy misses its band
                clipTo(&cell);
                if (flip == SDL_FLIP_NONE)
                    copy(t, nullptr, &d);
                else
                    copyEx(t, nullptr, &d, 0, nullptr, flip);
            }
    }
    clipTo(nullptr);
    if (collecting_) return;
    drawColor(40, 20, 40, 64);
    SDL_FRect bands[4] = {{0, 0, v.x, sh}, {v.x + v.w, 0, sw - v.x - v.w, sh}, {v.x, 0, v.w, v.y}, {v.x, v.y + v.h, v.w, sh - v.y - v.h}};
    for (auto& b : bands)
        if (b.w > 0 && b.h > 0) fill(&b);
}

void Renderer::drawWorld() {
    Camera* cam = Camera::mainCamera();
    float ppu = cam->pixelsPerUnit();
    std::vector<std::pair<SpriteRenderer*, std::size_t>> list;
    std::vector<CutOut*> masks;
    std::size_t i = 0;
    for (auto* c : world_.activeComponents()) {
        if (c->kind() & Component::CutOutKind) {
            if (c->enabled() && static_cast<CutOut*>(c)->sprite) masks.push_back(static_cast<CutOut*>(c));
            continue;
        }
        if (!(c->kind() & Component::SpriteKind)) continue;
        auto* sr = static_cast<SpriteRenderer*>(c);
        if (sr->enabled() && sr->sprite) list.push_back({sr, i++});
    }
    if (!collecting_) cuts_->begin(masks, *cam);
    std::stable_sort(list.begin(), list.end(), [](auto& a, auto& b) { return a.first->sortingOrder < b.first->sortingOrder; });
    for (auto& [sr, idx] : list) {
        GameObject* o = sr->owner();
        Vec3 sc = o->lossyScale();
        if (sc.x == 0 || sc.y == 0 || sr->color.a <= 0) continue;
        const SpriteAsset& s = *sr->sprite;
        float w = 0, h = 0;
        ScreenQuad q = spriteQuad(*o, s, sr->flipX, *cam, w, h);
        float base = std::max(std::abs(sc.x), std::abs(sc.y));
        float b = base <= 1.25f ? 1.0f : (base <= 2.5f ? 2.0f : 4.0f);
        float rasterScale = ppu / 100.0f * std::min(b, std::max(1.0f, base));
        SDL_FRect dst{q.c.x - w / 2, q.c.y - h / 2, w, h};
        // Backdrop art that lies beyond the picture (the extra sky and floor a taller or wider
        // screen shows) is not seen here: its picture is not made at all (the bands draw their
        // own copies of it, where they show it).
        if (sr->backdrop && !meets(q, viewClip_)) {
            lastSize_[sr] = {dst.w, dst.h};
            continue;
        }
        int pw = 0, ph = 0;
        SDL_Texture* t = picture(sr, s, dst, s.width * rasterScale, s.height * rasterScale, &pw, &ph);
        if (!t) continue;
        // In the plane (turned about z only, or mirrored) the picture is a turned rectangle;
        // turned about x or y it is foreshortened and drawn as a grid of triangles.
        bool flat = std::abs(o->rotation().rotate({0, 0, 1}).z) > 0.99999f;
        double angle = 0;
        int flip = SDL_FLIP_NONE;
        if (flat) {
            angle = std::atan2(q.u.y, q.u.x) * 180.0 / 3.14159265358979;
            bool mirrored = q.u.x * q.v.y - q.u.y * q.v.x < 0;
            if (std::abs(angle) < 1e-3) {
                angle = 0;
                flip = mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
            } else if (std::abs(std::abs(angle) - 180.0) < 1e-3) {
                angle = 0;
                flip = mirrored ? SDL_FLIP_HORIZONTAL : (SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL);
            } else {
                flip = mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
            }
            // The picture lands on dst (rounded for the pixel-for-pixel path).
            auto along = [](Vec2 v, float len) {
                float n = std::sqrt(v.x * v.x + v.y * v.y);
                return n > 0 ? v * (len / n) : v;
            };
            q = {{dst.x + dst.w / 2, dst.y + dst.h / 2}, along(q.u, dst.w), along(q.v, dst.h)};
        }
        SDL_Texture* own = t;
        if (!collecting_ && cuts_->any())
            if (SDL_Texture* cut = cuts_->picture(sr, s, pw, ph, q)) t = cut;
        if (flat) {
            SDL_SetTextureColorMod(t, u8(sr->color.r), u8(sr->color.g), u8(sr->color.b));
            SDL_SetTextureAlphaMod(t, u8(sr->color.a));
            if (angle == 0 && flip == SDL_FLIP_NONE)
                copy(t, nullptr, &dst);
            else
                copyEx(t, nullptr, &dst, angle, nullptr, SDL_RendererFlip(flip));
        } else {
            geometry(t, q, (unsigned(u8(sr->color.r)) << 24) | (unsigned(u8(sr->color.g)) << 16) | (unsigned(u8(sr->color.b)) << 8) |
                               unsigned(u8(sr->color.a)), t == own && caches_ ? pixelsOf(s, pw, ph, t) : nullptr);
        }
        ++spritesDrawn_;
    }
}

void Renderer::drawParticles(bool overlay) {
    Camera* cam = Camera::mainCamera();
    float ppu = cam->pixelsPerUnit();
    for (auto* c : world_.activeComponents()) {
        if (!(c->kind() & Component::ParticleKind)) continue;
        auto* pe = static_cast<ParticleEffect*>(c);
        if (pe->overlay != overlay || !pe->isPlaying()) continue;
        SDL_Texture* t = nullptr;
        if (pe->sprite) {
            int px = bucketed(std::max(8.0f, pe->startSize * ppu));
            t = texture(*pe->sprite, px, px);
        }
        if (!t) t = dotTexture();
        for (auto& p : pe->particles()) {
            float k = std::min(1.0f, p.age / p.life);
            float alpha = k < 0.7f ? 1.0f : 1.0f - (k - 0.7f) / 0.3f;
            float size = p.size * ppu;
            Vec2 s = cam->worldToScreen(p.pos);
            SDL_FRect dst{s.x - size / 2, s.y - size / 2, size, size};
            SDL_SetTextureColorMod(t, u8(p.color.r), u8(p.color.g), u8(p.color.b));
            SDL_SetTextureAlphaMod(t, u8(p.color.a * alpha));
            copyEx(t, nullptr, &dst, p.angle, nullptr, SDL_FLIP_NONE);
        }
    }
}

namespace {
// Whether a rectangle covers another one (to the pixel).
bool coversWhole(const SDL_FRect& a, const SDL_Rect& b) {
    return b.w > 0 && b.h > 0 && a.x <= b.x + 1 && a.y <= b.y + 1 && a.x + a.w >= b.x + b.w - 1 && a.y + a.h >= b.y + b.h - 1;
}
}  // namespace

void Renderer::drawUi(bool aboveOverlay) {
    std::vector<Canvas*> canvases = world_.findAll<Canvas>();
    std::erase_if(canvases, [&](Canvas* c) { return c->aboveOverlay != aboveOverlay; });
    std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
    for (Canvas* cv : canvases) {
        float k = cv->scaleFactor();
        std::function<void(GameObject*, const SDL_Rect*)> walk = [&](GameObject* o, const SDL_Rect* clip) {
            if (!o->activeSelf() || o->destroyRequested()) return;
            SDL_Rect myClip;
            const SDL_Rect* childClip = clip;
            if (auto* rt = o->get<RectTransform>()) {
                Rect r = rt->canvasRect();
                Vec2 tl = cv->canvasToScreen({r.x, r.y + r.h});
                SDL_FRect dst{tl.x, tl.y, r.w * k, r.h * k};
                if (auto* b = o->get<Button>(); b && b->held() && b->enabled()) {
                    float f = b->pressScale;
                    dst = {dst.x + dst.w * (1 - f) / 2, dst.y + dst.h * (1 - f) / 2, dst.w * f, dst.h * f};
                }
                clipTo(clip);
                if (auto* img = o->get<Image>(); img && img->enabled() && img->color.a > 0 && dst.w > 0 && dst.h > 0) {
                    if (img->sprite) {
                        const SpriteAsset& s = *img->sprite;
                        SDL_FRect d = dst;
                        if (img->preserveAspect && s.width > 0 && s.height > 0) {
                            float fit = std::min(dst.w / s.width, dst.h / s.height);
                            d = {dst.x + (dst.w - s.width * fit) / 2, dst.y + (dst.h - s.height * fit) / 2, s.width * fit, s.height * fit};
                        }
                        float rs = std::max(d.w / s.width, d.h / s.height);
                        float b = rs <= k * 1.25f ? k : rs;
                        SDL_Texture* t = picture(img, s, d, s.width * b, s.height * b);
                        if (t) {
                            SDL_SetTextureColorMod(t, u8(img->color.r), u8(img->color.g), u8(img->color.b));
                            SDL_SetTextureAlphaMod(t, u8(img->color.a));
                            copy(t, nullptr, &d);
                            ++spritesDrawn_;
                        }
                    } else {
                        if (img->cornerRadius > 0) {
                            if (!collecting_) {
                                SDL_Renderer* to = r_;
                                float radius = img->cornerRadius * k;
                                Color c = img->color;
                                // Drawn straight through SDL, in its place among the kept calls.
                                list_->call([to, dst, radius, c] { shapes::roundRect(to, dst.x, dst.y, dst.w, dst.h, radius, c); }, dst,
                                            {radius, c.r, c.g, c.b, c.a});
                            }
                        } else {
                            drawColor(u8(img->color.r), u8(img->color.g), u8(img->color.b), u8(img->color.a));
                            // A plain colour over the whole picture (the dim behind a panel)
                            // reaches into the bands beside it too.
                            if (const SDL_Rect* d = clip; d && coversWhole(dst, *d) && coversWhole(dst, viewClip_)) {
                                SDL_FRect all{0, 0, float(world_.screenWidth()), float(world_.screenHeight())};
                                clipTo(nullptr);
                                fill(&all);
                                clipTo(clip);
                            } else {
                                fill(&dst);
                            }
                        }
                    }
                }
                if (auto* tx = o->get<Text>(); tx && tx->enabled() && !tx->text.empty()) {
                    int px = std::max(6, int(std::lround(tx->fontSize * k * rt->canvasScaleY())));
                    auto pack = [](Color c) {
                        return (unsigned(u8(c.r)) << 24) | (unsigned(u8(c.g)) << 16) | (unsigned(u8(c.b)) << 8) | unsigned(u8(c.a));
                    };
                    int w = 0, h = 0;
                    auto place = [&](int tw, int th) {
                        float x = tx->align == "left" ? dst.x : tx->align == "right" ? dst.x + dst.w - tw : dst.x + (dst.w - tw) / 2;
                        return SDL_FRect{x, dst.y + (dst.h - th) / 2, float(tw), float(th)};
                    };
                    bool outlined = tx->outline.a > 0 && tx->outlineWidth > 0;
                    int ow = outlined ? std::max(1, int(tx->outlineWidth * k)) : 0;
                    if (caches_ && !collecting_) {
                        // The label and its outline as one picture.
                        if (auto* l = textCache_->get(font(px, tx->bold), tx->text, px, tx->bold, pack(tx->color), pack(tx->outline), ow)) {
                            SDL_FRect d = place(l->w, l->h);
                            SDL_FRect e{d.x - float(l->pad), d.y - float(l->pad), float(l->w + 2 * l->pad), float(l->h + 2 * l->pad)};
                            copy(l->texture, nullptr, &e);
                        }
                    } else if (outlined) {
                        if (SDL_Texture* t = textTexture(tx->text, px, tx->bold, pack(tx->outline), w, h)) {
                            SDL_FRect d = place(w, h);
                            for (int dy = -1; dy <= 1; ++dy)
                                for (int dx = -1; dx <= 1; ++dx) {
                                    if (!dx && !dy) continue;
                                    SDL_FRect e{d.x + dx * ow, d.y + dy * ow, d.w, d.h};
                                    copy(t, nullptr, &e);
                                }
                        }
                    }
                    if (!caches_ || collecting_)
                        if (SDL_Texture* t = textTexture(tx->text, px, tx->bold, pack(tx->color), w, h)) {
                            SDL_FRect d = place(w, h);
                            copy(t, nullptr, &d);
                        }
                }
                if (auto* sv = o->get<ScrollView>(); sv && sv->clip) {
                    myClip = {int(dst.x), int(dst.y), int(std::ceil(dst.w)), int(std::ceil(dst.h))};
                    SDL_Rect both;
                    if (!SDL_IntersectRect(&myClip, clip, &both)) both = {0, 0, 0, 0};
                    myClip = both;
                    childClip = &myClip;
                }
                clipTo(clip);
            }
            for (auto* ch : o->children()) walk(ch, childClip);
        };
        ScreenRect a = cv->area();
        SDL_Rect area{int(std::lround(a.x)), int(std::lround(a.y)), int(std::lround(a.w)), int(std::lround(a.h))};
        walk(cv->owner(), &area);
    }
    clipTo(nullptr);
}

bool Renderer::readPixels(std::vector<unsigned char>& rgba, int& w, int& h) const {
    if (SDL_GetRendererOutputSize(r_, &w, &h) != 0) return false;
    return readPixels(rgba, w, h, SDL_Rect{0, 0, w, h});
}

bool Renderer::readPixels(std::vector<unsigned char>& rgba, int& w, int& h, SDL_Rect area) const {
    int ow = 0, oh = 0;
    if (SDL_GetRendererOutputSize(r_, &ow, &oh) != 0) return false;
    SDL_Rect screen{0, 0, ow, oh}, part;
    if (!SDL_IntersectRect(&area, &screen, &part)) return false;
    w = part.w;
    h = part.h;
    // After a frame that was not drawn, what the window shows is drawn again to be read (a
    // window's back buffer holds nothing once presented).
    if (rest_ && !drew_ && last_->size()) last_->play(r_);
    rgba.resize(std::size_t(w) * std::size_t(h) * 4);
    return SDL_RenderReadPixels(r_, &part, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) == 0;
}

bool Renderer::savePng(const std::string& path) const {
    std::vector<unsigned char> px;
    int w = 0, h = 0;
    if (!readPixels(px, w, h)) return false;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

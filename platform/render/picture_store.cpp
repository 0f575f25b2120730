#include "platform/render/picture_store.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/core/assets.h"
#include "platform/core/log.h"
#include "platform/os/main_loop.h"
#include "platform/render/draw_list.h"
#include "platform/render/offscreen.h"
#include "platform/render/scene_preparer.h"

int PictureStore::bucketed(float px) {
    int p = int(std::ceil(std::min(std::max(1.0f, px), float(PictureStore::kMaxRaster))));  // NaN and huge sizes too
    if (p <= 64) return (p + 3) / 4 * 4;
    // steps of about 12 percent above 64 px
    float step = std::pow(1.125f, std::ceil(std::log(float(p) / 64.0f) / std::log(1.125f)));
    return std::min(PictureStore::kMaxRaster, int(std::ceil(64.0f * step)));
}

PictureStore::PictureStore(SDL_Renderer* r, const DrawMode& mode) : r_(r), mode_(mode) {}

PictureStore::~PictureStore() {
    clear();
    letGoAhead([](const PictureKey&) { return false; });
}

SDL_Texture* PictureStore::texture(const SpriteAsset& s, int pw, int ph) {
    PictureKey key{s.name, pw, ph};
    if (overlayDrawing_) overlayDrew_.insert(key);
    auto it = textures_.find(key);
    if (it != textures_.end()) {
        if (mode_.finding)
            stillWanted_.insert(key);
        else
            used_[key] = frame_;
        return it->second;
    }
    if (mode_.finding) {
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
            used_[key] = frame_;
            return t;
        }
        finishBatches();  // wanted now
    }
    SDL_Surface* surf = nullptr;
    auto ready = ready_.find(key);
    if (ready != ready_.end()) {
        surf = ready->second;
        ready_.erase(ready);
    } else {
        // Read back from the cache folder where it was kept (made and kept there otherwise),
        // as the pictures of a scene's first frame are, unless the caches are off.
        surf = copyOf(s, pw, ph);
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
    used_[key] = frame_;
    return t;
}

void PictureStore::firstDrawHoldsStill(const Component* who, float w, float h) {
    Drawn& last = lastSizeOf(who);
    if (last.w == 0 && last.h == 0) last.w = w, last.h = h;
}

PictureStore::Drawn& PictureStore::lastSizeOf(const Component* who) {
    Drawn& d = lastSize_[who];
    if (d.who != Handle(who)) d = {Handle(who), 0, 0};  // another one in the place of one that went
    return d;
}

SDL_Texture* PictureStore::sized(const Component* who, const SpriteAsset& s, SDL_FRect& dst, float bucketW, float bucketH, int* pw, int* ph) {
    // A picture that holds still is rasterised at exactly the size it is drawn and drawn
    // pixel for pixel (the quick path); one that grows or shrinks uses a size bucket, scaled,
    // so that it is not rasterised again every frame.
    Drawn& last = lastSizeOf(who);
    bool still = mode_.finding || (std::abs(last.w - dst.w) < 0.01f && std::abs(last.h - dst.h) < 0.01f);
    last.w = dst.w, last.h = dst.h;
    bool fits = dst.w >= 1 && dst.h >= 1 && dst.w <= kMaxRaster && dst.h <= kMaxRaster;
    if (!still || !fits) {
        if (pw) *pw = bucketed(bucketW), *ph = bucketed(bucketH);
        if (!mode_.finding) bucketOf_[who] = {Handle(who), PictureKey{s.name, bucketed(bucketW), bucketed(bucketH)}};
        return texture(s, bucketed(bucketW), bucketed(bucketH));
    }
    dst = {std::round(dst.x), std::round(dst.y), std::round(dst.w), std::round(dst.h)};
    if (pw) *pw = int(dst.w), *ph = int(dst.h);
    if (auto b = bucketOf_.find(who); b != bucketOf_.end() && !mode_.finding && b->second.first != Handle(who)) {
        bucketOf_.erase(b);  // that of one that went, in the same place
    } else if (b != bucketOf_.end() && !mode_.finding) {
        // Come to rest after growing or shrinking: the size bucket it was drawn from is left
        // over. Unless something else drew it this frame it goes, before the picture of the
        // size it rests at is made (a large one would be held twice meanwhile), when the
        // pictures are over their bound; else with the stale pictures.
        const PictureKey& bucket = b->second.second;
        if (auto u = used_.find(bucket); u != used_.end() && u->second < frame_) {
            u->second = frame_ - kStaleDraws - 1;
            if (textureBytes() > kTextureBytes) drop(bucket);
        }
        bucketOf_.erase(b);
    }
    return texture(s, int(dst.w), int(dst.h));
}

const SDL_Surface* PictureStore::pixelsOf(const SpriteAsset& s, int pw, int ph, SDL_Texture* t) {
    if (mode_.finding || !t || !Offscreen::surfaceOf(r_)) return nullptr;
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
        if (SDL_Surface* surf = PictureRaster::rasterise(s.path, pw, ph)) {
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

SDL_Surface* PictureStore::copyOf(const SpriteAsset& s, int pw, int ph) const {
    return mode_.caches ? PictureRaster::rasteriseAll({{s.path, pw, ph}}, MainLoop::helperThreads() + 1, true)[0]
                        : PictureRaster::rasterise(s.path, pw, ph);
}

void PictureStore::forgetPixels(SDL_Texture* t) {
    auto it = pixels_.find(t);
    if (it == pixels_.end()) return;
    if (it->second) SDL_FreeSurface(it->second);
    pixels_.erase(it);
}

SDL_Texture* PictureStore::dot() {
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

void PictureStore::overlayDraws(bool on) {
    if (on) overlayDrew_.clear();
    overlayDrawing_ = on;
}

void PictureStore::overlayGone() { overlayDrew_.clear(); }

std::pair<PictureBatch*, std::size_t> PictureStore::inFlight(const PictureKey& key) const {
    for (auto& b : batches_)
        for (std::size_t i = 0; i < b->keys.size(); ++i)
            if (b->keys[i] == key) return {b.get(), i};
    return {nullptr, 0};
}

void PictureStore::finishBatches() {
    for (auto& b : batches_) {
        b->join();
        for (std::size_t i = 0; i < b->keys.size(); ++i) {
            SDL_Surface* s = std::exchange(b->out[i], nullptr);
            auto w = awaiting_.find(b->keys[i]);
            if (w == awaiting_.end()) {
                if (s && !ready_.emplace(b->keys[i], s).second) SDL_FreeSurface(s);
                continue;
            }
            auto [t, path] = w->second;
            awaiting_.erase(w);
            auto own = own_.find(t);
            if (own != own_.end() && b->placing) SDL_UnlockTexture(t);  // locked while it was written
            SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
            if (s && SDL_GetSurfaceBlendMode(s, &mode) == 0 && mode == SDL_BLENDMODE_NONE && opaque_.insert(t).second && mode_.caches && list_)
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

void PictureStore::dropSpare() {
    for (auto& [size, t] : spare_) destroy(t);
    spare_.clear();
}

SDL_Texture* PictureStore::pictureTexture(int w, int h) {
    // In the software renderer a streaming texture's pixels are its own (no second copy), and
    // stay where they are for its life: pictures are read straight into them. Elsewhere
    // (OpenGL) streaming keeps a copy beside, so pictures are handed over instead.
    SDL_Texture* t = SDL_CreateTexture(r_, SDL_PIXELFORMAT_RGBA32, mode_.soft ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, w, h);
    if (t && mode_.soft) {
        PictureRaster::Place at;
        if (SDL_LockTexture(t, nullptr, &at.pixels, &at.pitch) == 0) {
            SDL_UnlockTexture(t);
            own_[t] = at;
        }
    }
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

void PictureStore::destroy(SDL_Texture* t) {
    forgetPixels(t);
    own_.erase(t);
    opaque_.erase(t);
    SDL_DestroyTexture(t);
}

void PictureStore::clear() {
    finishBatches();
    dropSpare();
    for (auto& [k, t] : textures_)
        if (t) destroy(t);
    textures_.clear();
    used_.clear();
    if (dot_) SDL_DestroyTexture(dot_);
    dot_ = nullptr;
    for (auto& [k, s] : ready_) SDL_FreeSurface(s);
    ready_.clear();
    lastSize_.clear();
    bucketOf_.clear();
    overlayDrew_.clear();
}

unsigned long long PictureStore::textureBytes() const {
    unsigned long long total = 0;
    for (auto& [k, t] : textures_)
        if (t) total += k.bytes();
    return total;
}

unsigned long long PictureStore::spareBytes() const {
    unsigned long long pictures = textureBytes();
    return pictures < kBudget ? kBudget - pictures : 0;
}

void PictureStore::drop(const PictureKey& key) {
    auto it = textures_.find(key);
    if (it == textures_.end()) return;
    if (it->second) destroy(it->second);
    textures_.erase(it);
    used_.erase(key);
    ++dropped_;  // the last frame drew with it: nothing drawn before may be gone by any more
}

void PictureStore::endFrame() {
    ++frame_;
    bound();
}

void PictureStore::bound() {
    // Pictures the scene has not drawn for a while go once all of them together pass the
    // bound, those left longest first; one drawn again is made again (from the cache folder
    // where there is one). What the scene draws now always stays.
    unsigned long long total = textureBytes();
    std::vector<std::pair<long long, PictureKey>> stale;
    for (auto& [k, t] : textures_) {
        // What the overlay drew last stays while it shows: a frame that leaves its part as it
        // was does not draw it (nor use its pictures) again.
        if (!t || overlayDrew_.count(k)) continue;
        long long used = used_.count(k) ? used_[k] : 0;
        if (used < frame_ - kStaleDraws) stale.push_back({used, k});
    }
    if (total <= kTextureBytes || stale.empty()) return;
    std::sort(stale.begin(), stale.end());
    for (auto& [used, k] : stale) {
        if (total <= kTextureBytes) break;
        total -= k.bytes();
        // Nothing drawn lately used it; what holds still is drawn anew all the same, so that
        // no call kept can point at a texture that went.
        drop(k);
    }
    MainLoop::giveBackMemory();  // the smaller ones leave holes in the heap
}

void PictureStore::beginFinding() {
    wanted_.clear();
    stillWanted_.clear();
}

std::vector<std::pair<PictureKey, std::string>> PictureStore::found() const { return {wanted_.begin(), wanted_.end()}; }

void PictureStore::sceneFound(ScenePreparer* ahead, const std::string& scene) {
    // The pictures of the scene before that this one does not draw go first (a later visit
    // reads them back from the cache folder), so that two scenes' art is never held at once;
    // those of a size the new scene asks for are handed to it instead. What the overlay drew
    // (a banner shown over every scene) stays: its frame draws it again straight away.
    std::map<std::pair<int, int>, int> asked;
    for (auto& [k, path] : wanted_) ++asked[{k.w, k.h}];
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
            used_.erase(it->first);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = ready_.begin(); it != ready_.end();) {
        if (wanted_.count(it->first)) {
            wanted_.erase(it->first);  // made ahead
            ++it;
        } else {
            SDL_FreeSurface(it->second);
            it = ready_.erase(it);
        }
    }
    std::erase_if(wanted_, [&](const auto& w) { return inFlight(w.first).first != nullptr; });  // found ahead
    if (ahead) {
        std::vector<ScenePreparer::Picture> drawn;
        for (auto& [k, path] : wanted_) drawn.push_back({k, path});
        ahead->firstDrawn(scene, drawn);
    }
    // made while the scene before played
    for (auto it = wanted_.begin(); it != wanted_.end();) {
        auto held = ahead_.find(it->first);
        if (held == ahead_.end()) {
            ++it;
            continue;
        }
        SDL_Surface* s = held->second;
        aheadBytes_ -= std::min(aheadBytes_, held->first.bytes());
        ahead_.erase(held);
        if (auto [at, fresh] = ready_.emplace(it->first, s); !fresh) SDL_FreeSurface(s);
        it = wanted_.erase(it);
    }
    if (wanted_.empty()) return;
    // Rasterised beside while the frame is built (finishBatches waits for them before it is
    // drawn); kept in the cache folder (and read back from it), unless the caches are off.
    auto b = std::make_shared<PictureBatch>();
    for (auto& [key, path] : wanted_) {
        b->keys.push_back(key);
        b->asked.push_back({path, key.w, key.h});
    }
    // In the software renderer the textures are made now, at the sizes told ahead, and the
    // pictures read back from the cache folder go straight into them.
    b->placing = mode_.soft;
    b->start(mode_.caches);
    batches_.push_back(b);
    if (b->placing) placeBatch(*b);
}

void PictureStore::placeBatch(PictureBatch& b) {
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
        used_[b.keys[i]] = frame_;
        PictureRaster::Place at;
        if (own_.count(t) && SDL_LockTexture(t, nullptr, &at.pixels, &at.pitch) == 0) b.place(i, at);
    }
    b.placeRest();
}

bool PictureStore::holdAhead(const PictureKey& key, SDL_Surface* s) {
    if (!s || ahead_.count(key) || aheadBytes_ + key.bytes() > kAheadBytes) return false;
    ahead_[key] = s;
    aheadBytes_ += key.bytes();
    return true;
}

void PictureStore::letGoAhead(const std::function<bool(const PictureKey&)>& keep) {
    for (auto it = ahead_.begin(); it != ahead_.end();) {
        if (keep(it->first)) {
            ++it;
            continue;
        }
        aheadBytes_ -= std::min(aheadBytes_, it->first.bytes());
        SDL_FreeSurface(it->second);
        it = ahead_.erase(it);
    }
}

std::vector<PictureKey> PictureStore::aheadKeys() const {
    std::vector<PictureKey> out;
    for (const auto& [k, s] : ahead_) out.push_back(k);
    return out;
}

PictureStore::Handed PictureStore::hand() {
    Handed h{std::move(batches_), std::move(lastSize_)};
    batches_.clear();
    lastSize_.clear();
    return h;
}

void PictureStore::adopt(Handed h) {
    for (auto& b : h.batches) batches_.push_back(std::move(b));
    for (auto& [k, v] : h.sizes) lastSize_[k] = v;
}

#include "platform/render/renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "platform/os/main_loop.h"
#include "platform/render/cut_surfaces.h"
#include "platform/render/draw_calls.h"
#include "platform/render/draw_list.h"
#include "platform/render/frame_reuse.h"
#include "platform/render/kept_screen.h"
#include "platform/render/scene_passes.h"
#include "platform/render/text_cache.h"
#include "platform/scene/scene.h"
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
}  // namespace

Renderer::Renderer(SDL_Renderer* r, World& w)
    : r_(r),
      world_(w),
      store_(std::make_unique<PictureStore>(r, mode_)),
      text_(std::make_unique<TextCache>(r)),
      cuts_(std::make_unique<CutSurfaces>(r, *store_)),
      calls_(std::make_unique<DrawCalls>(r, mode_, *store_)),
      reuse_(std::make_unique<FrameReuse>(r)),
      passes_(std::make_unique<ScenePasses>(r, w, *this, mode_, *store_, *calls_, *text_, *cuts_)) {
    if (!TTF_WasInit()) TTF_Init();
    if (r_) SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    mode_.soft = r_ && SDL_GetRendererInfo(r_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

Renderer::~Renderer() {
    ahead_.reset();
    clearCache();
}

Renderer::Prepared Renderer::prepareAhead(World& w) {
    Renderer ahead(nullptr, w);
    ahead.shownScene_ = w.scenes().activeHandle();
    ahead.sceneShown(true);
    Prepared p;
    p.sceneHandle = ahead.shownScene_;
    p.width = w.screenWidth();
    p.height = w.screenHeight();
    p.pictures = ahead.store_->hand();
    return p;
}

void Renderer::adopt(Prepared p) {
    if (p.width != world_.screenWidth() || p.height != world_.screenHeight()) return;  // the batches go with p
    // The first frame still looks for art of its own: what the scene's start showed was not
    // there to be found ahead (what was found is taken from the batches).
    store_->adopt(std::move(p.pictures));
}

std::vector<ScenePreparer::Picture> Renderer::picturesOf(World& w, bool everyBand) {
    Renderer looking(nullptr, w);
    looking.mode_.finding = true;
    looking.mode_.everyBand = everyBand;
    looking.passes_->draw();
    looking.mode_.finding = false;
    std::vector<ScenePreparer::Picture> out;
    for (auto& [k, path] : looking.store_->found()) out.push_back({k, path});
    return out;
}

void Renderer::prepareNextScenes(bool on) {
    prepareNext_ = on && r_;
    if (!prepareNext_) ahead_.reset();
}

void Renderer::clearCache() {
    store_->clear();
    text_->clear();
    reuse_->clear();
    cuts_->clear();
    shownScene_ = -1;
}

SDL_Texture* Renderer::texture(const SpriteAsset& s, int pw, int ph) { return store_->texture(s, pw, ph); }

SDL_Texture* Renderer::textTexture(const std::string& text, int px, bool bold, unsigned rgba, int& w, int& h) {
    if (mode_.finding) return nullptr;
    return text_->plain(text, px, bold, rgba, w, h);
}

void Renderer::sceneShown(bool newScene) {
    // A new scene brings art that is not rasterised yet: find it all with a pass that draws
    // nothing, then rasterise it on every core at once while the first frame is built. A
    // scene laid out anew is found the same way; what its first frame drew is its own.
    mode_.finding = true;
    store_->beginFinding();
    passes_->draw();
    mode_.finding = false;
    reuse_->sceneChanged();
    store_->sceneFound(newScene ? ahead_.get() : nullptr, world_.scenes().activeName());
}

void Renderer::laidOutAnew() { laidOut_ = true; }

void Renderer::draw() {
    int handle = world_.scenes().activeHandle();
    bool shown = handle != shownScene_;
    // Another picture area after one that held still (a banner's strip kept from now on, a
    // window resized): the scene is laid out anew at once, its pictures found and made
    // together at their new sizes. While it goes on changing (a window's edge dragged) the
    // pictures come from size buckets, as anything growing does, until it rests.
    ScreenRect view = world_.view();
    bool otherView = !(view == shownView_);
    if (!shown && shownScene_ >= 0 && otherView && viewHeld_ >= kViewHeld) laidOut_ = true;
    viewHeld_ = otherView ? 0 : viewHeld_ + 1;
    shownView_ = view;
    if (shown) {
        shownScene_ = handle;
        if (prepareNext_ && !ahead_)  // a thread beside the frames (one picture at a time), none where there are none
            ahead_ = std::make_unique<ScenePreparer>(world_, *store_, [](World& w, bool later) { return picturesOf(w, later); },
                                                     std::min(1u, MainLoop::helperThreads()), mode_.caches);
        sceneShown(true);
        if (ahead_) ahead_->sceneShown(world_.scenes().activeName());
    } else if (laidOut_) {
        sceneShown(false);
    }
    laidOut_ = false;
    DrawList& list = reuse_->next();
    calls_->into(list);
    store_->buildInto(&list);
    passes_->draw();
    if (store_->building()) store_->finishBatches();  // the pictures the frame was built with
    store_->dropSpare();
    text_->endFrame();
    // A cut-out stamped into a sprite's picture (or stamped out afresh) changes its pixels,
    // not the calls; a picture that went may have been drawn with: draw anew.
    if (long long stamps = cuts_->changes(); stamps != stampsSeen_) {
        stampsSeen_ = stamps;
        reuse_->forget();
    }
    if (long long dropped = store_->dropped(); dropped != droppedSeen_) {
        droppedSeen_ = dropped;
        reuse_->forget();
    }
    // A photo's copy of the frame, while it is held, takes the room of a picture of the screen.
    bool room = !(roomTaken_ && roomTaken_());
    // What is kept aside and the pictures together stay within the store's budget.
    reuse_->show(mode_.caches, room, std::size_t(store_->spareBytes()));
    if (shown) trimAt_ = store_->frame() + 2;  // what the scene before held is gone by then
    store_->endFrame();
    if (store_->frame() == trimAt_) MainLoop::giveBackMemory();
    if (ahead_) ahead_->frame(!world_.pointerHeld());
}

unsigned long long Renderer::textureBytes() const { return store_->textureBytes(); }
void Renderer::restWhenStill(bool on) { reuse_->restWhenStill(on); }
void Renderer::redrawNext() { reuse_->redrawNext(); }
void Renderer::keepFrames(bool on) { reuse_->keepFrames(on); }
long long Renderer::framesDrawnInPart() const { return reuse_->framesDrawnInPart(); }
void Renderer::keepScreen(bool on) { reuse_->keepScreen(on); }
const KeptScreen& Renderer::keptScreen() const { return reuse_->keptScreen(); }
bool Renderer::drewLastFrame() const { return reuse_->drewLastFrame(); }
long long Renderer::framesDrawn() const { return reuse_->framesDrawn(); }
const DrawList& Renderer::lastFrameCalls() const { return reuse_->last(); }
int Renderer::spritesDrawn() const { return passes_->spritesDrawn(); }
long long Renderer::cutOutsStamped() const { return cuts_->stamps(); }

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
    reuse_->drawLastAgain();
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

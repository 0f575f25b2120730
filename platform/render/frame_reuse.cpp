#include "platform/render/frame_reuse.h"

#include <SDL.h>

#include "platform/render/kept_frame.h"
#include "platform/render/kept_screen.h"
#include "platform/render/still_layer.h"

namespace {
// The pixel format of what the renderer draws on: a window's, or the plain surface of a
// headless canvas.
Uint32 screenFormat(SDL_Renderer* r) {
    SDL_Window* w = r ? SDL_RenderGetWindow(r) : nullptr;
    Uint32 f = w ? SDL_GetWindowPixelFormat(w) : Uint32(SDL_PIXELFORMAT_RGBA32);
    return f == SDL_PIXELFORMAT_UNKNOWN ? Uint32(SDL_PIXELFORMAT_ARGB8888) : f;
}
}  // namespace

FrameReuse::FrameReuse(SDL_Renderer* r)
    : r_(r),
      list_(std::make_unique<DrawList>()),
      last_(std::make_unique<DrawList>()),
      still_(std::make_unique<StillLayer>(r, screenFormat(r))),
      kept_(std::make_unique<KeptFrame>(r, screenFormat(r))),
      screen_(std::make_unique<KeptScreen>(r)) {}

FrameReuse::~FrameReuse() = default;

DrawList& FrameReuse::next() {
    list_->clear();
    return *list_;
}

void FrameReuse::show(bool caches, bool room, std::size_t spare) {
    // A frame that would draw just what the last one drew is not drawn again where resting is
    // allowed (the window still shows it).
    bool same = rest_ && !force_ && *list_ == *last_;
    if (!same) {
        // A screen that keeps its pixels is drawn on as it is: only where the frame changed,
        // or under what moves; nothing of the screen's size is held beside it.
        bool onScreen = caches && room && keepScreen_ && KeptScreen::canvasOf(r_);
        if (force_ || !onScreen) screen_->clear();
        if (onScreen) {
            screen_->setBudget(spare);
            screen_->draw(*list_, *last_);
            if (still_->held()) still_->clear();
        } else if (caches && keep_) {
            kept_->draw(*list_, *last_, *still_);  // only where it changed, if that is a small part
        } else if (caches && room) {
            // What holds still since the last frame from one picture of the screen's size. The
            // heavy scenes keep it too: drawn call by call they cost as much as drawing naively.
            still_->draw(*list_, *last_);
        } else {
            if (still_->held()) still_->clear();
            list_->play(r_);
        }
        if (!caches || !keep_ || onScreen) kept_->clear();
        ++framesDrawn_;
    }
    drew_ = !same;
    force_ = false;
    std::swap(list_, last_);
}

void FrameReuse::forget() {
    force_ = true;
    still_->clear();
    kept_->clear();
    screen_->clear();
}

void FrameReuse::sceneChanged() {
    last_->clear();  // it drew with pictures of the scene left
    still_->clear();
    kept_->clear();
    screen_->clear();
}

void FrameReuse::clear() {
    last_->clear();  // its textures are gone
    still_->clear();
    kept_->clear();
    force_ = true;
}

void FrameReuse::drawLastAgain() const {
    if (rest_ && !drew_ && last_->size()) last_->play(r_);
}

void FrameReuse::keepFrames(bool on) {
    keep_ = on;
    kept_->clear();
}

long long FrameReuse::framesDrawnInPart() const { return kept_->inPart() + screen_->inPart(); }

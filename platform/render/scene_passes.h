// What a frame draws, in order: the camera's background, the bands beside the picture (the
// backdrop mirrored at its edges, under a light veil), world sprites by sorting order (with
// the cut-outs on them), bursts under the user interface, the canvases by sort order, the
// sprites drawn over the user interface, bursts over it, the overlay, and the canvases drawn
// over the overlay. Each asks the picture store
// for its pictures at the size it draws them and records its calls through DrawCalls; the
// same walk, with DrawMode::finding on, only finds the art a frame needs.
#pragma once
#include <SDL_rect.h>

#include "platform/render/draw_mode.h"

struct SDL_Renderer;
class World;
class Renderer;
class PictureStore;
class DrawCalls;
class TextCache;
class CutSurfaces;

class ScenePasses {
public:
    ScenePasses(SDL_Renderer* r, World& w, Renderer& overlayTarget, const DrawMode& mode, PictureStore& store, DrawCalls& calls,
                TextCache& text, CutSurfaces& cuts)
        : r_(r), world_(w), overlayTarget_(overlayTarget), mode_(mode), store_(store), calls_(calls), text_(text), cuts_(cuts) {}
    void draw();
    int spritesDrawn() const { return spritesDrawn_; }

private:
    void bands();
    void sprites(bool overUi);
    void bursts(bool overlay);
    void canvases(bool aboveOverlay = false);

    SDL_Renderer* r_;  // null where the passes only find art
    World& world_;
    Renderer& overlayTarget_;  // what the overlay draws with
    const DrawMode& mode_;
    PictureStore& store_;
    DrawCalls& calls_;
    TextCache& text_;
    CutSurfaces& cuts_;
    SDL_Rect viewClip_{0, 0, 0, 0};  // the picture area, World::view
    int spritesDrawn_ = 0;
};

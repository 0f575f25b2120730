// What the engine draws over the whole scene and lets at the pointer before the game: one
// per world (the ads' screen is one). It runs every frame, also while it holds the game's
// time still, and it can keep a strip at the bottom of the screen free of the canvases, as a
// phone's safe area does.
#pragma once
#include <SDL_rect.h>

#include <string>
#include <vector>

#include "platform/core/math.h"

class Renderer;

class Overlay {
public:
    virtual ~Overlay() = default;
    // Once a frame after the work posted from other threads, with the frame's length.
    virtual void frame(double dt) = 0;
    // While true, the game's time, its delayed calls, routines, tweens, updates and scene
    // loads stand still and every press goes to the overlay.
    virtual bool holdsTime() const = 0;
    // Nothing of the game shows while true: it need not be drawn.
    virtual bool coversScreen() const { return holdsTime(); }
    // A press here goes to the overlay, and so do its moves and its release.
    virtual bool takesPointer(Vec2 screen) const = 0;
    enum PointerKind { Down = 0, Move = 1, Up = 2 };
    virtual void pointer(PointerKind kind, Vec2 screen) = 0;
    // After every canvas and burst of the frame.
    virtual void draw(Renderer& r) = 0;
    // False while draw() would draw nothing (a window showing only the game may then rest).
    virtual bool onScreen() const { return true; }
    // Where draw() paints (screen pixels) and what it shows, where both are known: two frames
    // with the same look draw alike there, whatever lies under it. False: it may paint
    // anywhere and is drawn anew every frame.
    virtual bool drawnAs(SDL_FRect& /*bounds*/, std::vector<float>& /*look*/) const { return false; }
    // Screen pixels at the bottom that the user-interface canvases leave free.
    virtual float bottomInset() const = 0;
    // The centre of a named part that is on screen now (replays tap and look for these).
    virtual bool point(const std::string& name, Vec2& screen) const = 0;
};

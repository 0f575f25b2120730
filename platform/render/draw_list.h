// One frame's drawing, kept as a list of calls before any is made: two frames that would draw
// alike can be told apart from two that differ without drawing either, so a window whose
// picture holds still is not drawn again.
#pragma once
#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

class DrawList {
public:
    struct Op {
        enum Kind : unsigned char { Clear, Copy, CopyEx, Fill, Geometry, Call } kind = Clear;
        SDL_Texture* texture = nullptr;
        bool hasSrc = false, clipped = false, hasCentre = false;
        SDL_FPoint centre{};
        SDL_Rect src{}, clip{};
        SDL_FRect dst{};
        double angle = 0;
        int flip = 0;
        Uint8 r = 255, g = 255, b = 255, a = 255;  // colour of a fill or clear; the texture's tint
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;  // the texture's, as it was when the call was made
        std::size_t first = 0, count = 0, firstIndex = 0, indices = 0;  // of a geometry's vertices
        const SDL_Surface* pixels = nullptr;  // a geometry's texture's own pixels, when known
        bool operator==(const Op&) const;
    };

    void clear();
    // Each call takes the texture's tint and blend mode and the renderer's clip and colour as
    // they are now.
    void clearScreen(SDL_Renderer* r);
    void copy(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_FRect& dst);
    void copyEx(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_FRect& dst, double angle, const SDL_FPoint* centre, int flip);
    void fill(SDL_Renderer* r, const SDL_FRect& dst);
    // pixels: the texture's pixels, in its format, if they are at hand: an offscreen canvas
    // then draws the triangles itself (as SDL would, faster).
    void geometry(SDL_Renderer* r, SDL_Texture* t, const SDL_Vertex* v, int n, const int* idx, int m, const SDL_Surface* pixels = nullptr);
    // Drawing that is not kept as calls (it draws straight through SDL when the list is
    // played): a frame holding one is never taken for the frame before it.
    void call(std::function<void()> draw);
    // One whose drawing is known by what it is given (`key`) and stays inside `bounds`: two
    // such calls with the same key draw alike.
    void call(std::function<void()> draw, const SDL_FRect& bounds, std::vector<float> key);

    // Makes the calls, in their order, from `from` on (up to `until`, not included); with
    // `within`, only inside it (the clear then fills it). A call known to land wholly beyond
    // its clip, or outside `within`, is left out.
    void play(SDL_Renderer* r, std::size_t from = 0, const SDL_Rect* within = nullptr, std::size_t until = SIZE_MAX) const;
    // The calls the last play made (those left out not counted).
    std::size_t madeByLastPlay() const { return made_; }
    bool operator==(const DrawList& o) const;
    // Whether a picture w x h drawn at `d` lands pixel for pixel: at its own size, on whole pixels.
    static bool pixelForPixel(const SDL_FRect& d, int w, int h) {
        return d.w == float(w) && d.h == float(h) && d.x == std::floor(d.x) && d.y == std::floor(d.y);
    }
    // The copies of `t` that draw it pixel for pixel (the whole picture at its own size, on
    // whole pixels, untinted, blended) are drawn without blending: its pixels turned out to be
    // all opaque once it was filled in (after the calls were made). The same pixels land.
    void copiesAreOpaque(SDL_Texture* t);
    std::size_t size() const { return ops_.size(); }
    const std::vector<Op>& ops() const { return ops_; }
    bool uses(const SDL_Texture* t) const;
    // How many calls from the first on this list and `o` share (texture, place, tint, clip).
    std::size_t commonPrefix(const DrawList& o) const;
    // The first n calls of this list, as a list of their own.
    DrawList prefix(std::size_t n) const;
    // Whether call i of this list and call j of `o` draw alike.
    bool sameCall(std::size_t i, const DrawList& o, std::size_t j) const;
    // The pixels call i may touch (false: anywhere, or not known).
    bool bounds(std::size_t i, SDL_Rect& out) const;
    // Whether call i draws otherwise when a clip cuts through it: the software renderer
    // scales a picture cut by a clip from a rounded part of it, and turns it whole.
    bool cutByClip(std::size_t i) const;
    // Where this frame differs from `last` (the frame before it), as parts of `area`, each
    // grown over every call that would draw otherwise if cut there. False: everywhere (or not
    // known).
    bool changedParts(const DrawList& last, const SDL_Rect& area, std::vector<SDL_Rect>& parts) const;
    // Grows `part` over every call it would cut that draws otherwise when cut; true if it grew.
    bool growOverCuts(SDL_Rect& part) const;
    // Parts put together, two where the one around both is hardly larger than the two (each
    // pixel counted once, mostly); parts that merely touch stay apart, so that things far
    // from each other do not bring all that lies between them.
    static std::vector<SDL_Rect> merged(std::vector<SDL_Rect> parts);

private:
    Op& add(SDL_Renderer* r, Op::Kind k);
    bool sameOp(std::size_t i, const DrawList& o) const { return sameCall(i, o, i); }
    std::vector<Op> ops_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<std::function<void()>> calls_;
    std::vector<std::vector<float>> keys_;  // of each call; empty: not known
    mutable std::size_t made_ = 0;
};

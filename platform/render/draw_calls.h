// How each call of a frame goes into its draw list (draw_list.h): a picture drawn far larger
// than the screen is cut to the part on it, an opaque picture drawn pixel for pixel is copied
// instead of blended, one upside down and pixel for pixel is cut to the rows inside the clip
// and, in the software renderer, copied row by row, a turned picture becomes a grid of small
// triangles. While the pass only finds art nothing is recorded.
#pragma once
#include <functional>
#include <vector>

#include <SDL_rect.h>

#include "platform/render/draw_mode.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct ScreenQuad;
class DrawList;
class PictureStore;

class DrawCalls {
public:
    DrawCalls(SDL_Renderer* r, const DrawMode& mode, const PictureStore& store) : r_(r), mode_(mode), store_(store) {}
    void into(DrawList& list) { list_ = &list; }  // the frame being built

    void clearScreen();
    void copy(SDL_Texture* t, const SDL_Rect* src, const SDL_FRect* dst);
    void copyEx(SDL_Texture* t, const SDL_Rect* src, const SDL_FRect* dst, double angle, const SDL_FPoint* c, int flip);
    void fill(const SDL_FRect* r);
    void clipTo(const SDL_Rect* r);
    void drawColor(unsigned char r, unsigned char g, unsigned char b, unsigned char a);
    // pixels: the texture's own pixels where they are at hand (an offscreen canvas draws the
    // triangles itself from them).
    void geometry(SDL_Texture* t, const ScreenQuad& q, unsigned rgba, const SDL_Surface* pixels = nullptr);
    // Drawing straight through SDL in its place among the calls (see DrawList::call).
    void call(std::function<void()> draw);
    void call(std::function<void()> draw, const SDL_FRect& bounds, std::vector<float> key);

private:
    SDL_Renderer* r_;
    const DrawMode& mode_;
    const PictureStore& store_;
    DrawList* list_ = nullptr;
};

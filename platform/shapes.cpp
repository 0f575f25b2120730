/*
 * Draws filled arcs, rounded rectangles and thick lines as flat-coloured triangles through
 * SDL_RenderGeometry. Sizes are in the renderer's coordinates, with y pointing down. The larger
 * shapes are put together from simpler ones: a rounded rectangle from three quads and four quarter
 * arcs, a line from one quad and a disc at each end.
 */
#include "shapes.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
SDL_Color colour(Color c) {
    // Clamped first, so that the cast stays within a byte; the added half rounds to nearest, 0.5
    // giving 128.
    auto b = [](float v) { return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}
SDL_Vertex vertex(float x, float y, SDL_Color c) { return SDL_Vertex{{x, y}, c, {0, 0}}; }
constexpr float kTurn = 6.2831853f;
}  // namespace

namespace shapes {

// Angles are in turns, clockwise from the top: 0 is up, 0.25 right. An inner radius r0 of 0 or
// less gives a filled wedge, a larger one a ring of two triangles per step.
void arc(SDL_Renderer* r, Vec2 o, float r0, float r1, float a0, float a1, Color c) {
    if (!r || r1 <= 0 || a1 <= a0) return;
    SDL_Color k = colour(c);
    // Larger arcs get more steps: a quarter turn of radius 10 takes 0.25 * 24 = 6, and a short arc
    // still gets 3.
    int steps = std::max(3, int(std::ceil((a1 - a0) * std::max(24.0f, r1 * 0.8f))));
    std::vector<SDL_Vertex> v;
    v.reserve(std::size_t(steps) * 6);
    auto at = [&](float rad, float turn) {
        float a = turn * kTurn;
        return vertex(o.x + std::sin(a) * rad, o.y - std::cos(a) * rad, k);
    };
    for (int i = 0; i < steps; ++i) {
        float t0 = a0 + (a1 - a0) * float(i) / float(steps), t1 = a0 + (a1 - a0) * float(i + 1) / float(steps);
        if (r0 <= 0) {
            v.push_back(vertex(o.x, o.y, k));
            v.push_back(at(r1, t0));
            v.push_back(at(r1, t1));
        } else {
            v.push_back(at(r0, t0));
            v.push_back(at(r1, t0));
            v.push_back(at(r1, t1));
            v.push_back(at(r0, t0));
            v.push_back(at(r1, t1));
            v.push_back(at(r0, t1));
        }
    }
    SDL_RenderGeometry(r, nullptr, v.data(), int(v.size()), nullptr, 0);
}

void roundRect(SDL_Renderer* r, float x, float y, float w, float h, float rad, Color c) {
    if (!r || w <= 0 || h <= 0) return;
    // The corners may not meet past the middle: a 40 by 20 box asked for radius 15 gets 10, and
    // its side strips, now of no height, are skipped by quad.
    rad = std::clamp(rad, 0.0f, std::min(w, h) / 2);
    SDL_Color k = colour(c);
    auto quad = [&](float qx, float qy, float qw, float qh) {
        if (qw <= 0 || qh <= 0) return;
        SDL_Vertex v[6] = {vertex(qx, qy, k), vertex(qx + qw, qy, k), vertex(qx + qw, qy + qh, k),
                           vertex(qx, qy, k), vertex(qx + qw, qy + qh, k), vertex(qx, qy + qh, k)};
        SDL_RenderGeometry(r, nullptr, v, 6, nullptr, 0);
    };
    quad(x + rad, y, w - 2 * rad, h);
    quad(x, y + rad, rad, h - 2 * rad);
    quad(x + w - rad, y + rad, rad, h - 2 * rad);
    if (rad > 0) {
        arc(r, {x + rad, y + rad}, 0, rad, 0.75f, 1.0f, c);
        arc(r, {x + w - rad, y + rad}, 0, rad, 0.0f, 0.25f, c);
        arc(r, {x + w - rad, y + h - rad}, 0, rad, 0.25f, 0.5f, c);
        arc(r, {x + rad, y + h - rad}, 0, rad, 0.5f, 0.75f, c);
    }
}

void line(SDL_Renderer* r, Vec2 a, Vec2 b, float width, Color c) {
    if (!r) return;
    float dx = b.x - a.x, dy = b.y - a.y, len = std::sqrt(dx * dx + dy * dy);
    // A line of no length has no direction to divide by, so nothing is drawn, the end discs
    // included.
    if (len <= 0) return;
    // Half the width, at right angles to the line: from (0,0) to (10,0) with width 4 this is
    // (0,2).
    float nx = -dy / len * width / 2, ny = dx / len * width / 2;
    SDL_Color k = colour(c);
    SDL_Vertex v[6] = {vertex(a.x + nx, a.y + ny, k), vertex(b.x + nx, b.y + ny, k), vertex(b.x - nx, b.y - ny, k),
                       vertex(a.x + nx, a.y + ny, k), vertex(b.x - nx, b.y - ny, k), vertex(a.x - nx, a.y - ny, k)};
    SDL_RenderGeometry(r, nullptr, v, 6, nullptr, 0);
    disc(r, a, width / 2, c);
    disc(r, b, width / 2, c);
}

}  // namespace shapes

#include "platform/render/shapes.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

// Each shape is one triangle list with a soft edge: a one-pixel fringe whose outer vertices
// are transparent, so edges look smooth without a multisampled target and pieces never
// leave a seam between them.
namespace {
SDL_Color colour(Color c, float alpha = 1) {
    auto b = [](float v) { return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a * alpha)};
}
SDL_Vertex vertex(Vec2 p, SDL_Color c) { return SDL_Vertex{{p.x, p.y}, c, {0, 0}}; }
constexpr float kTurn = 6.2831853f;
constexpr float kFringe = 1.0f;

void quad(std::vector<SDL_Vertex>& v, SDL_Vertex a, SDL_Vertex b, SDL_Vertex c, SDL_Vertex d) {
    v.insert(v.end(), {a, b, c, a, c, d});
}

// A convex outline, filled from its centre, with the fringe outside it.
void convex(SDL_Renderer* r, const std::vector<Vec2>& pts, Color c) {
    if (!r || pts.size() < 3) return;
    Vec2 o{0, 0};
    for (auto& p : pts) o = {o.x + p.x, o.y + p.y};
    o = {o.x / float(pts.size()), o.y / float(pts.size())};
    SDL_Color in = colour(c), out = colour(c, 0);
    std::vector<SDL_Vertex> v;
    v.reserve(pts.size() * 9);
    for (std::size_t i = 0; i < pts.size(); ++i) {
        Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
        auto push = [&](Vec2 p) {
            float dx = p.x - o.x, dy = p.y - o.y, len = std::max(1e-3f, std::sqrt(dx * dx + dy * dy));
            return Vec2{p.x + dx / len * kFringe, p.y + dy / len * kFringe};
        };
        v.push_back(vertex(o, in));
        v.push_back(vertex(a, in));
        v.push_back(vertex(b, in));
        quad(v, vertex(a, in), vertex(push(a), out), vertex(push(b), out), vertex(b, in));
    }
    SDL_RenderGeometry(r, nullptr, v.data(), int(v.size()), nullptr, 0);
}

int stepsFor(float turns, float radius) { return std::max(3, int(std::ceil(turns * std::max(24.0f, radius * 0.9f)))); }
}  // namespace

namespace shapes {

void arc(SDL_Renderer* r, Vec2 o, float r0, float r1, float a0, float a1, Color c) {
    if (!r || r1 <= 0 || a1 <= a0) return;
    a1 = std::min(a1, a0 + 1.0f);
    int steps = stepsFor(a1 - a0, r1);
    auto at = [&](float rad, float turn) {
        float a = turn * kTurn;
        return Vec2{o.x + std::sin(a) * rad, o.y - std::cos(a) * rad};
    };
    if (r0 <= 0 && a1 - a0 >= 1.0f) {  // a whole disc
        std::vector<Vec2> pts;
        for (int i = 0; i < steps; ++i) pts.push_back(at(r1, float(i) / float(steps)));
        convex(r, pts, c);
        return;
    }
    SDL_Color in = colour(c), out = colour(c, 0);
    float inner = std::max(0.0f, r0);
    std::vector<SDL_Vertex> v;
    for (int i = 0; i < steps; ++i) {
        float t0 = a0 + (a1 - a0) * float(i) / float(steps), t1 = a0 + (a1 - a0) * float(i + 1) / float(steps);
        quad(v, vertex(at(inner, t0), in), vertex(at(r1, t0), in), vertex(at(r1, t1), in), vertex(at(inner, t1), in));
        quad(v, vertex(at(r1, t0), in), vertex(at(r1 + kFringe, t0), out), vertex(at(r1 + kFringe, t1), out), vertex(at(r1, t1), in));
        if (r0 > kFringe)
            quad(v, vertex(at(r0 - kFringe, t0), out), vertex(at(r0, t0), in), vertex(at(r0, t1), in), vertex(at(r0 - kFringe, t1), out));
    }
    SDL_RenderGeometry(r, nullptr, v.data(), int(v.size()), nullptr, 0);
}

void roundRect(SDL_Renderer* r, float x, float y, float w, float h, float rad, Color c) {
    if (!r || w <= 0 || h <= 0) return;
    rad = std::clamp(rad, 0.0f, std::min(w, h) / 2);
    if (rad < 0.5f) {  // a plain rectangle: the renderer's quick fill
        SDL_Color k = colour(c);
        SDL_SetRenderDrawBlendMode(r, k.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);  // opaque: a plain fill
        SDL_SetRenderDrawColor(r, k.r, k.g, k.b, k.a);
        SDL_FRect box{x, y, w, h};
        SDL_RenderFillRectF(r, &box);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        return;
    }
    std::vector<Vec2> pts;
    int steps = stepsFor(0.25f, rad);
    Vec2 centres[4] = {{x + w - rad, y + rad}, {x + w - rad, y + h - rad}, {x + rad, y + h - rad}, {x + rad, y + rad}};
    for (int corner = 0; corner < 4; ++corner)
        for (int i = 0; i <= steps; ++i) {
            float a = (float(corner) * 0.25f + 0.25f * float(i) / float(steps)) * kTurn;
            pts.push_back({centres[corner].x + std::sin(a) * rad, centres[corner].y - std::cos(a) * rad});
        }
    convex(r, pts, c);
}

void line(SDL_Renderer* r, Vec2 a, Vec2 b, float width, Color c) {
    if (!r) return;
    float dx = b.x - a.x, dy = b.y - a.y, len = std::sqrt(dx * dx + dy * dy);
    if (len <= 0) return;
    float ux = dx / len, uy = dy / len, hw = width / 2;
    // A capsule: the outline of both round ends.
    std::vector<Vec2> pts;
    int steps = stepsFor(0.5f, hw);
    for (int end = 0; end < 2; ++end) {
        Vec2 o = end ? a : b;
        float sign = end ? -1.0f : 1.0f;
        for (int i = 0; i <= steps; ++i) {
            float t = -kTurn / 4 + kTurn / 2 * float(i) / float(steps);
            float cx = std::cos(t) * sign, sy = std::sin(t);
            pts.push_back({o.x + (ux * cx - uy * sy * sign) * hw, o.y + (uy * cx + ux * sy * sign) * hw});
        }
    }
    convex(r, pts, c);
}

}  // namespace shapes

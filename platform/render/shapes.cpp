#include "platform/render/shapes.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>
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

// A convex outline filled by the triangles `body` (which tile it, meeting on shared edges),
// with the fringe outside it, pushed out from the outline's centre.
// An opaque colour fills the inside without blending: the software renderer blends a
// triangle through a scratch picture as large as the triangle's bounds (and tests every
// pixel of those bounds), so the body is made of triangles with tight bounds and, where the
// colour is opaque, drawn straight. The pixels are the same either way.
// An opaque body may have a plain rectangle of it (`plain`) filled as such.
void filled(SDL_Renderer* r, const std::vector<Vec2>& pts, const std::vector<SDL_Vertex>& body, Color c,
            const SDL_Rect* plain = nullptr) {
    if (!r || pts.size() < 3) return;
    Vec2 o{0, 0};
    for (auto& p : pts) o = {o.x + p.x, o.y + p.y};
    o = {o.x / float(pts.size()), o.y / float(pts.size())};
    SDL_Color in = colour(c), out = colour(c, 0);
    std::vector<SDL_Vertex> fringe;
    fringe.reserve(pts.size() * 6 + (in.a == 255 ? 0 : body.size()));
    if (in.a != 255) fringe = body;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
        auto push = [&](Vec2 p) {
            float dx = p.x - o.x, dy = p.y - o.y, len = std::max(1e-3f, std::sqrt(dx * dx + dy * dy));
            return Vec2{p.x + dx / len * kFringe, p.y + dy / len * kFringe};
        };
        quad(fringe, vertex(a, in), vertex(push(a), out), vertex(push(b), out), vertex(b, in));
    }
    if (in.a == 255) {
        SDL_BlendMode was = SDL_BLENDMODE_BLEND;
        SDL_GetRenderDrawBlendMode(r, &was);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_RenderGeometry(r, nullptr, body.data(), int(body.size()), nullptr, 0);
        if (plain) {
            Uint8 cr, cg, cb, ca;
            SDL_GetRenderDrawColor(r, &cr, &cg, &cb, &ca);
            SDL_SetRenderDrawColor(r, in.r, in.g, in.b, in.a);
            SDL_RenderFillRect(r, plain);
            SDL_SetRenderDrawColor(r, cr, cg, cb, ca);
        }
        SDL_SetRenderDrawBlendMode(r, was);
    }
    SDL_RenderGeometry(r, nullptr, fringe.data(), int(fringe.size()), nullptr, 0);
}

// A convex outline, filled from its centre, with the fringe outside it.
void convex(SDL_Renderer* r, const std::vector<Vec2>& pts, Color c) {
    if (!r || pts.size() < 3) return;
    Vec2 o{0, 0};
    for (auto& p : pts) o = {o.x + p.x, o.y + p.y};
    o = {o.x / float(pts.size()), o.y / float(pts.size())};
    SDL_Color in = colour(c);
    std::vector<SDL_Vertex> body;
    body.reserve(pts.size() * 3);
    for (std::size_t i = 0; i < pts.size(); ++i) {
        body.push_back(vertex(o, in));
        body.push_back(vertex(pts[i], in));
        body.push_back(vertex(pts[(i + 1) % pts.size()], in));
    }
    filled(r, pts, body, c);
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
    // Corners clockwise from the top right; each arc runs clockwise, from its start on one
    // side to its end on the next.
    Vec2 centres[4] = {{x + w - rad, y + rad}, {x + w - rad, y + h - rad}, {x + rad, y + h - rad}, {x + rad, y + rad}};
    for (int corner = 0; corner < 4; ++corner)
        for (int i = 0; i <= steps; ++i) {
            float a = (float(corner) * 0.25f + 0.25f * float(i) / float(steps)) * kTurn;
            pts.push_back({centres[corner].x + std::sin(a) * rad, centres[corner].y - std::cos(a) * rad});
        }
    SDL_Color in = colour(c);
    if (in.a != 255) {  // see-through: the body's pieces must not overlap
        convex(r, pts, c);
        return;
    }
    // An opaque body, drawn straight: each corner a fan from its centre, along each side a
    // strip from the side to the corners' centres, and the middle between the centres; each
    // triangle no larger than its piece. The strips reach a little past their ends and the
    // middle a little past its sides, into the pieces beside them (drawn straight, an overlap
    // changes nothing), so that no pixel on the line between two pieces is left out of both.
    constexpr float kOverlap = 0.5f;
    std::vector<SDL_Vertex> body;
    body.reserve(std::size_t(4 * steps * 3 + 5 * 6));
    auto at = [&](int corner, int i) { return pts[std::size_t(corner * (steps + 1) + i)]; };
    for (int corner = 0; corner < 4; ++corner)
        for (int i = 0; i < steps; ++i) {
            body.push_back(vertex(centres[corner], in));
            body.push_back(vertex(at(corner, i), in));
            body.push_back(vertex(at(corner, i + 1), in));
        }
    auto beyond = [](Vec2 p, Vec2 from) {  // p, moved kOverlap further from `from`
        float dx = p.x - from.x, dy = p.y - from.y, len = std::max(1e-3f, std::sqrt(dx * dx + dy * dy));
        return Vec2{p.x + dx / len * kOverlap, p.y + dy / len * kOverlap};
    };
    for (int corner = 0; corner < 4; ++corner) {  // the side from this corner to the next
        int next = (corner + 1) % 4;
        Vec2 a = at(corner, steps), b = at(next, 0), ca = centres[corner], cb = centres[next];
        // A fan from the middle of its inner side, the side itself drawn as the fan from the
        // outline's centre draws it (the same triangle corner first: the same pixels on it).
        Vec2 a2 = beyond(a, b), b2 = beyond(b, a), ca2 = beyond(ca, cb), cb2 = beyond(cb, ca);
        Vec2 m{(ca.x + cb.x) / 2, (ca.y + cb.y) / 2};
        for (auto [p, q] : {std::pair{a2, b2}, std::pair{b2, cb2}, std::pair{ca2, a2}}) {
            body.push_back(vertex(m, in));
            body.push_back(vertex(p, in));
            body.push_back(vertex(q, in));
        }
    }
    // The middle reaches further, well over the strips' thin inner ends (still inside them).
    // Where the corners leave room for it, it is a plain fill of whole pixels, from within e
    // before the corners' centres to within e past them.
    const Vec2* k = centres;
    float e = std::min(3 * kOverlap, rad / 2);
    if (rad < 2 * e) {
        quad(body, vertex({k[3].x - e, k[3].y - e}, in), vertex({k[0].x + e, k[0].y - e}, in), vertex({k[1].x + e, k[1].y + e}, in),
             vertex({k[2].x - e, k[2].y + e}, in));
        filled(r, pts, body, c);
        return;
    }
    int left = int(std::ceil(k[3].x - e)), top = int(std::ceil(k[3].y - e));
    SDL_Rect middle{left, top, int(std::floor(k[0].x + e)) - left, int(std::floor(k[1].y + e)) - top};
    filled(r, pts, body, c, &middle);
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

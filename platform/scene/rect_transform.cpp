/*
 * Places a user-interface rectangle by walking up its parents to the nearest canvas and composing
 * offset and scale on the way back down. Nothing is cached, so a changed anchor, position or scale
 * shows in the next query. Screen and world positions carry the pivot on through the canvas and
 * the main camera.
 */
#include "platform/scene/rect_transform.h"

#include "platform/scene/camera.h"
#include "platform/scene/canvas.h"
#include "platform/scene/registry.h"
#include "platform/scene/world.h"

namespace {
// Maps an object's local user-interface space to canvas units: p -> (p * s) + t.
struct Frame {
    float sx = 1, sy = 1, tx = 0, ty = 0;
    Rect local;  // the object's own rectangle in its local space
    Vec2 apply(Vec2 p) const { return {p.x * sx + tx, p.y * sy + ty}; }
};

// Recursion ends at the first object holding a Canvas, whose rectangle is taken as it is. It fails
// when an object on the way has no RectTransform, and out is then left untouched.
bool frameOf(const GameObject* o, Frame& out) {
    if (!o) return false;
    if (auto* cv = o->get<Canvas>()) {
        out = Frame{};
        out.local = cv->rect();
        return true;
    }
    auto* rt = o->get<RectTransform>();
    Frame parent;
    if (!rt || !frameOf(o->parent(), parent)) return false;
    const Rect& pr = parent.local;
    // Anchors are fractions of the parent's rectangle, and sizeDelta is added to the span between
    // them. In a parent 800 wide, anchors 0 and 1 with a sizeDelta of -40 give 760.
    Vec2 aMin{pr.x + rt->anchorMin.x * pr.w, pr.y + rt->anchorMin.y * pr.h};
    Vec2 aMax{pr.x + rt->anchorMax.x * pr.w, pr.y + rt->anchorMax.y * pr.h};
    Vec2 size{aMax.x - aMin.x + rt->sizeDelta.x, aMax.y - aMin.y + rt->sizeDelta.y};
    Vec2 ref{lerpf(aMin.x, aMax.x, rt->pivot.x), lerpf(aMin.y, aMax.y, rt->pivot.y)};
    Vec2 pivotLocal{ref.x + o->localPosition.x, ref.y + o->localPosition.y};
    Vec2 t = parent.apply(pivotLocal);
    // The pivot is the origin of the local space, so scale grows the rectangle about it. The
    // object's own scale does not touch its own position, which went through the parent's frame.
    out.sx = parent.sx * o->localScale.x;
    out.sy = parent.sy * o->localScale.y;
    out.tx = t.x;
    out.ty = t.y;
    out.local = {-rt->pivot.x * size.x, -rt->pivot.y * size.y, size.x, size.y};
    return true;
}
}  // namespace

Canvas* RectTransform::canvas() const {
    for (GameObject* o = owner() ? owner()->parent() : nullptr; o; o = o->parent())
        if (auto* c = o->get<Canvas>()) return c;
    return nullptr;
}

Vec2 RectTransform::size() const {
    Frame f;
    if (!frameOf(owner(), f)) return sizeDelta;
    return {f.local.w, f.local.h};
}

void RectTransform::setSize(Vec2 s) {
    // Size is anchor span plus sizeDelta, so the difference carries over directly: from 760 to 700
    // wide, a sizeDelta of -40 becomes -100.
    Vec2 cur = size();
    sizeDelta.x += s.x - cur.x;
    sizeDelta.y += s.y - cur.y;
}

Rect RectTransform::canvasRect() const {
    Frame f;
    if (!frameOf(owner(), f)) return {};
    Vec2 a = f.apply({f.local.x, f.local.y});
    Vec2 b = f.apply({f.local.x + f.local.w, f.local.y + f.local.h});
    // A negative scale swaps the corners; the minimum and absolute values keep x, y at the bottom
    // left.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

Vec2 RectTransform::pivotCanvas() const {
    Frame f;
    if (!frameOf(owner(), f)) return {};
    return {f.tx, f.ty};
}

Vec2 RectTransform::pivotScreen() const {
    Canvas* c = canvas();
    return c ? c->canvasToScreen(pivotCanvas()) : Vec2{};
}

float RectTransform::canvasScale() const {
    Frame f;
    return frameOf(owner(), f) ? f.sx : 1.0f;
}

float RectTransform::canvasScaleY() const {
    Frame f;
    return frameOf(owner(), f) ? f.sy : 1.0f;
}

Vec3 RectTransform::worldPosition() const {
    Camera* cam = Camera::mainCamera();
    if (!cam) return {};
    Vec2 s = pivotScreen();
    Vec3 w = cam->screenToWorld({s.x, s.y, 0});
    return {w.x, w.y, 0};
}

void RectTransform::setWorldPosition(Vec3 world) {
    Camera* cam = Camera::mainCamera();
    Canvas* cv = canvas();
    if (!cam || !cv) return;
    Vec2 target = cv->screenToCanvas(cam->worldToScreen(world));
    Vec2 now = pivotCanvas();
    Frame pf;
    float sx = 1, sy = 1;
    // Local position is measured in the parent's space: 30 canvas units under a parent scale of 2
    // are 15 local ones. An axis scaled to zero stays where it is.
    if (frameOf(owner()->parent(), pf)) {
        sx = pf.sx;
        sy = pf.sy;
    }
    if (sx != 0) owner()->localPosition.x += (target.x - now.x) / sx;
    if (sy != 0) owner()->localPosition.y += (target.y - now.y) / sy;
}

void RectTransform::describe(Describe<RectTransform>& d) {
    d.field("anchorMin", &RectTransform::anchorMin);
    d.field("anchorMax", &RectTransform::anchorMax);
    d.field("pivot", &RectTransform::pivot);
    // Scene files say "size" but fill sizeDelta, hence the negative values for stretched
    // rectangles.
    d.field("size", &RectTransform::sizeDelta, Range{-16384, 16384});
}
REGISTER_COMPONENT(RectTransform);

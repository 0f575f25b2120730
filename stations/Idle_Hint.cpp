#include "stations/Idle_Hint.h"

#include <algorithm>
#include <cmath>

#include "platform/gui/image.h"
#include "platform/gui/scroll_view.h"
#include "platform/scene/clock.h"
#include "platform/scene/rect_transform.h"
#include "platform/scene/registry.h"
#include "platform/scene/world.h"
#include "stations/DragBase.h"
#include "stations/MOuse_Down.h"

namespace {
Vec3 whereIs(GameObject* o) {
    if (auto* rt = o->get<RectTransform>()) return rt->worldPosition();
    return o->position();
}

// The scroll view whose window clips a user-interface object, or null.
RectTransform* clippingView(GameObject* o) {
    // The search begins at the parent, so a scroll view on the object itself does not count. The
    // nearest clipping one wins.
    for (GameObject* up = o->parent(); up; up = up->parent())
        if (auto* sv = up->get<ScrollView>(); sv && sv->clip) return up->get<RectTransform>();
    return nullptr;
}

bool inWindow(GameObject* o, RectTransform* view) {
    auto* rt = o->get<RectTransform>();
    // Only the pivot is tested: a half-hidden item counts as in sight while its pivot is inside
    // the window.
    return rt && view->canvasRect().contains(rt->pivotCanvas());
}

// A start scrolled out of its list's window gives way to the first of its neighbours in
// sight (the flavour strip scrolled on: the hand starts from a flavour the child can see).
GameObject* inSight(GameObject* o) {
    RectTransform* view = clippingView(o);
    if (!view || inWindow(o, view) || !o->parent()) return o;
    for (GameObject* n : o->parent()->children())
        if (n->activeInHierarchy() && inWindow(n, view)) return n;
    return o;
}
// The object itself when set, else the first shown of the others.
GameObject* oneOf(const Ref<GameObject>& o, const std::vector<Ref<GameObject>>& others) {
    if (o) return o.get();
    for (auto& x : others)
        if (x && x->activeInHierarchy()) return x.get();
    return nullptr;
}
}  // namespace

void Idle_Hint::start() {
    restScale_ = gameObject()->localScale;
    show(false);
}

void Idle_Hint::show(bool on) {
    showing_ = on;
    if (!on) gameObject()->localScale = restScale_;
    if (auto* img = get<Image>()) img->setEnabled(on);
}

void Idle_Hint::update() {
    bool quiet = !gameObject()->world().pointerHeld();
    for (auto& b : busy)
        if (b && b->activeInHierarchy()) quiet = false;
    GameObject* first = oneOf(thenFrom, thenFromOneOf);
    GameObject* target = oneOf(to, toOneOf);
    GameObject* then = thenTo ? thenTo.get() : target;
    bool later = (thenWhile ? thenWhile->activeInHierarchy() : MOuse_Down::isScope) && first && then;
    GameObject* a = later ? first : from.get();
    if (a) a = inSight(a);
    GameObject* b = later ? then : target;
    if (!quiet || !a || !b || !a->activeInHierarchy() || !b->activeInHierarchy()) {
        idle_ = 0;
        if (showing_) show(false);
        return;
    }
    // With something picked by a tap, the way on is a tap on its target.
    bool pickedOne = DragBase::picked() != nullptr;
    if (pickedOne) a = b;
    idle_ += Time::deltaTime();
    float wait = pickedOne ? delay * 0.5f : delay;
    if (idle_ < wait) return;
    if (!showing_) show(true);
    auto* rt = get<RectTransform>();
    if (!rt) return;
    float cycle = std::max(0.01f, sweep + rest);
    float run = idle_ - wait;
    float u = std::fmod(run, cycle);
    bool tapRound = a == b || int(run / cycle) % 2 == 1;
    Vec3 at;
    float press = 0;  // 0 at rest, 1 pressed down
    if (tapRound) {
        // Half a round at each: the finger comes down and lifts again.
        float half = cycle * 0.5f;
        bool second = u >= half && a != b;
        float v = std::fmod(u, half) / half;
        at = whereIs(second ? b : a);
        press = std::max(0.0f, 1.0f - std::fabs(v - 0.45f) / 0.2f);
    } else {
        float k = std::min(1.0f, u / std::max(0.01f, sweep));
        k = k * k * (3.0f - 2.0f * k);  // eased in and out
        at = Vec3::lerp(whereIs(a), whereIs(b), k);
    }
    rt->setWorldPosition(at);
    gameObject()->localPosition.x -= fingertip.x;
    gameObject()->localPosition.y -= fingertip.y;
    float s = 1.0f - 0.18f * press;
    gameObject()->localScale = {restScale_.x * s, restScale_.y * s, restScale_.z};
}

void Idle_Hint::describe(Describe<Idle_Hint>& d) {
    d.field("from", &Idle_Hint::from);
    d.field("to", &Idle_Hint::to);
    d.field("thenFrom", &Idle_Hint::thenFrom);
    d.field("thenTo", &Idle_Hint::thenTo);
    d.field("busy", &Idle_Hint::busy);
    d.field("toOneOf", &Idle_Hint::toOneOf);
    d.field("thenFromOneOf", &Idle_Hint::thenFromOneOf);
    d.field("thenWhile", &Idle_Hint::thenWhile);
    d.field("delay", &Idle_Hint::delay, Ranges::Seconds);
    d.field("sweep", &Idle_Hint::sweep, Range{0.05, 3600});
    d.field("rest", &Idle_Hint::rest, Ranges::Seconds);
    d.field("fingertip", &Idle_Hint::fingertip, Ranges::Numbers);
}
REGISTER_COMPONENT(Idle_Hint);

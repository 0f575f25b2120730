/*
 * Turns queued pointer events into presses, drags, scrolls, releases and clicks. step empties the
 * queue and sends each event either to the overlay or to down, move or up. down finds the target,
 * user interface before world, and keeps it in refs that move, the per-frame drag and up go by,
 * until up clears them. uiHit and worldHit do the looking; releaseUi and releaseWorld keep their
 * answers while a release is handled. A press the overlay takes skips down, so held() stays false
 * for it.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/gui/button.h"
#include "platform/gui/image.h"
#include "platform/gui/scroll_view.h"
#include "platform/gui/text.h"
#include "platform/physics2d/collider2d.h"
#include "platform/scene/camera.h"
#include "platform/scene/canvas.h"
#include "platform/scene/component.h"
#include "platform/scene/rect_transform.h"
#include "platform/scene/sprite_renderer.h"
#include "platform/scene/world.h"

namespace {
const float kScrollThreshold = 18.0f;  // screen pixels before a press becomes a scroll

// Only an Image can catch a press: an object with just a Text lets it through to what lies behind.
// An image with alpha 0 still catches, since 0 is above -1.
bool catchesRay(const GameObject* o) {
    if (auto* img = o->get<Image>(); img && img->enabled() && img->raycastTarget && img->color.a > -1) return true;
    return false;
}
}  // namespace

GameObject* InputSystem::uiHit(Vec2 screen) const {
    // Canvases by sort order, and within a canvas the last drawn is on top.
    std::vector<Canvas*> canvases = world_.findAll<Canvas>();
    // Highest sortOrder first, so the first canvas with a hit ends the search. Canvases of equal
    // order stay in the order findAll gave.
    std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) { return a->sortOrder > b->sortOrder; });
    for (Canvas* cv : canvases) {
        if (!cv->area().contains(screen)) continue;  // the bands beside the picture
        Vec2 c = cv->screenToCanvas(screen);
        GameObject* hit = nullptr;
        // Visits a parent before its children and lets a later hit overwrite an earlier one, so
        // the last object in drawing order wins. Leaving at an inactive object leaves out its
        // children too.
        std::function<void(GameObject*, bool)> walk = [&](GameObject* o, bool clipOk) {
            if (!o->activeSelf() || o->destroyRequested()) return;
            bool inside = clipOk;
            if (auto* rt = o->get<RectTransform>()) {
                Rect r = rt->canvasRect();
                if (inside && catchesRay(o) && r.contains(c)) hit = o;
                // Comes after the view's own test, so clipping touches only what is below it: with
                // the point outside the view's rectangle, no descendant can be hit, not even one
                // that reaches beyond it.
                if (auto* sv = o->get<ScrollView>(); sv && sv->clip && !r.contains(c)) inside = false;
            }
            for (auto* ch : o->children()) walk(ch, inside);
        };
        walk(cv->owner(), true);
        if (hit) return hit;
    }
    return nullptr;
}

GameObject* InputSystem::worldHit(Vec2 screen) const {
    Camera* cam = Camera::mainCamera();
    if (!cam || !world_.view().contains(screen)) return nullptr;
    Vec3 w = cam->screenToWorld({screen.x, screen.y, 0});
    GameObject* best = nullptr;
    int bestOrder = 0;
    long long bestIndex = -1;
    long long index = 0;
    for (auto* c : world_.activeComponents()) {
        ++index;
        // The kind bit has to be checked first: the static_cast below relies on it.
        if (!(c->kind() & Component::ColliderKind)) continue;
        auto* col = static_cast<Collider2D*>(c);
        if (!col->enabled() || !col->containsPoint(w.xy())) continue;
        GameObject* o = col->owner();
        int order = 0;
        if (auto* sr = o->get<SpriteRenderer>()) order = sr->sortingOrder;
        // The highest sortingOrder wins, counted as 0 without a SpriteRenderer; at equal order the
        // later component wins. Orders 2, 5 and 5 at indexes 3, 7 and 9 give the one at 9.
        if (!best || order > bestOrder || (order == bestOrder && index > bestIndex)) {
            best = o;
            bestOrder = order;
            bestIndex = index;
        }
    }
    return best;
}

WORLD_PART(Input, InputSystem);

void InputSystem::step(bool gameHeld) {
    // Taken out before the loop, so an event that a handler queues meanwhile waits for the next
    // step.
    auto evs = std::move(events_);
    events_.clear();
    bool released = false;
    Overlay* ov = world_.overlay();
    for (auto& e : evs) {
        // A press is looked up once, for the overlay's question and for the press itself
        // (nothing runs between the two). Not when the overlay holds the pointer already.
        bool lookUp = e.kind == 0 && (!ov || !down_ || !overlayPress_);
        GameObject* ui = lookUp ? uiHit(e.p) : nullptr;
        if (ov && e.kind == 0 && !down_) {
            // A canvas drawn over the overlay (a question for grown-ups) takes its presses first.
            RectTransform* rt = ui ? ui->get<RectTransform>() : nullptr;
            Canvas* cv = rt ? rt->canvas() : nullptr;
            // Decided at the press and kept until the release, so the moves and the release go
            // where the press went, even if the overlay would answer differently by then.
            overlayPress_ = !(cv && cv->aboveOverlay) && (gameHeld || ov->takesPointer(e.p));
        }
        if (ov && overlayPress_) {
            pointer_ = e.p;
            ov->pointer(Overlay::PointerKind(e.kind), e.p);
            if (e.kind == 2) overlayPress_ = false;
            continue;
        }
        if (e.kind == 1) {
            move(e.p);  // needs the previous position for the scroll delta; sets pointer_ itself
            continue;
        }
        pointer_ = e.p;
        if (e.kind == 0) down(e.p, ui);
        else {
            up(e.p);
            released = true;
        }
    }
    // Drag every frame while held.
    if (down_ && !released && !gameHeld) {
        // Only world objects get drags. A press gets its first one in its own step, but a step
        // that handled a release sends none, even if a new press followed.
        if (GameObject* o = worldPressed_.get()) {
            PointerEvent pe{pointer_};
            for (auto& c : std::vector<Component*>([&] {
                     std::vector<Component*> v;
                     for (auto& u : o->components()) v.push_back(u.get());
                     return v;
                 }())) {
                Ref<Component> alive(c);
                if (alive && c->isActiveAndEnabled()) c->onDrag(pe);
            }
        }
    }
}

// Returns a copy, so a handler that adds or removes components does not change the list being
// walked.
static std::vector<Component*> componentsOf(GameObject* o) {
    std::vector<Component*> v;
    for (auto& u : o->components()) v.push_back(u.get());
    return v;
}

void InputSystem::down(Vec2 p, GameObject* ui) {
    down_ = true;
    scrolling_ = false;
    pressAt_ = p;
    // Cleared before the lookup, so nothing an earlier press found gets this one's moves or
    // release.
    button_.reset();
    scroll_.reset();
    uiPressed_.reset();
    worldPressed_.reset();
    if (ui) {
        uiPressed_ = ui;
        // The nearest enabled button and scroll view above the hit, and components that take
        // presses on user-interface objects.
        for (GameObject* o = ui; o; o = o->parent()) {
            // A disabled button is passed over for an enabled one further up. A scroll view is
            // taken even when disabled, as move checks that at each event.
            if (!button_)
                if (auto* b = o->get<Button>(); b && b->enabled()) button_ = b;
            if (!scroll_)
                if (auto* s = o->get<ScrollView>()) scroll_ = s;
        }
        if (Button* b = button_.get()) b->setHeld(true);
        PointerEvent pe{p};
        for (auto* c : componentsOf(ui))
            if (c->isActiveAndEnabled()) c->onPointerDown(pe);
        // A press on the user interface does not go on to the world, even when no button or scroll
        // view was found.
        return;
    }
    if (GameObject* o = worldHit(p)) {
        worldPressed_ = o;
        PointerEvent pe{p};
        for (auto* c : componentsOf(o)) {
            Ref<Component> alive(c);
            if (alive && c->isActiveAndEnabled()) c->onPointerDown(pe);
        }
    }
}

void InputSystem::move(Vec2 p) {
    Vec2 last = pointer_;
    pointer_ = p;
    if (!down_) return;
    ScrollView* sv = scroll_.get();
    if (sv && uiPressed_) {
        float dx = p.x - pressAt_.x, dy = p.y - pressAt_.y;
        // Measured from the press and not from the last move, so slow movement adds up: 12 across
        // and 14 down is about 18.4, past the threshold of 18. The move that crosses it scrolls by
        // its own step only; the way before is not made up.
        if (!scrolling_ && sv->isActiveAndEnabled() && std::sqrt(dx * dx + dy * dy) > kScrollThreshold) {
            scrolling_ = true;
            if (Button* b = button_.get()) b->setHeld(false);
            button_.reset();  // a scroll is not a click
        }
        if (scrolling_ && sv->isActiveAndEnabled()) {
            Canvas* cv = sv->get<RectTransform>() ? sv->get<RectTransform>()->canvas() : nullptr;
            float k = cv ? cv->scaleFactor() : 1.0f;
            // Screen pixels become canvas units, with y turned round: at a scale of 2, a move of
            // 10 right and 20 down gives (5, -10).
            sv->dragBy({(p.x - last.x) / k, -(p.y - last.y) / k});
        }
    }
}

void InputSystem::up(Vec2 p) {
    if (!down_) return;
    // Cleared before the handlers run, so held() already answers false inside onPointerUp.
    down_ = false;
    pointer_ = p;
    // What the release reaches is known only while it is handled, however that ends.
    release_ = Release{};
    release_.open = true;
    release_.at = p;
    struct Close {
        Release& r;
        // Runs on every way out of up, an exception included, so a question asked later is not
        // answered from this release.
        ~Close() { r = Release{}; }
    } ending{release_};
    if (GameObject* ui = uiPressed_.get()) {
        Button* b = button_.get();
        if (b) b->setHeld(false);
        PointerEvent pe{p};
        for (auto* c : componentsOf(ui))
            if (c->isActiveAndEnabled()) {
                forgetRelease();  // the components before may have changed what lies there
                c->onPointerUp(pe);
            }
        // A click: released over the same button, which is still there and enabled.
        if (b && !scrolling_ && b->isActiveAndEnabled()) {
            bool over = false;
            // Goes up from the object hit, so a release over a child of the button counts as over
            // the button.
            for (GameObject* o = releaseUi(p); o; o = o->parent())
                if (o == b->owner()) over = true;
            if (over) b->click();
        }
    }
    if (GameObject* o = worldPressed_.get()) {
        PointerEvent pe{p};
        for (auto* c : componentsOf(o)) {
            Ref<Component> alive(c);
            if (alive && c->isActiveAndEnabled()) {
                forgetRelease();
                c->onPointerUp(pe);
            }
        }
    }
    uiPressed_.reset();
    worldPressed_.reset();
    button_.reset();
    scroll_.reset();
    scrolling_ = false;
}

void InputSystem::forgetRelease() {
    // open and at stay as they are, so the next question about this release is looked up again and
    // its answer kept.
    release_.uiKnown = release_.worldKnown = false;
    release_.ui.reset();
    release_.world.reset();
}

GameObject* InputSystem::releaseUi(Vec2 p) {
    if (!release_.open || !(p == release_.at)) return uiHit(p);
    // The flag tells "nothing lies there" from "not asked yet"; the ref is null in both cases.
    if (!release_.uiKnown) {
        release_.ui = uiHit(p);
        release_.uiKnown = true;
    }
    return release_.ui.get();
}

GameObject* InputSystem::releaseWorld(Vec2 p) {
    if (!release_.open || !(p == release_.at)) return worldHit(p);
    if (!release_.worldKnown) {
        release_.world = worldHit(p);
        release_.worldKnown = true;
    }
    return release_.world.get();
}

bool InputSystem::releaseLandsOn(const GameObject* o, Vec2 screen) {
    if (releaseUi(screen)) return false;
    for (GameObject* hit = releaseWorld(screen); hit; hit = hit->parent())
        if (hit == o) {
            forgetRelease();
            return true;
        }
    // A no leaves the answers in place, so the same component can ask about other objects without
    // a new lookup.
    return false;
}

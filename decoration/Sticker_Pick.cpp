/*
 * Turns a press on a sticker button into a carried sticker. onPointerDown arms the button and
 * notes the spot, update waits until the finger has moved far enough, and takeOut then stamps a
 * copy and keeps it in carried_. From then on update passes the pointer to the copy's
 * Sticker_Drag, until onPointerUp hands over the release.
 */
#include "decoration/Sticker_Pick.h"

#include <cmath>

#include "decoration/Main_Decorate.h"
#include "decoration/Sticker_Drag.h"
#include "platform/core/log.h"
#include "platform/gui/image.h"
#include "platform/scene/camera.h"
#include "platform/scene/rect_transform.h"
#include "platform/scene/registry.h"
#include "platform/scene/world.h"
#include "stations/instans_script.h"

// Searches the panel's list for this very object, so the button at index 2 is number 3. Without a
// panel, or when not listed, the result is 0.
int Sticker_Pick::number() const {
    auto* panel = Objects::findFirst<Main_Decorate>();
    if (!panel) return 0;
    for (std::size_t i = 0; i < panel->sub_btn.size(); ++i)
        if (panel->sub_btn[i].get() == gameObject()) return int(i) + 1;
    return 0;
}

void Sticker_Pick::onPointerDown(const PointerEvent& e) {
    armed_ = true;
    pressAt_ = e.screen;
    carried_.reset();
}

void Sticker_Pick::takeOut(Vec2 screen) {
    auto* panel = Objects::findFirst<Main_Decorate>();
    auto* stamp = Objects::findFirst<instans_script>();
    Camera* cam = Camera::mainCamera();
    int n = number();
    // Disarmed ahead of the early returns, so a failed attempt is not repeated every frame while
    // the finger stays down.
    armed_ = false;
    if (!stamp) return;  // no treat shown to put it on
    if (!panel || !cam || n == 0) {
        Log::error("sticker: no sticker stamp or panel to take sticker " + std::to_string(n) + " to");
        return;
    }
    panel->Sub_Fun(n);  // chosen, as by a tap
    GameObject* copy = stamp->stamp(cam->screenToWorld({screen.x, screen.y, 0}));
    auto* drag = copy ? copy->get<Sticker_Drag>() : nullptr;
    if (!drag) {
        Log::error("sticker: sticker " + std::to_string(n) + " cannot be carried");
        return;
    }
    carried_ = copy;
    drag->onPointerDown(PointerEvent{screen});  // held as a placed sticker is held
}

void Sticker_Pick::update() {
    int n = number();
    // Only the chosen button touches the shared mark; if the others hid it here, they would undo
    // its work.
    if (mark && n > 0 && Main_Decorate::sub_value == n) {
        auto* at = mark->get<RectTransform>();
        auto* me = get<RectTransform>();
        if (at && me) at->setWorldPosition(me->worldPosition());
        if (auto* img = mark->get<Image>()) img->setEnabled(true);
    }
    World& w = gameObject()->world();
    if (GameObject* c = carried_.get()) {
        if (auto* drag = c->get<Sticker_Drag>()) drag->onDrag(PointerEvent{w.pointer()});
        return;
    }
    if (!armed_) return;
    if (!w.pointerHeld()) {
        armed_ = false;
        return;
    }
    // Out of its cell once the finger has moved on by a little.
    Camera* cam = Camera::mainCamera();
    Vec2 p = w.pointer();
    if (!cam) return;
    // Both points are converted to world coordinates, so the threshold is a world distance rather
    // than a number of pixels.
    Vec3 a = cam->screenToWorld({pressAt_.x, pressAt_.y, 0}), b = cam->screenToWorld({p.x, p.y, 0});
    if (std::hypot(b.x - a.x, b.y - a.y) >= DragBase::kTapSlop) takeOut(p);
}

void Sticker_Pick::onDisable() {
    armed_ = false;
    if (auto* img = mark ? mark->get<Image>() : nullptr) img->setEnabled(false);
}

void Sticker_Pick::onPointerUp(const PointerEvent& e) {
    armed_ = false;
    GameObject* c = carried_.get();
    // Let go before the release is handled, so update no longer drives the copy afterwards.
    carried_.reset();
    if (!c) return;
    if (auto* drag = c->get<Sticker_Drag>()) {
        // The release point is passed as a last drag, since update may have seen only an earlier
        // position.
        drag->onDrag(e);
        drag->onPointerUp(e);
    }
}

void Sticker_Pick::describe(Describe<Sticker_Pick>& d) { d.field("mark", &Sticker_Pick::mark); }
REGISTER_COMPONENT(Sticker_Pick);

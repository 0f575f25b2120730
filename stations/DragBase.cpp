#include "stations/DragBase.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/os/cursor.h"
#include "platform/input/input.h"
#include "platform/physics2d/collider2d.h"
#include "platform/scene/camera.h"
#include "platform/scene/clock.h"
#include "platform/scene/screen_anchor.h"
#include "platform/scene/world.h"
#include "shell/GameManager.h"
#include "stations/MOuse_Down.h"
#include "stations/Tap_Target.h"

Ref<DragBase> DragBase::picked_;

static void raiseIfSubscribed(const Signal& s) {
    if (s.hasSubscribers()) s.raise();
}

bool DragBase::pointerWorld(Vec3& w) const {
    Camera* cam = Camera::mainCamera();
    if (!cam) return false;
    Vec2 p = World::current().pointer();
    w = cam->screenToWorld({p.x, p.y, screenPoint.z});
    return true;
}

void DragBase::holdStart() {
    GameManager::Instance().is_old_position = gameObject()->position();
    pressWorld_ = gameObject()->position();
    pressLocal_ = gameObject()->localPosition;
    Camera* cam = Camera::mainCamera();
    pressViewSize_ = cam ? cam->size : 0;
}

void DragBase::onPointerDown(const PointerEvent&) {
    if (carrying_) return;  // on its way already: the game holds it
    if (DragBase* other = picked()) other->unpick();
    Vec3 p = gameObject()->position();
    Vec3 w;
    if (pointerWorld(w))
        offset = p - w;
    else
        Log::error("drag: no main camera to follow the finger with");
    Cursor::setVisible(false);
    raiseIfSubscribed(ActionDownEvent);
    holdStart();
}

void DragBase::onDrag(const PointerEvent&) {
    if (carrying_) return;
    Vec3 w;
    if (!pointerWorld(w)) return;
    gameObject()->setPosition(w + offset);
    Cursor::setVisible(true);
    raiseIfSubscribed(ActionMoveEvent);
}

void DragBase::onPointerUp(const PointerEvent&) {
    if (carrying_) return;
    Vec3 d = gameObject()->position() - pressWorld_;
    bool tap = std::sqrt(d.x * d.x + d.y * d.y) < kTapSlop;
    releaseStep();
    // A tap picks the object for a target that takes taps; without one in the scene a tap
    // is just a press and a release.
    if (tap && Objects::findFirst<Tap_Target>()) pick();
}

void DragBase::endRelease() {
    Cursor::setVisible(true);
    raiseIfSubscribed(ActionUpEvent);
}

void DragBase::returnHome() {
    GameObject* o = gameObject();
    Camera* cam = Camera::mainCamera();
    if (cam && cam->size != pressViewSize_) {
        // The window changed shape while the object was held and the scene was laid out
        // anew: the world position of the press is no longer its place. It goes back to its
        // place in its parent (which has moved with the layout), and an anchor of its own
        // places it for the new shape.
        o->localPosition = pressLocal_;
        if (auto* anchor = o->get<ScreenAnchor>()) anchor->place();
        return;
    }
    o->setPosition(GameManager::Instance().is_old_position);
}

DragBase* DragBase::picked() {
    DragBase* d = picked_.get();
    return d && d->isActiveAndEnabled() ? d : nullptr;
}

void DragBase::pick() {
    picked_ = this;
    restRotation_ = gameObject()->localRotation;
    rockTime_ = 0;
    heldBefore_ = false;
    if (auto* m = get<MOuse_Down>()) m->showHeldLook(true);
}

void DragBase::unpick() {
    if (picked_.get() != this) return;
    picked_.reset();
    gameObject()->localRotation = restRotation_;
    if (auto* m = get<MOuse_Down>()) m->showHeldLook(false);
}

void DragBase::onDisable() {
    unpick();
    carrying_ = false;
}

void DragBase::update() {
    if (picked_.get() != this) return;
    // Any new press but one on a target (which has carried it off already) lets it go.
    bool held = gameObject()->world().pointerHeld();
    bool newPress = held && !heldBefore_;
    heldBefore_ = held;
    if (newPress) {
        unpick();
        return;
    }
    rockTime_ += Time::deltaTime();
    float degrees = 7.0f * std::sin(rockTime_ * 7.0f);
    gameObject()->localRotation = restRotation_ * Quat::axisAngle({0, 0, 1}, degrees);
}

bool DragBase::carryPickedInto(GameObject* into, GameObject* towards) {
    DragBase* d = picked();
    if (!d || !into) return false;
    d->unpick();
    d->carryInto(into, towards);
    return true;
}

void DragBase::carryInto(GameObject* into, GameObject* towards) {
    if (!into || carrying_ || !isActiveAndEnabled()) return;
    if (auto* in = InputSystem::of(gameObject()->world()).pressed(); in == gameObject()) return;  // a finger has it
    unpick();
    startRoutine(carry(into, towards));
}

void DragBase::onTriggerEnter(Collider2D* other) {
    if (carrying_ && other && other->owner() == into_.get()) arrived_ = true;
}

// Where the carried object is taken: the middle of the target's trigger.
static Vec3 triggerMiddle(GameObject* into) {
    for (auto* c : into->getAll<Collider2D>())
        if (c->isTrigger) {
            Vec2 m = c->center();
            return {m.x, m.y, into->position().z};
        }
    return into->position();
}

Routine DragBase::carry(Ref<GameObject> into, Ref<GameObject> towards) {
    carrying_ = true;
    arrived_ = false;
    into_ = into;
    // Taken as a finger takes it: the press step, without a finger to follow.
    raiseIfSubscribed(ActionDownEvent);
    holdStart();
    auto* source = get<MOuse_Down>();
    if (source) source->take();
    GameObject* o = gameObject();
    Vec3 from = o->position();
    float t = 0;
    const bool toASpot = bool(towards);
    while ((toASpot || !arrived_) && t < kCarryTime && into) {
        co_await Wait(0);
        t += Time::deltaTime();
        float k = std::min(1.0f, t / kCarryTime);
        k = k * k * (3.0f - 2.0f * k);
        Vec3 to = towards ? towards->position() : triggerMiddle(into.get());
        Vec3 at = Vec3::lerp(from, to, k);
        o->setPosition({at.x, at.y, from.z});
        raiseIfSubscribed(ActionMoveEvent);
    }
    // A moment where it landed, then let go as a finger lets go.
    co_await Wait(0.2f);
    carrying_ = false;
    into_.reset();
    if (source) source->letGo();
    releaseStep();
}

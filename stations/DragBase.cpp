#include "stations/DragBase.h"

#include "platform/core/log.h"
#include "platform/os/cursor.h"
#include "platform/scene/camera.h"
#include "platform/scene/screen_anchor.h"
#include "platform/scene/world.h"
#include "shell/GameManager.h"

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

void DragBase::onPointerDown(const PointerEvent&) {
    Vec3 p = gameObject()->position();
    Vec3 w;
    if (pointerWorld(w))
        offset = p - w;
    else
        Log::error("drag: no main camera to follow the finger with");
    Cursor::setVisible(false);
    raiseIfSubscribed(ActionDownEvent);
    GameManager::Instance().is_old_position = gameObject()->position();
    pressLocal_ = gameObject()->localPosition;
    Camera* cam = Camera::mainCamera();
    pressViewSize_ = cam ? cam->size : 0;
}

void DragBase::onDrag(const PointerEvent&) {
    Vec3 w;
    if (!pointerWorld(w)) return;
    gameObject()->setPosition(w + offset);
    Cursor::setVisible(true);
    raiseIfSubscribed(ActionMoveEvent);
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

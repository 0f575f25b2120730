#include "stations/DragBase.h"

#include "platform/camera.h"
#include "platform/log.h"
#include "platform/world.h"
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

void DragBase::returnHome() { gameObject()->setPosition(GameManager::Instance().is_old_position); }

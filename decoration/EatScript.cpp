/*
 * Turns a press into a bite: the pointer's screen position becomes a world point, given first to
 * the bite placer and then to the eating view if there is one.
 */
#include "decoration/EatScript.h"

#include "decoration/Eat_Mode.h"
#include "platform/core/log.h"
#include "platform/os/cursor.h"
#include "platform/scene/camera.h"
#include "platform/scene/registry.h"
#include "platform/scene/world.h"

void EatScript::onPointerDown(const PointerEvent&) {
    Camera* cam = Camera::mainCamera();
    // Without a camera the press ends here, with the pointer still visible and no event raised.
    if (!cam) {
        Log::error("eating: no main camera");
        return;
    }
    Vec2 screen = World::current().pointer();
    Vec3 w = cam->screenToWorld({screen.x, screen.y, 0});
    fsScript.AddMask(w.x, w.y);
    // The eating view counts what the bite took and lets the friend taste it.
    if (Eat_Mode* view = Objects::findFirst<Eat_Mode>()) view->bitten(w.x, w.y);
    Cursor::setVisible(false);
    if (ActionDownEvent.hasSubscribers()) ActionDownEvent.raise();
}

void EatScript::describe(Describe<EatScript>&) {}
REGISTER_COMPONENT(EatScript);

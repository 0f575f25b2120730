/*
 * Converts a press into a world point and passes it to its own FinalScene, which decides whether
 * it counts as a bite. The cursor is hidden and the event raised even for a press outside the bite
 * area, but not when there is no main camera.
 */
#include "decoration/EatScript.h"

#include "platform/camera.h"
#include "platform/log.h"
#include "platform/registry.h"
#include "platform/world.h"

void EatScript::onPointerDown(const PointerEvent&) {
    Camera* cam = Camera::mainCamera();
    if (!cam) {
        Log::error("eating: no main camera");
        return;
    }
    Vec2 screen = World::current().pointer();
    Vec3 w = cam->screenToWorld({screen.x, screen.y, 0});
    fsScript.AddMask(w.x, w.y);
    Cursor::setVisible(false);
    if (ActionDownEvent.hasSubscribers()) ActionDownEvent.raise();
}

void EatScript::describe(Describe<EatScript>&) {}
REGISTER_COMPONENT(EatScript);

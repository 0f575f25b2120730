/*
 * Converts the pointer's screen position to a world point and stamps there; stamp() and covers()
 * expect points already in world space.
 */
#include "stations/instans_script.h"

#include "decoration/Main_Decorate.h"
#include "platform/core/log.h"
#include "platform/physics2d/collider2d.h"
#include "platform/scene/camera.h"
#include "platform/scene/registry.h"
#include "platform/scene/world.h"
#include "stations/SlotPick.h"

void instans_script::onPointerDown(const PointerEvent&) {
    Camera* cam = Camera::mainCamera();
    if (!cam) {
        Log::error("sticker stamp: no main camera");
        return;
    }
    Vec2 screen = World::current().pointer();
    stamp(cam->screenToWorld({screen.x, screen.y, 0}));
}

GameObject* instans_script::stamp(Vec3 w) {
    // A sub_value of 3 picks asset_instaniate[2]; 0 or a number past the list picks nothing.
    const Ref<GameObject>* chosen = oneBased(asset_instaniate, Main_Decorate::sub_value);
    GameObject* sticker = chosen ? chosen->get() : nullptr;
    if (!sticker) return nullptr;  // no sticker picked yet
    // Set on the template, so it must come before the copy is made; assigning rather than
    // multiplying keeps repeated stamps from shrinking it further.
    sticker->localScale = {0.3f, 0.3f, 0.3f};
    GameObject* copy = Objects::instantiate(sticker, {w.x, w.y, 0});
    // The templates wait hidden in the scene; a placed sticker is always shown.
    if (copy) copy->setActive(true);
    return copy;
}

bool instans_script::covers(Vec3 w) const {
    // One enabled collider holding the point is enough; z is ignored, and without colliders the
    // answer is false.
    for (auto* c : gameObject()->getAll<Collider2D>())
        if (c->enabled() && c->containsPoint({w.x, w.y})) return true;
    return false;
}

void instans_script::describe(Describe<instans_script>& d) {
    d.field("asset_instaniate", &instans_script::asset_instaniate);
}
REGISTER_COMPONENT(instans_script);

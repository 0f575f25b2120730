/*
 * Converts between screen pixels and world units for a view centred on the owner, and picks the
 * main camera. Both conversions pass through coordinates running from -1 to 1 across the view, so
 * a change to one needs the inverse change in the other.
 */
#include "platform/scene/camera.h"

#include "platform/scene/registry.h"
#include "platform/scene/world.h"

// The camera shows the world's picture area of the screen (World::view), not the bands
// beside it.
float Camera::aspect() const {
    World& w = owner() ? owner()->world() : World::current();
    ScreenRect v = w.view();
    return v.w / v.h;
}

// A view 1920 pixels high with size 9.6 gives 1920 / 19.2 = 100.
float Camera::pixelsPerUnit() const { return owner()->world().view().h / (2.0f * size); }

Vec3 Camera::screenToWorld(Vec3 s) const {
    ScreenRect v = owner()->world().view();
    Vec3 p = owner()->position();
    float nx = (s.x - v.x) / v.w * 2.0f - 1.0f;
    // Screen y grows downwards and world y upwards, hence the flip: the top edge gives 1, the
    // bottom edge -1.
    float ny = 1.0f - (s.y - v.y) / v.h * 2.0f;
    return {p.x + nx * halfWidth(), p.y + ny * size, p.z + s.z};
}

Vec2 Camera::worldToScreen(Vec3 world) const {
    ScreenRect v = owner()->world().view();
    Vec3 p = owner()->position();
    float nx = (world.x - p.x) / halfWidth();
    float ny = (world.y - p.y) / size;
    return {v.x + (nx + 1.0f) * 0.5f * v.w, v.y + (1.0f - ny) * 0.5f * v.h};
}

Camera* Camera::mainCamera() {
    if (!World::exists()) return nullptr;
    Camera* first = nullptr;
    for (auto* comp : World::current().activeComponents()) {
        // The static_cast below relies on this bit, so a class that is not a Camera must not set
        // it.
        if (!(comp->kind() & CameraKind) || !comp->enabled()) continue;
        auto* c = static_cast<Camera*>(comp);
        if (c->main) return c;
        if (!first) first = c;
    }
    return first;
}

void Camera::describe(Describe<Camera>& d) {
    d.field("size", &Camera::size, Range{0.1, 10000});
    d.field("background", &Camera::background);
    d.field("main", &Camera::main);
}
REGISTER_COMPONENT(Camera);

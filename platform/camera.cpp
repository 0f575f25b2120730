/*
 * Converts between world units and screen pixels, whose origin is the top left with y downwards,
 * and picks the camera in use. Both directions pass through a range of -1 to 1 around the camera's
 * position, with size as half the view's height, so they must change together.
 */
#include "camera.h"

#include "registry.h"
#include "world.h"

float Camera::aspect() const {
    World& w = owner() ? owner()->world() : World::current();
    return float(w.screenWidth()) / float(w.screenHeight());
}

float Camera::pixelsPerUnit() const {
    World& w = owner()->world();
    // The height shows 2 * size units: 1920 pixels at size 5 give 192 pixels per unit.
    return float(w.screenHeight()) / (2.0f * size);
}

Vec3 Camera::screenToWorld(Vec3 s) const {
    World& w = owner()->world();
    Vec3 p = owner()->position();
    float nx = s.x / float(w.screenWidth()) * 2.0f - 1.0f;
    float ny = 1.0f - s.y / float(w.screenHeight()) * 2.0f;
    return {p.x + nx * halfWidth(), p.y + ny * size, p.z + s.z};
}

Vec2 Camera::worldToScreen(Vec3 v) const {
    World& w = owner()->world();
    Vec3 p = owner()->position();
    float nx = (v.x - p.x) / halfWidth();
    float ny = (v.y - p.y) / size;
    return {(nx + 1.0f) * 0.5f * float(w.screenWidth()), (1.0f - ny) * 0.5f * float(w.screenHeight())};
}

Camera* Camera::mainCamera() {
    if (!World::exists()) return nullptr;
    Camera* first = nullptr;
    for (auto* comp : World::current().activeComponents()) {
        if (!(comp->kind() & CameraKind) || !comp->enabled()) continue;
        auto* c = static_cast<Camera*>(comp);
        // The first enabled camera marked main wins at once; without one, the first enabled camera
        // serves, or null if there is none.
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

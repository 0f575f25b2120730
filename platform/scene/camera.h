// Orthographic camera. size is half the visible height in world units; aspect follows the
// picture area of the screen (World::view, width / height). The main camera converts between
// screen pixels and the world.
#pragma once
#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/describe.h"

class Camera : public Component {
public:
    Camera() { kind_ = CameraKind; }
    float size = 9.6f;
    Color background{1, 0.94f, 0.96f, 1};
    bool main = true;

    float aspect() const;
    float halfWidth() const { return size * aspect(); }
    Vec3 screenToWorld(Vec3 screen) const;  // screen pixels (origin top left), z = depth
    Vec2 worldToScreen(Vec3 world) const;
    float pixelsPerUnit() const;

    static Camera* mainCamera();
    static void describe(Describe<Camera>& d);
};

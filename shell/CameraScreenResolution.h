// Keeps the scene's visible width the same on every screen shape: on a narrower screen more
// shows above and below, on a wider one less, never anything cut at the sides.
#pragma once
#include "platform/scene/camera.h"
#include "platform/scene/component.h"
#include "platform/scene/describe.h"

class CameraScreenResolution : public Behaviour {
public:
    bool maintainWidth = true;
    float defaultWidth = 0;
    float initialresy = 1920;
    float initialresx = 1080;
    float currentaspect = 0;
    Ref<Camera> cam;

    void start() override;
    void update() override;
    static void describe(Describe<CameraScreenResolution>& d);
};

/*
 * Works out the width shown at the design resolution once, then refits the camera's size to it on
 * every update.
 */
#include "shell/CameraScreenResolution.h"

#include <sstream>

#include "platform/core/log.h"
#include "platform/scene/registry.h"

void CameraScreenResolution::start() {
    if (!cam) return;
    std::ostringstream aspect;
    aspect << cam->aspect();
    Log::info(aspect.str());
    currentaspect = initialresx / initialresy;
    // Must be taken before update() changes the size: with 1080 by 1920 and size 5, it is 5 *
    // 0.5625 = 2.8125; an aspect of 0.5 then gives size 5.625.
    defaultWidth = cam->size * currentaspect;
}

void CameraScreenResolution::update() {
    if (!maintainWidth || !cam) return;
    cam->size = defaultWidth / cam->aspect();
}

void CameraScreenResolution::describe(Describe<CameraScreenResolution>& d) {
    d.field("maintainWidth", &CameraScreenResolution::maintainWidth);
    d.field("defaultWidth", &CameraScreenResolution::defaultWidth);
    d.field("initialresy", &CameraScreenResolution::initialresy, Range{1, 16384});
    d.field("initialresx", &CameraScreenResolution::initialresx, Range{1, 16384});
    d.field("currentaspect", &CameraScreenResolution::currentaspect);
    d.field("cam", &CameraScreenResolution::cam);
}
REGISTER_COMPONENT(CameraScreenResolution);

/*
 * Clears the listed buttons off the screen for a photo and brings them back, using two delayed
 * calls set up together by the press.
 */
#include "decoration/CaptureScreenShot.h"

#include "decoration/CaptureGalleryScreenshot.h"
#include "platform/core/log.h"
#include "platform/scene/registry.h"

void CaptureScreenShot::CameraBtnClick() {
    for (auto& b : buttons)
        if (b) b->setActive(false);
    invoke("SetCameraFlashOff", 0.2f);
    // Must stay later than the photo: the gap of 0.15 s is the time the save has to read the frame
    // without buttons.
    invoke("EnableButtons", 0.35f);
}

void CaptureScreenShot::SetCameraFlashOff() {
    CaptureGalleryScreenshot* g = CaptureGalleryScreenshot::insatance.get();
    // Only the photo is lost here, since EnableButtons was scheduled separately and still runs.
    if (!g) {
        Log::error("photo: no CaptureGalleryScreenshot in the scene to take the photo");
        return;
    }
    g->TakeScreenshot();
}

void CaptureScreenShot::EnableButtons() {
    for (auto& b : buttons)
        if (b) b->setActive(true);
}

void CaptureScreenShot::describe(Describe<CaptureScreenShot>& d) {
    d.field("buttons", &CaptureScreenShot::buttons);
    d.method("CameraBtnClick", &CaptureScreenShot::CameraBtnClick);
    d.method("SetCameraFlashOff", &CaptureScreenShot::SetCameraFlashOff);
    d.method("EnableButtons", &CaptureScreenShot::EnableButtons);
}
REGISTER_COMPONENT(CaptureScreenShot);

// Takes the photo through the gallery: the camera sound, then a save of the frame under
// "Tovari " and the local date and time, in the album "Tovari". One instance serves the
// scene (insatance, refreshed when a scene with one starts and the old one is gone); each
// live component logs the gallery's completions while it exists.
#pragma once
#include <string>

#include "platform/core/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/describe.h"

class CaptureGalleryScreenshot : public Behaviour {
public:
    static Ref<CaptureGalleryScreenshot> insatance;

    CaptureGalleryScreenshot() = default;
    // A copy subscribes for itself when it starts.
    CaptureGalleryScreenshot(const CaptureGalleryScreenshot& o) : Behaviour(o) {}

    void awake() override;      // before any start step of the scene: refresh insatance
    void start() override;      // subscribe to the gallery's two events
    void onDestroy() override;  // and no longer

    void TakeScreenshot();
    void ScreenshotSaved();  // "Screenshot finished saving"
    void ImageSaved();       // "Finished saving Image"

    // "Tovari " followed by the local date and time as yyyy-MM-dd_HH-mm-ss.
    static std::string photoName();

    static void describe(Describe<CaptureGalleryScreenshot>& d);

private:
    int savedSubscription_ = 0;
    int imageSubscription_ = 0;
};
